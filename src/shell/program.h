#pragma once
// The whole program: the screen module's start-up, the shell, and how it
// ended. The program entry adds the terminal; tests run it headless.

#include "pc/host.h"
#include "screen/console.h"
#include "base/program_halt.h"

namespace tolvik {

// Runs the program on the console's PC, the console already set up, and
// gives back its exit code with the report that is printed once the
// terminal is restored (empty for none). Leaves the shell's lists empty
// and no menu file open on every way out, so that another run can follow.
ProgramHalt RunProgram(Console& con);

// The same on a PC and a console of their own over the host.
ProgramHalt RunProgram(Host& host);

}  // namespace tolvik
