#include "dos/dos_names.h"

#include <vector>

#include "base/ascii.h"
#include "base/dos_levels.h"
#include "dos/dos_errors.h"
#include "dos/dos_files.h"
#include "hostfs/name_lookup.h"

namespace tolvik::dos {

std::string HostName::Path() const { return JoinHostPath(Dir, Leaf); }

HostName SplitDosName(std::string_view name) {
  HostName host;
  std::string root = "/";  // of the current drive
  if (NamesDrive(name)) {
    const std::optional<std::string> drive = hostfs::DriveRoot(UpperAscii(name[0]));
    if (!drive) {
      host.Result = PathNotFound;
      return host;
    }
    root = *drive;
    name.remove_prefix(2);
  }
  const std::size_t cut = name.find_last_of("\\/");
  host.Leaf = cut == std::string_view::npos ? name : name.substr(cut + 1);
  const std::string_view dirPart = cut == std::string_view::npos ? std::string_view() : name.substr(0, cut);
  // A name after a drive but not from its root starts in the current directory.
  const std::string top = StartsAtRoot(name) ? root : "";
  std::vector<std::string> parts;
  HostLookup lookup;
  // The host itself resolves "." and "..": the root is its own parent.
  const bool found = ResolveLevels(top, parts, DosLevels(dirPart), DotLevels::ToHost, lookup);
  host.Dir = JoinHostPath(top, parts);
  if (!found) {
    host.Result = PathNotFound;
    return host;
  }
  if (!host.Dir.empty() && !lookup.IsDirectory(host.Dir)) host.Result = PathNotFound;
  return host;
}

HostName ResolveDosName(std::string_view name) {
  HostName host = SplitDosName(name);
  if (host.Result != Ok || host.Leaf.empty()) return host;
  if (std::optional<std::string> found = FindNameNoCase(host.Dir, host.Leaf)) {
    host.Leaf = *found;
    host.Exists = true;
  }
  return host;
}

std::uint8_t AttributesOf(std::string_view leaf, const hostfs::FileStatus& status) {
  std::uint8_t attr = 0;
  if (!status.Writable()) attr |= ReadOnlyAttr;
  if (!leaf.empty() && leaf.front() == '.') attr |= HiddenAttr;
  if (status.IsDirectory) attr |= DirectoryAttr;
  if (status.IsRegular) attr |= ArchiveAttr;
  return attr;
}

namespace {

std::uint16_t OpenResolved(const HostName& host, bool create, Access access, int& fd) {
  const bool readOnly = !create && access == Access::ReadOnly;
  if (host.Result != Ok) return host.Result;
  if (create && host.Leaf.empty()) return AccessDenied;  // as a save or a rename under no file name
  if (host.Exists) {
    // Root may write anywhere; DOS refuses a read-only file to everyone who would write it.
    hostfs::FileStatus status;
    if (hostfs::Stat(host.Path(), status) == 0 && (status.IsDirectory || (!status.Writable() && !readOnly)))
      return AccessDenied;
  } else if (!create) {
    return FileNotFound;
  }
  // Each open takes a plain file alone, checked again on the descriptor: what
  // the name stands for now may differ from what it was when looked up.
  const int err = readOnly ? hostfs::OpenReadOnly(host.Path(), fd)
                  : create ? hostfs::Create(host.Path(), fd)
                           : hostfs::OpenReadWrite(host.Path(), fd);
  return DosErrorOf(err, IoKind::Open);
}

}  // namespace

std::uint16_t OpenDosFile(std::string_view name, bool create, Access access, int& fd) {
  fd = -1;
  return OpenResolved(ResolveDosName(name), create, access, fd);
}

std::uint16_t OpenDosFileIn(const std::string& hostFolder, std::string_view leaf, bool create, Access access, int& fd) {
  fd = -1;
  HostName host;
  host.Dir = hostFolder;
  host.Leaf = std::string(leaf);
  if (leaf.empty() || leaf.find_first_of("\\/") != std::string_view::npos) {
    host.Result = AccessDenied;
  } else if (!HostLookup().IsDirectory(hostFolder)) {
    host.Result = PathNotFound;
  } else if (std::optional<std::string> found = FindNameNoCase(hostFolder, leaf)) {
    host.Leaf = *found;
    host.Exists = true;
  }
  return OpenResolved(host, create, access, fd);
}

}  // namespace tolvik::dos
