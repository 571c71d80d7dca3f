#pragma once
// Menu files: plain sequences of 512-byte MenuEntry records, no header, in
// the start directory, under bare names.

#include <string_view>

#include "base/bare_name.h"
#include "shell/menus/menu_state.h"

namespace tolvik {

bool LoadMenu(std::string_view fileName);
void SaveMenu();
void CreateMenuFile(std::string_view fileName);
bool FileExists(std::string_view fileName);
// Erases a menu file by its bare name; one that is missing is already
// erased, any other failure ends the program.
void EraseMenuFile(std::string_view fileName);

}  // namespace tolvik
