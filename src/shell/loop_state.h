#pragma once
// What only the menu loop keeps for the whole run, in one record, so that a
// fresh start (a test's too) has all of it anew; and the names the loop
// reads it by.

#include "base/pstring.h"
#include "lists/path_stack.h"

namespace tolvik {

struct LoopState {
  PString<80> MenuTitle;
  PString<80> MenuFileName;  // a bare name in the start directory
  PathStack Paths;           // a title and a file name for every menu above
  // The run ended by writing the command form of the launch script.
  bool CommandChosen = false;
};

extern LoopState TheLoopState;

inline PString<80>& MenuTitle = TheLoopState.MenuTitle;
inline PString<80>& MenuFileName = TheLoopState.MenuFileName;
inline PathStack& ThePathStack = TheLoopState.Paths;
inline bool& CommandWasChosen = TheLoopState.CommandChosen;

}  // namespace tolvik
