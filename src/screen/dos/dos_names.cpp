/*
 * Turns DOS file names into host paths and opens files through them. Splitting finds the directory
 * parts on the host without regard to case, resolving looks up the last part the same way, and
 * opening builds on both; a name that fails early carries its DOS error code back in Result. An
 * empty Dir stands for the current directory.
 */
#include "screen/dos/dos_names.h"

#include <vector>

#include "base/ascii.h"
#include "screen/dos/dos_errors.h"
#include "screen/dos/dos_files.h"
#include "posix/name_lookup.h"

namespace tolvik::dos {

namespace {

std::string Join(const std::string& dir, std::string_view leaf) {
  if (dir.empty()) return std::string(leaf);
  if (dir.back() == '/') return dir + std::string(leaf);
  return dir + "/" + std::string(leaf);
}

// Gives one part more than there are separators: "\menus\a.dat" becomes "", "menus" and "a.dat",
// and an empty path one empty part, so back() is valid.
std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts(1);
  for (char c : path) {
    if (c == '/' || c == '\\') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

}  // namespace

std::string HostName::Path() const { return Join(Dir, Leaf); }

HostName SplitDosName(std::string_view name) {
  HostName host;
  if (name.size() >= 2 && name[1] == ':') {
    if (UpperAscii(name[0]) != 'C') {  // the host is the only drive
      host.Result = PathNotFound;
      return host;
    }
    name.remove_prefix(2);
  }
  std::vector<std::string> parts = Parts(name);
  // Kept as typed, since the file may not exist yet; a trailing separator leaves it empty.
  host.Leaf = parts.back();
  parts.pop_back();
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
    host.Dir = "/";
    parts.erase(parts.begin());  // the empty part before the leading separator
  }
  for (const std::string& part : parts) {
    if (part.empty()) continue;  // doubled separators
    const std::optional<std::string> found =
        (part == "." || part == "..") ? std::optional<std::string>(part) : FindNameNoCase(host.Dir, part);
    if (!found) {
      host.Result = PathNotFound;
      return host;
    }
    host.Dir = Join(host.Dir, *found);
  }
  // "." and ".." skipped the lookup and a found name may be a plain file, so the finished
  // directory is checked here.
  if (!host.Dir.empty()) {
    hostfs::FileInfo info;
    if (hostfs::Stat(host.Dir, info) != 0 || !info.IsDirectory) host.Result = PathNotFound;
  }
  return host;
}

HostName ResolveDosName(std::string_view name) {
  HostName host = SplitDosName(name);
  if (host.Result != Ok || host.Leaf.empty()) return host;
  if (std::optional<std::string> found = FindNameNoCase(host.Dir, host.Leaf)) {
    // The host's spelling replaces the typed one, so creating "MENU.DAT" reuses an existing
    // "menu.dat".
    host.Leaf = *found;
    host.Exists = true;
  }
  return host;
}

std::uint8_t AttributesOf(std::string_view leaf, const hostfs::FileInfo& info) {
  std::uint8_t attr = 0;
  if (!info.Writable) attr |= ReadOnlyAttr;
  if (!leaf.empty() && leaf.front() == '.') attr |= HiddenAttr;
  if (info.IsDirectory) attr |= DirectoryAttr;
  if (info.IsRegular) attr |= ArchiveAttr;
  return attr;
}

std::uint16_t OpenDosFile(std::string_view name, bool create, int& fd) {
  // The early returns leave -1, which the file classes take as closed.
  fd = -1;
  const HostName host = ResolveDosName(name);
  if (host.Result != Ok) return host.Result;
  if (host.Exists) {
    // Root may write anywhere; DOS refuses a read-only file to everyone.
    hostfs::FileInfo info;
    if (hostfs::Stat(host.Path(), info) == 0 && (info.IsDirectory || !info.Writable)) return AccessDenied;
  } else if (!create) {
    return FileNotFound;
  }
  const int err = create ? hostfs::Create(host.Path(), fd) : hostfs::OpenReadWrite(host.Path(), fd);
  return DosErrorOf(err, IoKind::Open);
}

}  // namespace tolvik::dos
