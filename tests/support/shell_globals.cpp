#include "support/shell_globals.h"

#include <filesystem>
#include <memory>

#include "shell/loop_state.h"
#include "menus/menu_state.h"

namespace tolvik::testing {

namespace {

// The whole record made anew: whatever it holds, a member added later
// included, starts as in a fresh program. Its destructor releases the
// lists' nodes and an open menu file.
template <class State>
void MakeAnew(State& state) {
  std::destroy_at(&state);
  std::construct_at(&state);
}

}  // namespace

void ResetShellGlobals() {
  MakeAnew(TheMenuState);
  MakeAnew(TheLoopState);
}

std::set<std::string> DirectoryNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tolvik::testing
