/*
 * Blanks, scrolls and reads rows of the cell array.
 */
#include "pc/text_screen.h"

namespace tolvik {

void TextScreen::Fill(std::uint8_t attr) {
  for (int row = 1; row <= ScreenRows; ++row) FillRow(row, 1, attr);
}

void TextScreen::FillRow(int row, int fromCol, std::uint8_t attr) {
  for (int col = fromCol; col <= ScreenCols; ++col) At(col, row) = Cell{' ', attr};
  Touch();
}

void TextScreen::ScrollUp(std::uint8_t attr) {
  // Copies from the top down, so each row is read before it is overwritten.
  for (int row = 1; row < ScreenRows; ++row) cells_[row - 1] = cells_[row];
  FillRow(ScreenRows, 1, attr);
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int col = 1; col <= ScreenCols; ++col) text.push_back(static_cast<char>(At(col, row).Ch));
  // On a blank row npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tolvik
