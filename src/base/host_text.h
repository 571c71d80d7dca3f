#pragma once
// Text that crosses from the DOS side to the host: the shell keeps its texts
// in code page 437, the host spells names and command lines in UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view text);

// Code page 437 text in UTF-8: bytes below 128 stay, each byte above becomes
// its glyph's character, so a typed "é" (130) reaches a program as "é".
// Every byte is converted, whatever the text looks like: bytes that happen
// to form UTF-8 ("╚ü", C8 81) are code page 437 too.
std::string Cp437ToUtf8(std::string_view dosText);

// A host name in code page 437, such that Cp437ToUtf8 gives it back exactly:
// printable ASCII stays, every other character becomes the byte above 127
// whose glyph it is. Empty when the text is not UTF-8 or holds a character
// that no such byte shows (a control code, or one the code page lacks).
std::optional<std::string> Utf8ToCp437Exact(std::string_view hostText);

// Appends the character's UTF-8 form (one to four bytes).
void AppendUtf8(std::string& out, char32_t ch);

// The characters of UTF-8 text; empty when it is not well-formed.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The way back, for text that a DOS program reads: UTF-8 in code page 437,
// "?" for a character it has no byte for. Text that is no UTF-8 is taken to
// be code page 437 already and stays as it is.
std::string Utf8ToCp437Lossy(std::string_view hostText);

}  // namespace tolvik
