#pragma once
// Starting a screen: every full-screen view (the menu, the shell's messages,
// the help page, the editor's dialogs) begins white on black, cleared, with
// its texts going through the BIOS. Nothing restores these afterwards; the
// next screen sets them again.

#include "screen/console.h"

namespace tolvik {

void StartScreen(Console& con);

}  // namespace tolvik
