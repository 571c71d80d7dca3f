// Names on Windows ignore case already: an entry is found by its name as
// given, and comes back as the folder spells it.

#include "hostfs/name_lookup.h"

#include <windows.h>

#include "base/dos_levels.h"
#include "hostfs/host_files.h"
#include "win32/wide_text.h"

namespace tolvik {

std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name) {
  // One level, and no pattern: FindFirstFileW would take "*" and "?" as one.
  if (name.empty() || name.find_first_of(std::string_view("/\\*?\0", 5)) != std::string_view::npos) return std::nullopt;
  const std::string path = JoinHostPath(dir.empty() ? "." : dir, name);
  hostfs::FileStatus status;
  if (hostfs::Stat(path, status) != 0) return std::nullopt;
  if (name == "." || name == "..") return std::string(name);
  const std::optional<std::wstring> wide = hostfs::WideOf(path);
  if (!wide) return std::nullopt;
  WIN32_FIND_DATAW entry{};
  const HANDLE find = ::FindFirstFileW(wide->c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return std::string(name);
  ::FindClose(find);
  return hostfs::Utf8Of(entry.cFileName);
}

bool HostLookup::IsDirectory(const std::string& path) {
  hostfs::FileStatus status;
  return hostfs::Stat(path, status) == 0 && status.IsDirectory;
}

}  // namespace tolvik
