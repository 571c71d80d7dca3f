#include "shell/program.h"

#include "shell/loop_state.h"
#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "screen/console.h"
#include "shell/run_shell.h"
#include "screen/screen_module.h"

namespace tolvik {

namespace {

// What the end of a DOS program releases: its memory and its open files.
class ReleaseOnExit {
 public:
  ReleaseOnExit() = default;
  ~ReleaseOnExit() {
    TheMenu.Clear();
    ThePathStack.Clear();
    if (MenuFile.IsOpen()) MenuFile.Close();
  }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
};

}  // namespace

ProgramHalt RunProgram(Console& con) {
  ReleaseOnExit release;
  try {
    InitCursorShapes(con);
    RunShell(con);
    return ProgramHalt{0, {}};
  } catch (...) {
    return HaltInFlight();
  }
}

ProgramHalt RunProgram(Host& host) {
  Pc pc(host);
  Console con(pc);
  return RunProgram(con);
}

}  // namespace tolvik
