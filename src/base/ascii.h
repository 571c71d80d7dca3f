#pragma once

namespace tolvik {

// Upper case as DOS names and the program's texts know it: a-z become A-Z,
// every other byte, national letters above 127 included, stays.
inline constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace tolvik
