#pragma once
// The shell: start-up, the first-use welcome, and the menu loop with its
// submenus, until a launch script is written or the user quits.

namespace tolvik {

// Runs once per program. Returns when the program is to end normally.
void RunShell();

}  // namespace tolvik
