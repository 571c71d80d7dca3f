/*
 * Takes the start directory into the menu state, or throws ProgramHalt before HomeDir and
 * HomeDrive have been touched.
 */
#include "menus/menu_state.h"

#include "base/program_halt.h"
#include "menus/start_dir.h"

namespace tolvik {

void ReadHomeDir(MenuState& menus) {
  const StartDir start = ReadStartDir();
  if (!start.Refusal.empty()) throw ProgramHalt{StartDirRefused, start.Refusal};
  menus.HomeDir = start.Dos;
  menus.HomeDrive = menus.HomeDir.Empty() ? 0 : menus.HomeDir.At(1);
}

}  // namespace tolvik
