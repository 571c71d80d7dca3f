#include "base/ascii.h"
#include "editor/dialog_texts.h"
#include "editor/entry_dialogs.h"
#include "menus/menu_entry.h"
#include "menus/menu_files.h"
#include "screen/console.h"
#include "screen/start_screen.h"

namespace tolvik {

namespace {

// Every key but Y, N and ESC beeps and the question is written over itself
// in the top left corner. The key is not echoed.
char Confirm(Console& con, std::uint8_t n) {
  for (;;) {
    con.GoToXY(1, 1);
    con.Write("Do you really want to delete menu entry number ");
    con.WriteNumber(n);
    con.Write("? (Y/N): ");
    const char key = UpperAscii(static_cast<char>(con.ReadKey()));
    if (key == 'Y' || key == 'N' || key == chr::Esc) return key;
    con.Beep();
  }
}

}  // namespace

void DeleteEntry(Console& con, MenuState& menus, std::uint8_t n) {
  CurrentMenu& menu = menus.Menu;
  if (n < 1 || n > menu.EntryCount) return;

  StartScreen(con);
  if (Confirm(con, n) != 'Y') return;

  // The file goes first: if erasing fails, the program ends with the menu
  // unchanged. A name that is not bare names no file of this menu: only
  // the entry goes.
  const MenuEntry& entry = menu.EntryTable[n];
  if (entry.IsSubmenu != 0 && IsBareFileName(entry.Path.View())) EraseMenuFile(menus, entry.Path.View());
  menu.Remove(n);
}

}  // namespace tolvik
