#pragma once
// What only the menu loop keeps for a whole run: the current menu's title
// and file, the menus above it, and how the run ended.

#include "base/pstring.h"
#include "lists/path_stack.h"

namespace tolvik {

struct LoopState {
  PString<80> MenuTitle;
  PString<80> MenuFileName;  // a bare name in the start directory
  PathStack Paths;           // a title and a file name for every menu above
  // The run ended by writing the command form of the launch script (a
  // command was chosen), as opposed to leaving or quitting.
  bool CommandChosen = false;
};

}  // namespace tolvik
