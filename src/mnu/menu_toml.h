#pragma once
// The text form of a menu tree, in TOML: one [[menu]] table a file, in the
// order of the walk, one [[menu.entry]] table an entry. Texts are UTF-8 as
// the screen shows code page 437; a record's bytes that no field shows go
// in the entry's `raw` table, offset = hex, so that the files come back
// byte for byte.

#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_entry.h"
#include "mnu/menu_tree.h"

namespace tolvik::mnu {

struct DumpText {
  std::string text;
  std::vector<std::string> errors;  // "FILE: message" for menus that cannot be written out
};

// `unreached` are named in a closing comment.
DumpText DumpMenus(const MenuTree& tree, const std::vector<std::string>& unreached);

struct LoadedMenu {
  std::string name;
  std::vector<MenuEntry> entries;
  unsigned line = 0;  // of its [[menu]] table
};

struct LoadedDump {
  std::vector<LoadedMenu> menus;
  std::vector<std::string> errors;  // "LABEL:LINE: message"
};

// Reads a dump; `label` is the file's name in the messages. Every mistake
// is reported; menus are only good when there are no errors.
LoadedDump ParseDump(std::string_view text, const std::string& label);

}  // namespace tolvik::mnu
