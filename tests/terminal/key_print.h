#pragma once
// Readable key events in test failures.

#include <ostream>

#include "pc/key_event.h"

namespace tolvik {

inline void PrintTo(const KeyEvent& key, std::ostream* os) {
  *os << "(" << int{key.Ch} << ", " << int{key.Scan} << (key.Break ? ", break" : "") << ")";
}

}  // namespace tolvik
