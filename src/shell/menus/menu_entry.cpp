/*
 * Defines the current menu's storage; it starts with no entries.
 */
#include "shell/menus/menu_entry.h"

namespace tolvik {

std::array<MenuEntry, MaxEntries + 1> EntryTable{};
std::uint8_t EntryCount = 0;

}  // namespace tolvik
