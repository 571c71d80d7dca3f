#include "hostfs/name_lookup.h"

#include <vector>

#include "base/ascii.h"
#include "base/dos_levels.h"
#include "hostfs/host_files.h"

namespace tolvik {

std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name) {
  // The usual spellings first, which spares reading a long directory such
  // as /usr/bin for each command.
  const bool oneLevel = name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
  if (!name.empty() && name != "." && name != ".." && oneLevel) {
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hostfs::FileStatus status;
    for (const std::string& spelling : {std::string(name), lower})
      if (hostfs::Stat(JoinHostPath(dir.empty() ? "." : dir, spelling), status) == 0) return spelling;
  }
  std::vector<std::string> names;
  if (hostfs::ListDirectory(dir.empty() ? "." : dir, names) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& entry : names) {
    if (entry == name) return entry;
    // Of several spellings, the same one whatever order the folder lists them in.
    if (EqualNoCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

bool HostLookup::IsDirectory(const std::string& path) {
  hostfs::FileStatus status;
  return hostfs::Stat(path, status) == 0 && status.IsDirectory;
}

}  // namespace tolvik
