#pragma once
// The dialogs behind F2 to F5, on the console. Each changes the current
// menu of `menus` (its EntryTable, EntryCount and MenuList in step), or
// nothing when it is left with ESC.

#include <cstdint>

#include "menus/menu_state.h"
#include "screen/console.h"

namespace tolvik {

void AddEntry(Console& con, MenuState& menus);
void ModifyEntry(Console& con, MenuState& menus, std::uint8_t n);
void MoveEntry(Console& con, MenuState& menus, std::uint8_t n);
void DeleteEntry(Console& con, MenuState& menus, std::uint8_t n);

}  // namespace tolvik
