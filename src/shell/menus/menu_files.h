#pragma once
// Menu files: plain sequences of 512-byte MenuEntry records, no header, in
// the start directory, under bare names.

#include <string_view>

#include "base/bare_name.h"
#include "screen/dos/dos_files.h"
#include "shell/menus/menu_entry.h"

namespace tolvik {

// The one handle through which menus are loaded and saved; it keeps the name
// that the last LoadMenu gave it.
extern dos::RecordFile MenuFile;

bool LoadMenu(std::string_view fileName);
void SaveMenu();
void CreateMenuFile(std::string_view fileName);
bool FileExists(std::string_view fileName);
void EraseFile(std::string_view fileName);

}  // namespace tolvik
