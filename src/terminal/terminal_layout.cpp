/*
 * Looks for cells that would show on the terminal, scanning by row, by screen, or upward from the
 * bottom to place the final cursor.
 */
#include "terminal/terminal_layout.h"

namespace tolvik {

namespace {

// A blank shows nothing but its background; black is the terminal's own.
bool Visible(const Cell& cell) {
  const bool blank = cell.Ch == ' ' || cell.Ch == 0 || cell.Ch == 255;
  return !blank || AttrBg(cell.Attr) != 0;
}

}  // namespace

bool RowShowsNothing(const TextScreen& screen, int row) {
  for (int col = 1; col <= ScreenCols; ++col)
    if (Visible(screen.At(col, row))) return false;
  return true;
}

bool ScreenShowsNothing(const TextScreen& screen) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (!RowShowsNothing(screen, row)) return false;
  return true;
}

int RowAfterScreen(const TextScreen& screen) {
  int row = screen.CursorCol == 1 ? screen.CursorRow : screen.CursorRow + 1;
  // The first row found from the bottom decides: with the cursor at column 1 of row 5 and text on
  // row 7, the result is 8.
  for (int r = ScreenRows; r >= row; --r) {
    for (int c = 1; c <= ScreenCols; ++c) {
      if (Visible(screen.At(c, r))) return r + 1;
    }
  }
  return row;
}

}  // namespace tolvik
