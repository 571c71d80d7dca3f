#pragma once
// What a terminfo string may be before the display uses it. The entry may be
// the user's own (TERMINFO, ~/.terminfo), so it is checked as input: its
// padding is taken out, since none is ever sent nor waited for, and a string
// expanded with numbers must read only those numbers, and read them as
// numbers.

#include <string>
#include <string_view>

namespace tolvik {

// `value` without its padding: every "$<" .. ">" whose inside is a delay
// (digits, one '.', '*' and '/'), as the terminfo library would send it as
// fill bytes or sleep it. Any other "$<" is text.
std::string StripPadding(std::string_view value);

// Whether `value` expands safely with `count` numbers as its parameters: it
// names no parameter past `count` (%p1 .. %p9), takes none as a string
// (%s, %l), uses only the operators of the terminfo language, and asks for
// no field wider than three digits. Padding is to be stripped first.
bool ExpandsWithNumbers(std::string_view value, int count);

}  // namespace tolvik
