#include "shell/program.h"

#include "screen/cursor_shapes.h"
#include "shell/run_shell.h"

namespace tolvik {

namespace {

// What the end of a DOS program releases: its memory and its open files.
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(ShellState& shell) : shell_(shell) {}
  ~ReleaseOnExit() {
    shell_.Menus.Menu.Clear();
    shell_.Loop.Paths.Clear();
    if (shell_.Menus.MenuFile.IsOpen()) shell_.Menus.MenuFile.Close();
  }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

 private:
  ShellState& shell_;
};

}  // namespace

ProgramHalt RunTolvik(ShellState& shell) {
  ReleaseOnExit release(shell);
  try {
    InitCursorShapes(shell.Con);
    RunShell(shell);
    return ProgramHalt{0, {}};
  } catch (...) {
    return HaltInFlight();
  }
}

}  // namespace tolvik
