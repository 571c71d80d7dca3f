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
// /home/ann/menus, "C:\" at the root) in code page 437, HomeDrive its first
// character. A directory that ReadStartDir refuses ends the program with
// exit code 2 and the refusal as its report.
void ReadHomeDir();

}  // namespace tolvik
