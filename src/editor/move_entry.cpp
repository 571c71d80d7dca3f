#include <string>

#include "editor/entry_dialogs.h"
#include "editor/line_number.h"
#include "shell/menus/menu_entry.h"
#include "editor/prompt_text.h"
#include "shell/menus/shell_state.h"

namespace tolvik {

void MoveEntry(std::uint8_t n) {
  if (n < 1 || n > EntryCount) return;

  StartDialogScreen();
  const std::string question = "Where do you want to move menu entry number " + std::to_string(n) + "?";
  std::uint8_t target = 0;
  if (!AskLineNumber(question, EntryCount, target)) return;

  const MenuEntry moved = EntryTable[n];
  // Close the gap at n, the first first; then open one at target, the last first.
  for (int i = n + 1; i <= EntryCount; ++i) EntryTable[i - 1] = EntryTable[i];
  for (int i = EntryCount - 1; i >= target; --i) EntryTable[i + 1] = EntryTable[i];
  EntryTable[target] = moved;
  TheMenuList.MoveItem(n, target);
}

}  // namespace tolvik
