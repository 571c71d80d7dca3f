/*
 * Puts the shell's global menu state back to empty, and lists the current directory's names as a
 * set, so that two listings compare equal whatever order the iterator gave them.
 */
#include "shell_globals.h"

#include <filesystem>

#include "shell/menus/menu_files.h"
#include "shell/menus/shell_state.h"

namespace tolvik::testing {

void ResetShellGlobals() {
  // Closed before its name is replaced.
  if (MenuFile.IsOpen()) MenuFile.Close();
  MenuFile.Assign("");
  TheMenuList.Clear();
  ThePathStack.Clear();
  EntryTable = {};
  EntryCount = 0;
  MenuTitle.Clear();
  MenuFileName.Clear();
  HomeDir.Clear();
  HomeDrive = 0;
}

std::set<std::string> DirectoryNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tolvik::testing
