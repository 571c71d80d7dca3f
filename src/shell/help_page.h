#pragma once
// The help page behind F1: the function keys, and how a batch file must be
// entered so that the launch script gets control back after it.

#include "screen/console.h"

namespace tolvik {

// Shows the page and waits for any key. The page stays on the screen. A
// locked shell's page lists the keys of the menu instead of the editor's.
void ShowHelp(Console& con, bool locked);

}  // namespace tolvik
