/*
 * Picks a login's menu table by comparing names with the account, and words the message for a
 * login that gets none.
 */
#include "driver/menu_by_group.h"

#include <algorithm>

namespace tolvik {

namespace {

bool Takes(const MenuChoice& choice, const UserAccount& account) {
  if (choice.kind == MenuChoice::Kind::User) return choice.name == account.name;
  return std::find(account.groups.begin(), account.groups.end(), choice.name) != account.groups.end();
}

}  // namespace

// A table for "*" does not stop the search: with "*" first and user ann second, ann still gets her
// own. The result points into `menus`, which must outlive it.
const MenuChoice* ChooseMenu(const std::vector<MenuChoice>& menus, const UserAccount& account) {
  const MenuChoice* fallback = nullptr;
  for (const MenuChoice& choice : menus) {
    const bool everyone = choice.kind == MenuChoice::Kind::Group && choice.name == "*";
    if (everyone && fallback == nullptr) fallback = &choice;
    if (!everyone && Takes(choice, account)) return &choice;
  }
  return fallback;
}

std::string NoMenuFor(const UserAccount& account, const std::string& configFile) {
  return configFile + ": no [[menu]] for user " + account.name + " or a group of theirs, and none for group \"*\"";
}

}  // namespace tolvik
