#include "menus/menu_state.h"

#include "base/program_halt.h"
#include "menus/start_dir.h"

namespace tolvik {

MenuState TheMenuState;

void ReadHomeDir() {
  const StartDir start = ReadStartDir();
  if (!start.Refusal.empty()) throw ProgramHalt{StartDirRefused, start.Refusal};
  HomeDir = start.Dos;
  HomeDrive = HomeDir.Empty() ? 0 : HomeDir.At(1);
}

}  // namespace tolvik
