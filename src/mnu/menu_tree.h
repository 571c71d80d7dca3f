#pragma once
// The menus reached from MAIN.MNU, each file once, in the order that a
// walk through the entries (depth first, in menu order) first reaches them.

#include <cstddef>
#include <string>
#include <vector>

#include "mnu/menu_folder.h"

namespace tolvik::mnu {

// Where a submenu entry leads.
struct SubmenuLink {
  enum class Kind {
    None,     // a command entry
    First,    // the walk reached its file here first
    Again,    // a file that an earlier entry reached already
    Cycle,    // a file of a menu above it: the way back up
    Missing,  // no such file
    Refused,  // a name the shell does not load
  };
  Kind kind = Kind::None;
  std::size_t menu = 0;  // index into MenuTree::menus, for First, Again and Cycle
};

struct TreeMenu {
  std::string name;  // as the first entry that reached it names it; MAIN.MNU at the top
  MenuFileRead file;
  std::vector<SubmenuLink> links;  // one an entry
};

struct MenuTree {
  std::vector<TreeMenu> menus;  // menus[0] is MAIN.MNU, read or not
};

// Walks the current directory's menus.
MenuTree WalkMenus();

// The host names of the current directory's menu files that the walk did
// not reach, sorted.
std::vector<std::string> UnreachedFiles(const MenuTree& tree);

// Whether a menu could be read, entries or none.
bool IsReadable(const MenuFileRead& file);

}  // namespace tolvik::mnu
