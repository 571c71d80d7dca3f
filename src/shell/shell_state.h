#pragma once
// A running shell: the console it draws with on its emulated PC, its menus
// and its menu loop, in one object. The program entry makes it over the
// terminal's PC, a test over a headless one; every part of the shell gets
// it, or the part of it that it uses, by reference.

#include "menus/menu_state.h"
#include "pc/pc.h"
#include "screen/console.h"
#include "shell/loop_state.h"

namespace tolvik {

struct ShellState {
  explicit ShellState(Pc& pc) : Con(pc) {}
  ShellState(const ShellState&) = delete;
  ShellState& operator=(const ShellState&) = delete;

  Console Con;
  MenuState Menus;
  LoopState Loop;
};

}  // namespace tolvik
