#pragma once
// "Press any key": one key read with the console's single-key read.

#include <cstdint>

#include "screen/console.h"

namespace tolvik {

// Any key continues. A key without a character comes as 0 and its scan
// code; the scan code, already waiting, is taken too, so that it does not
// reach the next reader as a typed character. Gives the first code.
std::uint8_t ReadAnyKey(Console& con);

}  // namespace tolvik
