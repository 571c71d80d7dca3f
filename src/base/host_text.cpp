/*
 * Converts between UTF-8 and code page 437 by way of code points. Everything that reads UTF-8 goes
 * through NextCharacter, so one check decides what counts as well-formed. The exact conversion
 * refuses what it cannot give back, while the lossy one puts "?" in its place.
 */
#include "base/host_text.h"

#include <cstdint>
#include <optional>

#include "base/cp437.h"

namespace tolvik {

namespace {

// Decodes the character at text[i] and moves i past it; false when the bytes
// there are not UTF-8.
bool NextCharacter(std::string_view text, std::size_t& i, char32_t& ch) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  std::size_t extra = 0;
  if (lead < 0x80) {
    ch = lead;
    ++i;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // C0 and C1 are left out of this range since they could only start overlong forms of ASCII.
    extra = 1;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    return false;
  }
  // With a lone C3 at the end of a one-byte text, 0 + 1 >= 1 stops the read past the end.
  if (i + extra >= text.size()) return false;  // cut off in the middle
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    // Each following byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives 0xE9, "é".
    ch = (ch << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((extra == 2 && ch < 0x800) || (extra == 3 && (ch < 0x10000 || ch > 0x10FFFF)) || (ch >= 0xD800 && ch <= 0xDFFF))
    return false;
  // Only a whole, valid character moves i; on failure it still stands at the lead byte, though ch
  // may have changed.
  i += extra + 1;
  return true;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string Utf8ToCp437Lossy(std::string_view hostText) {
  const std::optional<std::u32string> chars = DecodeUtf8(hostText);
  if (!chars) return std::string(hostText);
  std::string out;
  for (char32_t ch : *chars) {
    // ASCII skips the table, so control codes such as a line break keep their own byte.
    const std::optional<std::uint8_t> byte =
        ch < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch)) : UnicodeToCp437(ch);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  char32_t ch = 0;
  while (i < text.size())
    if (!NextCharacter(text, i, ch)) return false;
  return true;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  char32_t ch = 0;
  while (i < text.size()) {
    if (!NextCharacter(text, i, ch)) return std::nullopt;
    out.push_back(ch);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view dosText) {
  std::string out;
  // Only a first guess at the size: a box drawing character takes three bytes, and the string then
  // grows.
  out.reserve(dosText.size() * 2);
  for (char c : dosText) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp437Exact(std::string_view hostText) {
  const std::optional<std::u32string> chars = DecodeUtf8(hostText);
  if (!chars) return std::nullopt;
  std::string out;
  for (char32_t ch : *chars) {
    if (ch >= 0x20 && ch < 0x7F) {
      out.push_back(static_cast<char>(ch));
      continue;
    }
    // Only the byte whose own glyph it is: a look-alike would come back as
    // another character, and the bytes below 128 come back unconverted.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
    // Greek beta finds the byte of sharp s, whose glyph is another character, so it is refused; so
    // is U+263A, whose byte is 1.
    if (!byte || *byte < 0x80 || Cp437ToUnicode(*byte) != ch) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace tolvik
