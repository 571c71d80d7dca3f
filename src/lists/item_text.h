#pragma once
// Writing one pick-list item at the cursor so that it stays on its own row.

#include <string_view>

#include "screen/console.h"

namespace tolvik {

// Writes text at the cursor in the current colours along the path that
// DirectVideo selects. A text that would reach the bottom-right cell puts
// its character there without moving the cursor, since the console's wrap
// after column 80 would scroll the whole screen up one row; the cursor then
// stays on column 80 of row 25. Anything beyond that cell is not written.
void WriteItemText(Console& con, std::string_view text);

}  // namespace tolvik
