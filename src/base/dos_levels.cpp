/*
 * Splits a DOS path into levels and matches them one by one against the host, each lookup made in
 * the folder that the levels found so far spell out. The levels are views into the caller's path,
 * so its text must outlive them.
 */
#include "base/dos_levels.h"

namespace tolvik {

std::vector<std::string_view> DosLevels(std::string_view path) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsDosSeparator(path[end])) ++end;
    if (end > start) levels.push_back(path.substr(start, end - start));
    // Steps over the separator; at the end of the path this makes start size + 1, which ends the
    // loop.
    start = end + 1;
  }
  return levels;
}

std::string JoinHostPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path += name;
  return path;
}

std::string JoinHostPath(std::string_view top, const std::vector<std::string>& parts) {
  std::string path(top);
  for (const std::string& part : parts) path = JoinHostPath(path, part);
  return path;
}

bool ResolveLevels(std::string_view top, std::vector<std::string>& parts, const std::vector<std::string_view>& levels,
                   DotLevels dots, DirectoryLookup& lookup) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string_view level = levels[i];
    if (level == "." || level == "..") {
      if (dots == DotLevels::ToHost) {
        parts.emplace_back(level);
      } else if (level == "..") {
        if (parts.empty()) return false;
        // This can also drop a level that the caller passed in.
        parts.pop_back();
      }
      continue;
    }
    std::optional<std::string> found = lookup.FindEntry(JoinHostPath(top, parts), level);
    if (!found) return false;
    parts.push_back(std::move(*found));
    // Only the last level may be a file: "A\B" needs A to be a directory, B not.
    if (dots == DotLevels::InPlace && i + 1 < levels.size() && !lookup.IsDirectory(JoinHostPath(top, parts)))
      return false;
  }
  return true;
}

}  // namespace tolvik
