/*
 * Defines the shared menu state and derives HomeDrive from HomeDir.
 */
#include "shell/menus/menu_state.h"

namespace tolvik {

MenuState TheMenuState;

void ReadHomeDir() {
  HomeDir = dos::CurrentDirectory();
  HomeDrive = HomeDir.Empty() ? 0 : HomeDir.At(1);
}

}  // namespace tolvik
