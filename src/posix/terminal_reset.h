#pragma once
// Putting the terminal's modes back after a program that set them died
// without doing so itself.

namespace tolvik {

// When standard output is a terminal: the keypad back to normal mode, the
// cursor visible and normal, the attributes plain, with the strings that
// terminfo gives for this terminal (rmkx, cnorm, sgr0).
void ResetTerminalModes();

}  // namespace tolvik
