#pragma once
// The shell: start-up, the first-use welcome, and the menu loop with its
// submenus, until a launch script is written or the user quits.

#include "screen/console.h"

namespace tolvik {

// Runs once per program. Returns when the program is to end normally.
void RunShell(Console& con);

// Whether the last RunShell ended by writing the command form of the launch
// script (a command was chosen), as opposed to leaving or quitting.
bool CommandChosen();

}  // namespace tolvik
