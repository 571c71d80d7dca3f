#pragma once
// The shell: start-up, the first-use welcome, and the menu loop with its
// submenus, until a launch script is written or the user quits.

#include "shell/shell_state.h"

namespace tolvik {

// Runs once per program. Returns when the program is to end normally, the
// loop's CommandChosen telling whether a command was chosen.
void RunShell(ShellState& shell);

}  // namespace tolvik
