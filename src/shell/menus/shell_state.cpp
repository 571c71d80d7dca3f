/*
 * Defines the shell's globals and fills HomeDir and HomeDrive from the start directory.
 */
#include "shell/menus/shell_state.h"

#include "base/program_halt.h"
#include "shell/menus/start_dir.h"

namespace tolvik {

PString<80> MenuTitle;
PString<80> MenuFileName;
PString<255> HomeDir;
char HomeDrive = 0;
MenuList TheMenuList;
PathStack ThePathStack;

void ReadHomeDir() {
  const StartDir start = ReadStartDir();
  // Thrown before either assignment, so a refusal leaves both globals unchanged.
  if (!start.Refusal.empty()) throw ProgramHalt{StartDirRefused, start.Refusal};
  HomeDir = start.Dos;
  HomeDrive = HomeDir.Empty() ? 0 : HomeDir.At(1);
}

}  // namespace tolvik
