#include <string>

#include "editor/entry_dialogs.h"
#include "editor/line_number.h"
#include "screen/start_screen.h"
#include "menus/menu_state.h"

namespace tolvik {

void MoveEntry(Console& con, std::uint8_t n) {
  if (n < 1 || n > EntryCount) return;

  StartScreen(con);
  const std::string question = "Where do you want to move menu entry number " + std::to_string(n) + "?";
  std::uint8_t target = 0;
  if (!AskLineNumber(con, question, EntryCount, target)) return;
  TheMenu.Move(n, target);
}

}  // namespace tolvik
