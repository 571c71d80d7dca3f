#pragma once
// One menu entry: a 512-byte record, byte for byte the same in memory and in
// a menu file. The shell keeps its menus in it; the driver's tools write and
// read menu files with it without the shell.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/pstring.h"

namespace tolvik {

struct MenuEntry {
  std::uint8_t IsSubmenu = 0;       // non-zero: opens a submenu
  PString<80> Description;          // shown in the menu; a submenu's title
  char Drive = 0;                   // command's drive letter; 0 for a submenu
  PString<79> Path;                 // command's directory, or the submenu's file name
  PString<80> Command;              // upper case, without parameters
  std::uint8_t AskParams = 0;       // ask for parameters on every launch
  PString<80> ParamPrompt;          // kept when AskParams is switched off
  std::uint8_t Reserved[186] = {};  // zero in new entries, carried along unchanged
};

static_assert(std::is_standard_layout_v<MenuEntry> && std::is_trivially_copyable_v<MenuEntry>);
static_assert(sizeof(MenuEntry) == 512);
static_assert(offsetof(MenuEntry, IsSubmenu) == 0);
static_assert(offsetof(MenuEntry, Description) == 1);
static_assert(offsetof(MenuEntry, Drive) == 82);
static_assert(offsetof(MenuEntry, Path) == 83);
static_assert(offsetof(MenuEntry, Command) == 163);
static_assert(offsetof(MenuEntry, AskParams) == 244);
static_assert(offsetof(MenuEntry, ParamPrompt) == 245);
static_assert(offsetof(MenuEntry, Reserved) == 326);

}  // namespace tolvik
