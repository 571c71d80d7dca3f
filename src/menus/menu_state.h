#pragma once
// What the menus keep for the whole run, in one record, so that a fresh
// start (a test's too) has all of it anew; and the names the program reads
// it by.

#include <array>
#include <cstdint>
#include <string>

#include "base/pstring.h"
#include "lists/menu_list.h"
#include "dos/dos_files.h"
#include "menus/current_menu.h"
#include "menus/menu_entry.h"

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
  // The host folder for the launch script that the loop driver named; empty:
  // the start directory, which a locked shell never writes.
  std::string ScriptFolder;
};

extern MenuState TheMenuState;

inline CurrentMenu& TheMenu = TheMenuState.Menu;
inline std::array<MenuEntry, MaxEntries + 1>& EntryTable = TheMenuState.Menu.Table;
inline std::uint8_t& EntryCount = TheMenuState.Menu.Count;
inline MenuList& TheMenuList = TheMenuState.Menu.List;
inline dos::RecordFile& MenuFile = TheMenuState.MenuFile;
inline PString<255>& HomeDir = TheMenuState.HomeDir;
inline char& HomeDrive = TheMenuState.HomeDrive;
inline bool& ShellLocked = TheMenuState.Locked;

// HomeDir becomes the current directory ("C:\home\ann\menus" for
// /home/ann/menus, "C:\" at the root) in code page 437, HomeDrive its first
// character. A directory that ReadStartDir refuses ends the program with
// exit code 2 and the refusal as its report.
void ReadHomeDir();

}  // namespace tolvik
