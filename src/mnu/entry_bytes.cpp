/*
 * Splits a menu record into what its text keys show and what they hide, and converts both kinds
 * for a dump. HiddenSpans works out the open stretches from the length bytes; HiddenRuns reads
 * them for writing a dump, and PutRawByte allows writes only inside them, flags apart. Both
 * therefore need the text fields to be set first. The remaining functions turn code page 437 text
 * into UTF-8 and bytes into hex, and back.
 */
#include "mnu/entry_bytes.h"

#include <array>
#include <cstring>

#include "base/cp437.h"
#include "base/host_text.h"

namespace tolvik::mnu {

namespace {

struct TextField {
  const char* name;
  std::size_t offset;  // of the length byte
  std::size_t capacity;
};

// Kept in record order, since HiddenSpans and the order of the runs follow this table. Offsets and
// capacities come from MenuEntry itself, so they move with it.
constexpr std::array<TextField, 4> TextFields = {{
    {"description", offsetof(MenuEntry, Description), decltype(MenuEntry::Description)::Capacity},
    {"path", offsetof(MenuEntry, Path), decltype(MenuEntry::Path)::Capacity},
    {"command", offsetof(MenuEntry, Command), decltype(MenuEntry::Command)::Capacity},
    {"param_prompt", offsetof(MenuEntry, ParamPrompt), decltype(MenuEntry::ParamPrompt)::Capacity},
}};

constexpr std::size_t ReservedOffset = offsetof(MenuEntry, Reserved);

const std::uint8_t* BytesOf(const MenuEntry& entry) { return reinterpret_cast<const std::uint8_t*>(&entry); }

struct Span {
  std::size_t begin;
  std::size_t end;
};

// The stretches that the fields do not show, in record order; the flag
// bytes are apart, since only their values above 1 are hidden.
std::vector<Span> HiddenSpans(const MenuEntry& entry) {
  const std::uint8_t* bytes = BytesOf(entry);
  std::vector<Span> spans;
  for (const TextField& field : TextFields) {
    // The stretch starts after the length byte and the text in use. A field at offset 10 with room
    // for 80 and length 3 gives 14 up to, not including, 91. A length beyond the room puts begin
    // past end, which both users treat as an empty stretch.
    const std::size_t first = field.offset + 1 + bytes[field.offset];
    spans.push_back({first, field.offset + 1 + field.capacity});
  }
  spans.push_back({ReservedOffset, sizeof(MenuEntry)});
  return spans;
}

const char* FieldAt(std::size_t offset) {
  if (offset == IsSubmenuOffset) return "the submenu flag";
  if (offset == offsetof(MenuEntry, Drive)) return "drive";
  if (offset == AskParamsOffset) return "ask_params";
  // A field's length byte counts as part of it, so an offset that hits the length is reported
  // under the field's name.
  for (const TextField& field : TextFields)
    if (offset >= field.offset && offset <= field.offset + field.capacity) return field.name;
  return "the record";
}

// Only the low four bits count, which lets HexOf pass the whole byte for its second digit.
char HexDigit(unsigned v) { return "0123456789abcdef"[v & 15]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<RawRun> HiddenRuns(const MenuEntry& entry) {
  const std::uint8_t* bytes = BytesOf(entry);
  std::vector<RawRun> runs;
  // A flag of 0 or 1 is fully told by its key, so only a larger value needs a run.
  if (bytes[IsSubmenuOffset] > 1) runs.push_back({IsSubmenuOffset, {bytes[IsSubmenuOffset]}});
  // More than one stretch begins beyond the flag; this keeps its byte from being added twice.
  bool flagDone = false;
  for (const Span& span : HiddenSpans(entry)) {
    // The ask_params flag lies between the command and the prompt.
    if (!flagDone && span.begin > AskParamsOffset) {
      if (bytes[AskParamsOffset] > 1) runs.push_back({AskParamsOffset, {bytes[AskParamsOffset]}});
      flagDone = true;
    }
    // Zeros are trimmed at both ends but kept inside, so a stretch gives at most one run. With 0 0
    // 7 0 5 0 from offset 14, the run starts at 16 and holds 7 0 5.
    std::size_t first = span.begin;
    std::size_t last = span.end;
    while (first < last && bytes[first] == 0) ++first;
    while (last > first && bytes[last - 1] == 0) --last;
    if (first < last) runs.push_back({first, std::vector<std::uint8_t>(bytes + first, bytes + last)});
  }
  return runs;
}

std::string PutRawByte(MenuEntry& entry, std::size_t offset, std::uint8_t byte) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&entry);
  if (offset >= sizeof(MenuEntry)) return "offset " + std::to_string(offset) + " lies past the record's 512 bytes";
  // Flags are not in the stretches and have a rule of their own: a raw byte may only raise a flag
  // that is already set. On a flag of 1, a 5 is stored and a 0 refused; on a flag of 0, a 5 is
  // refused. Repeating the present value is accepted and changes nothing.
  if (offset == IsSubmenuOffset || offset == AskParamsOffset) {
    const bool submenu = offset == IsSubmenuOffset;
    if (byte == bytes[offset]) return {};
    if (bytes[offset] == 0 || byte < 2)
      return "raw offset " + std::to_string(offset) + " holds a flag above 1 only, on an entry whose " +
             (submenu ? "submenu key" : "ask_params") + " sets it";
    bytes[offset] = byte;
    return {};
  }
  // Length bytes lie outside the stretches, so one raw byte cannot shift what the next call finds
  // open.
  for (const Span& span : HiddenSpans(entry)) {
    if (offset >= span.begin && offset < span.end) {
      bytes[offset] = byte;
      return {};
    }
  }
  return "raw offset " + std::to_string(offset) + " is part of " + FieldAt(offset) + ", which its key writes";
}

std::optional<std::string> OverlongField(const MenuEntry& entry) {
  const std::uint8_t* bytes = BytesOf(entry);
  for (const TextField& field : TextFields)
    if (bytes[field.offset] > field.capacity)
      return std::string(field.name) + " has the length " + std::to_string(bytes[field.offset]) + ", beyond its " +
             std::to_string(field.capacity) + " characters";
  return std::nullopt;
}

std::string Cp437GlyphsToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Byte 0 goes around the table, and Utf8GlyphsToCp437 makes the same exception for U+0000, so
    // the two agree.
    AppendUtf8(out, byte == 0 ? U'\0' : Cp437ToUnicode(byte));
  }
  return out;
}

std::optional<std::string> Utf8GlyphsToCp437(std::string_view text, char32_t& bad) {
  const std::optional<std::u32string> chars = DecodeUtf8(text);
  if (!chars) {
    // The text as a whole failed to decode, so there is no single character to name; the
    // replacement character stands for it.
    bad = 0xFFFD;
    return std::nullopt;
  }
  std::string out;
  for (char32_t ch : *chars) {
    const std::optional<std::uint8_t> byte = ch == 0 ? std::optional<std::uint8_t>(0) : UnicodeToCp437(ch);
    if (!byte) {
      bad = ch;
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::string HexOf(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex.push_back(HexDigit(b >> 4));
    hex.push_back(HexDigit(b));
  }
  return hex;
}

std::optional<std::vector<std::uint8_t>> BytesOfHex(std::string_view hex) {
  // An even length keeps the read of the second digit within the text. Empty text is refused too,
  // so an empty result of HexOf does not convert back.
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexValue(hex[i]);
    const int lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit is the high half: 3A gives 3 * 16 + 10 = 58.
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

}  // namespace tolvik::mnu
