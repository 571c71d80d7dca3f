#include "lists/item_text.h"

#include "screen/console.h"

namespace tolvik {

void WriteItemText(Console& con, std::string_view text) {
  const int room = ScreenCols - con.WhereCol() + 1;  // cells left on this row
  if (con.WhereRow() < ScreenRows || static_cast<int>(text.size()) < room) {
    con.Write(text);
    return;
  }
  con.Write(text.substr(0, room - 1));
  con.WriteCharInPlace(text[room - 1]);  // the bottom-right cell, without the wrap that would scroll
}

}  // namespace tolvik
