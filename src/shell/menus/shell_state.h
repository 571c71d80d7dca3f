#pragma once
// The shell's globals, alive for the whole run.

#include "lists/menu_list.h"
#include "lists/path_stack.h"
#include "base/pstring.h"

namespace tolvik {

extern PString<80> MenuTitle;
extern PString<80> MenuFileName;
extern PString<255> HomeDir;  // the start directory with drive, colon and backslash
extern char HomeDrive;
extern MenuList TheMenuList;
extern PathStack ThePathStack;

// HomeDir becomes the current directory ("C:\home\ann\menus" for
// /home/ann/menus, "C:\" at the root), HomeDrive its first character.
void ReadHomeDir();

}  // namespace tolvik
