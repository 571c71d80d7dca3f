/*
 * Checks n before the screen is touched, asks for the target line, then leaves the reordering to
 * the menu.
 */
#include <optional>
#include <string>

#include "editor/entry_dialogs.h"
#include "editor/line_number.h"
#include "screen/start_screen.h"

namespace tolvik {

void MoveEntry(Console& con, MenuState& menus, std::uint8_t n) {
  CurrentMenu& menu = menus.Menu;
  if (n < 1 || n > menu.EntryCount) return;

  StartScreen(con);
  const std::string question = "Where do you want to move menu entry number " + std::to_string(n) + "?";
  // Moving adds no line, so the limit is EntryCount, not one more.
  const std::optional<std::uint8_t> target = AskLineNumber(con, question, menu.EntryCount);
  if (!target) return;
  menu.Move(n, *target);
}

}  // namespace tolvik
