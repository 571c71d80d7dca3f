#include "posix/name_lookup.h"

#include <vector>

#include "base/ascii.h"
#include "posix/host_files.h"

namespace tolvik {

std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name) {
  std::vector<std::string> names;
  if (hostfs::ListDirectory(dir.empty() ? "." : dir, names) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& entry : names) {
    if (entry == name) return entry;
    if (!found && EqualNoCase(entry, name)) found = entry;
  }
  return found;
}

bool HostLookup::IsDirectory(const std::string& path) {
  hostfs::FileInfo info;
  return hostfs::Stat(path, info) == 0 && info.IsDirectory;
}

}  // namespace tolvik
