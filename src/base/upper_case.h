#pragma once
// Upper case for whole texts, as UpperAscii has it for one character.

#include <cstddef>
#include <string>

#include "base/ascii.h"
#include "base/pstring.h"

namespace tolvik {

inline void UpperCaseString(std::string& s) {
  for (char& c : s) c = UpperAscii(c);
}

template <std::size_t N>
void UpperCaseString(PString<N>& s) {
  for (std::size_t i = 1; i <= s.Size(); ++i) s.At(i) = UpperAscii(s.At(i));
}

}  // namespace tolvik
