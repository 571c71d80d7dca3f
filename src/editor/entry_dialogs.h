#pragma once
// The dialogs behind F2 to F5, on the console. Each changes the EntryTable,
// EntryCount and the MenuList in step, or nothing when it is left with ESC.

#include <cstdint>

#include "screen/console.h"

namespace tolvik {

void AddEntry(Console& con);
void ModifyEntry(Console& con, std::uint8_t n);
void MoveEntry(Console& con, std::uint8_t n);
void DeleteEntry(Console& con, std::uint8_t n);

}  // namespace tolvik
