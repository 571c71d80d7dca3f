#pragma once

#include <string_view>

namespace tolvik {

// Upper case as DOS names and the program's texts know it: a-z become A-Z,
// every other byte, national letters above 127 included, stays.
inline constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Two names that are the same to DOS: equal but for the case of a-z.
inline constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

}  // namespace tolvik
