#pragma once
// Who a login is: the account database's word on a user and the groups it
// belongs to, primary and supplementary.

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

struct UserAccount {
  unsigned uid = 0;
  unsigned gid = 0;
  std::string name;
  std::string home;
  std::vector<std::string> groups;  // names, the primary group first
};

// Nothing when the account database knows no such user.
std::optional<UserAccount> AccountOf(unsigned uid);
std::optional<UserAccount> AccountNamed(const std::string& name);

}  // namespace tolvik
