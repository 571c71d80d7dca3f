#pragma once
// The whole tolvik program: the cursor shapes' start-up, the shell, and how
// it ended. The program entry adds the terminal; tests run it headless.

#include "base/program_halt.h"
#include "shell/shell_state.h"

namespace tolvik {

// Runs the program on the shell's PC, whose console is already set up, and
// gives back its exit code with the report that is printed once the
// terminal is restored (empty for none). Leaves the shell's lists empty
// and no menu file open on every way out, so that another run can follow.
ProgramHalt RunTolvik(ShellState& shell);

}  // namespace tolvik
