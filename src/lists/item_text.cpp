#include "lists/item_text.h"

#include "screen/console.h"

namespace tolvik {

void WriteItemText(std::string_view text) {
  const int room = ScreenCols - WhereCol() + 1;  // cells left on this row
  if (WhereRow() < ScreenRows || static_cast<int>(text.size()) < room) {
    Write(text);
    return;
  }
  Write(text.substr(0, room - 1));
  WriteCharInPlace(text[room - 1]);  // the bottom-right cell, without the wrap that would scroll
}

}  // namespace tolvik
