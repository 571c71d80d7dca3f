#include "driver/locked_start.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"
#include "base/dos_levels.h"
#include "base/menu_record.h"
#include "posix/folder_levels.h"

namespace tolvik {

namespace {

constexpr const char* TopMenuName = "MAIN.MNU";
constexpr std::string_view MenuExtension = ".MNU";
constexpr unsigned RootId = 0;
constexpr unsigned GroupOrOthersMayWrite = 0022;

bool IsMenuFileName(std::string_view name) {
  return name.size() > MenuExtension.size() &&
         EqualNoCase(name.substr(name.size() - MenuExtension.size()), MenuExtension);
}

// Why the user could change `path`; nothing when only someone else can.
std::optional<std::string> Unguarded(const std::string& path, const HostFileFacts& facts, unsigned user) {
  if (user != RootId && facts.owner == user)
    return path + " belongs to the user menu runs as; it must belong to root or an administrator";
  if ((facts.mode & GroupOrOthersMayWrite) != 0) return path + " can be written by its group or by others";
  // Root may write whatever it likes, so only another user's rights tell.
  if (user != RootId && facts.writable) return path + " can be written by the user menu runs as";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LockedStartRefusal(const std::string& dir, DriverHost& host) {
  const auto refuse = [](const std::string& why) { return "--locked: " + why; };
  const unsigned user = host.UserId();
  const std::optional<HostFileFacts> folder = host.Facts(dir);
  if (!folder || !folder->isDirectory) return refuse("cannot examine the folder " + dir);
  if (auto why = Unguarded(dir, *folder, user)) return refuse(*why);
  // Nobody else may rename the folder, or one above it, and put another in
  // its place: the folders that lead to the one held, as held.
  const std::vector<FolderLevel> levels = host.StartFolderLevels();
  if (levels.empty() || levels.back().path != dir) return refuse("cannot examine the folders above " + dir);
  if (auto why = UntrustedLevel(levels, levels.back().owner, "the owner of " + dir, false)) return refuse(*why);

  // The shell finds its menus ignoring case; so does this.
  const std::optional<std::string> top = host.FindEntry(dir, TopMenuName);
  const std::optional<HostFileFacts> topFacts =
      top ? host.Facts(JoinHostPath(dir, *top)) : std::optional<HostFileFacts>();
  if (!topFacts || !topFacts->isRegular || !topFacts->readable || topFacts->size < sizeof(MenuEntry))
    return refuse(std::string("no usable ") + TopMenuName + " in " + dir);

  std::vector<std::string> names = host.ListDirectory(dir);
  std::sort(names.begin(), names.end());  // the same answer on every run
  for (const std::string& name : names) {
    if (!IsMenuFileName(name)) continue;
    const std::string path = JoinHostPath(dir, name);
    const std::optional<HostFileFacts> facts = host.Facts(path);
    if (!facts || facts->isDirectory) continue;  // no menu the shell could load
    if (auto why = Unguarded(path, *facts, user)) return refuse(*why);
    // A link that leads out of the folder needs the same guard on its way.
    const std::vector<FolderLevel> above = host.LevelsAbove(path);
    if (above.empty()) return refuse("cannot examine the folders above " + path);
    if (above.back().path == dir) continue;
    if (auto why = UntrustedLevel(above, levels.back().owner, "the owner of " + dir, false))
      return refuse(path + " leads to " + above.back().path + ": " + *why);
  }
  return std::nullopt;
}

std::optional<std::string> LockedOwnershipProblem(const std::string& path, const HostFileFacts& facts, unsigned user) {
  return Unguarded(path, facts, user);
}

}  // namespace tolvik
