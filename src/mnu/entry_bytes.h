#pragma once
// What the text form of an entry shows of its 512 bytes, and what it does
// not: the bytes after each text's length, the reserved bytes, and a flag
// byte above 1. Those travel as runs of raw bytes at their record offsets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_entry.h"

namespace tolvik::mnu {

inline constexpr std::size_t IsSubmenuOffset = offsetof(MenuEntry, IsSubmenu);
inline constexpr std::size_t AskParamsOffset = offsetof(MenuEntry, AskParams);

struct RawRun {
  std::size_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// The bytes that the fields do not show, as the runs from the first to the
// last non-zero byte of each stretch that they do not show; none for an
// entry whose hidden bytes are all zero.
std::vector<RawRun> HiddenRuns(const MenuEntry& entry);

// Puts a raw byte into an entry whose fields are set; empty, or why the
// offset is not one that the fields leave open.
std::string PutRawByte(MenuEntry& entry, std::size_t offset, std::uint8_t byte);

// The first text field whose length byte exceeds its room, with its name:
// such a record has no text form.
std::optional<std::string> OverlongField(const MenuEntry& entry);

// Code page 437 text as UTF-8, each byte as the screen shows it; byte 0,
// which the screen shows as a blank, stays U+0000 so that it comes back.
std::string Cp437GlyphsToUtf8(std::string_view text);

// The way back; empty with `bad` set to the first character that has no
// code page 437 byte.
std::optional<std::string> Utf8GlyphsToCp437(std::string_view text, char32_t& bad);

// "hex" and back: two digits a byte; empty for anything else.
std::string HexOf(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> BytesOfHex(std::string_view hex);

}  // namespace tolvik::mnu
