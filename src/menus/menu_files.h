#pragma once
// Menu files: plain sequences of 512-byte MenuEntry records, no header, in
// the start directory, under bare names.

#include <string_view>

#include "base/bare_name.h"
#include "menus/menu_state.h"

namespace tolvik {

// The file becomes the current menu of `menus`, and its MenuFile keeps the
// name. False, with no entries, for a name that is not bare or a file that
// cannot be opened (missing, no plain file, not writable unless locked) or
// is empty; more than 24 records, or a piece of one, end the program with
// run-time error 100.
bool LoadMenu(MenuState& menus, std::string_view fileName);
// The current menu into the file of the last LoadMenu. Locked, or under a
// name that is not bare, the program ends with run-time error 5.
void SaveMenu(const MenuState& menus);
// An empty menu file, made anew; a name that is not bare, or a locked
// shell, ends the program with run-time error 5, as SaveMenu does.
void CreateMenuFile(const MenuState& menus, std::string_view fileName);
// Whether a plain file that is not hidden matches the name (wildcards too).
bool FileExists(std::string_view fileName);
// Erases a menu file by its bare name; one that is missing is already
// erased, any other failure ends the program.
void EraseMenuFile(const MenuState& menus, std::string_view fileName);

}  // namespace tolvik
