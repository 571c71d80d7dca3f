#pragma once
// The display class and the two cursor shapes that follow from it, asked
// of the BIOS through the console's register block and kept in the console
// (DisplayClass, NormalCursor, InsertCursor).

#include <cstdint>

#include "screen/console.h"

namespace tolvik {

// 0 monochrome, 1 CGA class, 2 EGA, 3 VGA.
std::uint8_t DetectDisplay(Console& con);
// Sets the console's DisplayClass, NormalCursor and InsertCursor.
void InitCursorShapes(Console& con);
void SetNormalCursor(Console& con);
void SetInsertCursor(Console& con);

}  // namespace tolvik
