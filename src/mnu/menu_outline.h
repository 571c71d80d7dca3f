#pragma once
// The menu tree as an indented outline, one line an entry.

#include <string>

#include "mnu/menu_tree.h"

namespace tolvik::mnu {

// "MAIN.MNU" on the first line, then each entry with its number and
// description, and "C:\DIR>COMMAND" or "-> FILE.MNU"; a submenu's entries
// follow it, indented, where the walk first reached its file.
std::string OutlineOf(const MenuTree& tree);

}  // namespace tolvik::mnu
