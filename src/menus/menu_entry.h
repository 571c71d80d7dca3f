#pragma once
// How many entries a menu holds. The entry itself, the 512-byte MenuEntry
// record of the menu files, is defined in base/menu_record.h, which this
// brings along; the current menu's table of them is in menus/current_menu.h.

#include <cstdint>

#include "base/menu_record.h"

namespace tolvik {

inline constexpr std::uint8_t MaxEntries = 24;

}  // namespace tolvik
