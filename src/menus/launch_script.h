#pragma once
// The batch file that the outside loop runs after the shell ends, as
// base/launch_contract.h has it.

#include <cstdint>
#include <string_view>

#include "menus/menu_state.h"

namespace tolvik {

// Index 0 writes the leaving form; 1 to EntryCount the command form for
// that entry of the current menu. The script goes into the menus'
// ScriptFolder, or without one into the start directory, where a locked
// shell writes none.
void WriteLaunchScript(const MenuState& menus, std::uint8_t entryIndex, std::string_view params);

}  // namespace tolvik
