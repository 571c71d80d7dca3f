#pragma once
// One menu entry: a 512-byte record, byte for byte the same in memory and in
// a menu file (base/menu_record.h). The current menu holds them
// (menus/current_menu.h).

#include <cstdint>

#include "base/menu_record.h"

namespace tolvik {

inline constexpr std::uint8_t MaxEntries = 24;

}  // namespace tolvik
