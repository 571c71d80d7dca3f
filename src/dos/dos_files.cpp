#include "dos/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "base/host_path.h"
#include "base/program_halt.h"
#include "base/wildcard.h"
#include "dos/dos_errors.h"
#include "dos/dos_names.h"
#include "hostfs/host_files.h"

namespace tolvik::dos {

namespace {

// DOS finds plain files always, hidden files and directories only when asked.
bool Wanted(std::uint8_t entryAttr, std::uint8_t searchAttr) {
  if ((entryAttr & HiddenAttr) && !(searchAttr & HiddenAttr)) return false;
  if ((entryAttr & DirectoryAttr) && !(searchAttr & DirectoryAttr)) return false;
  return true;
}

}  // namespace

void Check(std::uint16_t result) {
  if (result != Ok) RunError(result);
}

std::string CurrentDirectory() {
  std::string path;
  if (hostfs::CurrentDir(path) != 0) RunError(PathNotFound);  // the directory was removed under us
  return DosPathOf(path);
}

std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attr) {
  std::string found;
  return FindFirst(pattern, attr, found);
}

std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attr, std::string& found) {
  const HostName host = SplitDosName(pattern.substr(0, MaxNameLength));
  if (host.Result != Ok) return host.Result;
  std::vector<std::string> names;
  if (const int err = hostfs::ListDirectory(host.Dir, names)) {
    return err == ENOENT || err == ENOTDIR ? std::uint16_t{PathNotFound} : DosErrorOf(err, IoKind::Open);
  }
  std::sort(names.begin(), names.end());  // the same answer on every run
  for (const std::string& name : names) {
    if (!WildcardMatch(host.Leaf, name)) continue;
    hostfs::FileStatus status;
    if (hostfs::Stat(HostName{Ok, host.Dir, name, true}.Path(), status) != 0) continue;  // a dangling link
    if (!status.IsRegular && !status.IsDirectory) continue;                              // devices, sockets, pipes
    if (!Wanted(AttributesOf(name, status), attr)) continue;
    found = name;
    return Ok;
  }
  return NoMoreFiles;
}

std::uint16_t GetAttributes(std::string_view name, std::uint8_t& attr) {
  attr = 0;
  const HostName host = ResolveDosName(name.substr(0, MaxNameLength));
  if (host.Result != Ok) return host.Result;
  if (!host.Exists) return FileNotFound;
  hostfs::FileStatus status;
  if (const int err = hostfs::Stat(host.Path(), status)) return DosErrorOf(err, IoKind::Open);
  attr = AttributesOf(host.Leaf, status);
  return Ok;
}

std::uint16_t EraseFile(std::string_view name) {
  const HostName host = ResolveDosName(name.substr(0, MaxNameLength));
  if (host.Result != Ok) return host.Result;
  if (!host.Exists) return FileNotFound;
  hostfs::FileStatus status;
  if (const int err = hostfs::Stat(host.Path(), status)) return DosErrorOf(err, IoKind::Open);
  if (status.IsDirectory || !status.Writable()) return AccessDenied;  // DOS keeps a read-only file
  return DosErrorOf(hostfs::Unlink(host.Path()), IoKind::Open);
}

std::uint16_t RenameFile(std::string_view from, std::string_view to) {
  const HostName source = ResolveDosName(from.substr(0, MaxNameLength));
  if (source.Result != Ok) return source.Result;
  if (!source.Exists) return FileNotFound;
  const HostName target = ResolveDosName(to.substr(0, MaxNameLength));
  if (target.Result != Ok) return target.Result;
  if (target.Leaf.empty()) return AccessDenied;
  if (target.Exists) {
    // An existing target is replaced under its own spelling, so that no two
    // names differing only in case are left behind; a read-only one stays.
    hostfs::FileStatus status;
    if (const int err = hostfs::Stat(target.Path(), status)) return DosErrorOf(err, IoKind::Open);
    if (status.IsDirectory || !status.Writable()) return AccessDenied;
    // The replacement keeps who may read and write the file, as rewriting it
    // in place would; where that cannot be done the new file keeps its own.
    hostfs::SetPermissions(source.Path(), status.Permissions());
  }
  return DosErrorOf(hostfs::Rename(source.Path(), target.Path()), IoKind::Open);
}

}  // namespace tolvik::dos
