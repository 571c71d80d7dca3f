#include "lists/item_text.h"

#include "screen/console.h"
#include "screen/pc/pc.h"
#include "screen/pc/text_screen.h"
#include "screen/pc/virtual_bios.h"

namespace tolvik {

namespace {

// The bottom-right cell, written without the wrap, along the chosen path.
void PutLastCell(char ch) {
  Pc& pc = ThePc();
  const auto code = static_cast<std::uint8_t>(ch);
  if (DirectVideo) {
    pc.Screen().At(ScreenCols, ScreenRows) = Cell{code, TextAttr()};
    pc.Screen().Touch();
    return;
  }
  Registers regs;
  regs.SetAH(0x09);  // write character and attribute; the cursor stays
  regs.SetAL(code);
  regs.SetBL(TextAttr());
  regs.CX = 1;
  pc.Bios().Intr(0x10, regs);
}

}  // namespace

void WriteItemText(std::string_view text) {
  const int room = ScreenCols - WhereCol() + 1;  // cells left on this row
  if (WhereRow() < ScreenRows || static_cast<int>(text.size()) < room) {
    Write(text);
    return;
  }
  Write(text.substr(0, room - 1));
  PutLastCell(text[room - 1]);
}

}  // namespace tolvik
