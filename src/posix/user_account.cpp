/*
 * Looks up a user by number or name in the account database and gathers its group names. AccountOf
 * and AccountNamed differ in the call they hand to Find, which owns the buffer and passes the
 * entry to Describe. The entry's strings point into that buffer, so Describe copies them while it
 * is still alive.
 */
#include "posix/user_account.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tolvik {

namespace {

constexpr std::size_t FirstBuffer = 4096;
constexpr std::size_t LargestBuffer = 1 << 20;

std::string GroupName(gid_t gid) {
  std::vector<char> buffer(FirstBuffer);
  for (;;) {
    group entry{};
    group* found = nullptr;
    const int error = getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the buffer was too small: it doubles from 4096 up to 1048576 bytes, and after
    // that the group's number serves as its name.
    if (error == ERANGE && buffer.size() < LargestBuffer) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A group without a name is known by its number alone.
    return found ? std::string(found->gr_name) : std::to_string(gid);
  }
}

UserAccount Describe(const passwd& entry) {
  UserAccount account;
  account.uid = entry.pw_uid;
  account.gid = entry.pw_gid;
  account.name = entry.pw_name;
  account.home = entry.pw_dir ? entry.pw_dir : "";
  int count = 16;
  std::vector<gid_t> gids(static_cast<std::size_t>(count));
  // When 16 places are too few, the call fails and puts the needed number in count, so the next
  // try has room.
  while (getgrouplist(entry.pw_name, entry.pw_gid, gids.data(), &count) < 0)
    gids.resize(static_cast<std::size_t>(count));
  gids.resize(static_cast<std::size_t>(count));
  account.groups.push_back(GroupName(entry.pw_gid));
  // The list from getgrouplist holds the primary group too; it is skipped here because it was
  // already put first.
  for (gid_t gid : gids)
    if (gid != entry.pw_gid) account.groups.push_back(GroupName(gid));
  return account;
}

template <typename Lookup>
std::optional<UserAccount> Find(Lookup lookup) {
  std::vector<char> buffer(FirstBuffer);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < LargestBuffer) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A failed lookup and an unknown user both end here.
    if (found == nullptr) return std::nullopt;
    return Describe(*found);
  }
}

}  // namespace

std::optional<UserAccount> AccountOf(unsigned uid) {
  return Find([uid](passwd* entry, char* buffer, std::size_t size, passwd** found) {
    return getpwuid_r(uid, entry, buffer, size, found);
  });
}

std::optional<UserAccount> AccountNamed(const std::string& name) {
  // c_str() would end at the NUL, and a longer name would be looked up as its first part.
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return Find([&name](passwd* entry, char* buffer, std::size_t size, passwd** found) {
    return getpwnam_r(name.c_str(), entry, buffer, size, found);
  });
}

}  // namespace tolvik
