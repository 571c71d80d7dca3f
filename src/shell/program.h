#pragma once
// The whole program: the screen module's start-up, the shell, and how it
// ended. The program entry adds the terminal; tests run it headless.

#include "pc/host.h"
#include "base/program_halt.h"

namespace tolvik {

// Runs the program on the installed PC, whose console is already set up,
// and gives back its exit code with the report that is printed once the
// terminal is restored (empty for none). Leaves the shell's lists empty
// and no menu file open on every way out, so that another run can follow.
ProgramHalt RunProgram();

// The same on a PC of its own over the host; the PC sets up the console.
ProgramHalt RunProgram(Host& host);

}  // namespace tolvik
