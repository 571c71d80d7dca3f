#pragma once
// Code page 437, the PC's character set, as a terminal shows it: each byte's
// Unicode glyph for a UTF-8 terminal, a plain ASCII stand-in for any other,
// and the way back from a typed Unicode character to its byte.

#include <cstdint>
#include <optional>

namespace tolvik {

// The glyph the PC shows for the byte; the control codes 1-31 have their
// symbols (1 is U+263A), and 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// A printable ASCII character that looks most like the glyph: box drawing
// becomes + - |, shades and blocks #, accented letters their base letter.
char Cp437ToAscii(std::uint8_t byte);

// The byte whose glyph the character is, ASCII included; empty when code page
// 437 has none. A few look-alikes count as well (Greek beta for sharp s,
// micro sign and mu, Ohm sign and Omega).
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace tolvik
