#pragma once
// The current menu: the EntryTable, entries 1 to EntryCount, each a
// MenuEntry record.

#include <array>
#include <cstdint>

#include "base/menu_record.h"

namespace tolvik {

inline constexpr std::uint8_t MaxEntries = 24;

// Entries are numbered from 1; element 0 is unused so that EntryTable[i] is entry i.
extern std::array<MenuEntry, MaxEntries + 1> EntryTable;
extern std::uint8_t EntryCount;

}  // namespace tolvik
