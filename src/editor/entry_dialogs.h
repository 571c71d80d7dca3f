#pragma once
// The dialogs behind F2 to F5. Each changes the EntryTable, EntryCount and
// the MenuList in step, or nothing when it is left with ESC.

#include <cstdint>

namespace tolvik {

void AddEntry();
void ModifyEntry(std::uint8_t n);
void MoveEntry(std::uint8_t n);
void DeleteEntry(std::uint8_t n);

}  // namespace tolvik
