#pragma once
// Menu folders for the tests of `mnu`: entries, files written byte for byte,
// and the commands run in this process.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_entry.h"
#include "support/scratch_dir.h"

namespace tolvik::mnu::test {

using TempFolder = tolvik::testing::ScratchDir;

MenuEntry CommandEntry(std::string_view description, char drive, std::string_view path, std::string_view command,
                       bool askParams = false, std::string_view prompt = "");
MenuEntry SubmenuEntry(std::string_view description, std::string_view fileName);

// The file's bytes: the records one after the other.
std::string MenuBytes(const std::vector<MenuEntry>& entries);
void WriteMenu(const TempFolder& folder, const std::string& name, const std::vector<MenuEntry>& entries);

// Every file of the folder by its upper-case name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder);

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome Dump(const std::string& folder);
Outcome Load(std::string_view text, const std::string& folder, const std::string& label = "menus.toml");

}  // namespace tolvik::mnu::test
