#include "shell/menus/shell_state.h"

#include "screen/dos/dos_files.h"

namespace tolvik {

PString<80> MenuTitle;
PString<80> MenuFileName;
PString<255> HomeDir;
char HomeDrive = 0;
MenuList TheMenuList;
PathStack ThePathStack;

void ReadHomeDir() {
  HomeDir = dos::CurrentDirectory();
  HomeDrive = HomeDir.Empty() ? 0 : HomeDir.At(1);
}

}  // namespace tolvik
