#pragma once
// What the menus keep for a whole run of the shell, in one record: the
// current menu, the file it came from, the start directory, whether the
// shell is locked, and where the launch script goes. The running shell
// (shell/shell_state.h) holds one; mnu and the tests make their own.

#include <cstdint>
#include <string>

#include "base/pstring.h"
#include "dos/dos_files.h"
#include "menus/current_menu.h"

namespace tolvik {

struct MenuState {
  CurrentMenu Menu;
  // The one handle through which menus are loaded and saved; it keeps the
  // name that the last LoadMenu gave it.
  dos::RecordFile MenuFile;
  PString<255> HomeDir;  // the start directory with drive, colon and backslash
  char HomeDrive = 0;
  // A locked shell (`menu --locked`): menu files are opened for reading
  // only and never written, and the editor's keys are not taken.
  bool Locked = false;
  // The host folder for the launch script that the loop driver made;
  // empty: the start directory (the shell run alone), which a locked shell
  // never writes.
  std::string ScriptFolder;
};

// HomeDir becomes the current directory ("C:\home\ann\menus" for
// /home/ann/menus, "C:\" at the root) in code page 437, HomeDrive its first
// character. A directory that ReadStartDir refuses ends the program with
// exit code 2 and the refusal as its report.
void ReadHomeDir(MenuState& menus);

}  // namespace tolvik
