#pragma once
// Which menu folder a locked login gets, from the [[menu]] tables of its
// configuration.

#include <optional>
#include <string>
#include <vector>

#include "driver/locked_config.h"
#include "posix/user_account.h"

namespace tolvik {

// The first table naming the user, or a group the user belongs to
// (primary or supplementary), in the file's order; else the table with
// group "*"; else nothing.
const MenuChoice* ChooseMenu(const std::vector<MenuChoice>& menus, const UserAccount& account);

// The line for a user whom no table takes.
std::string NoMenuFor(const UserAccount& account, const std::string& configFile);

}  // namespace tolvik
