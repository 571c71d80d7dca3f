#include "dos/file_save.h"

#include <cerrno>
#include <string>
#include <vector>

#include "base/dos_levels.h"
#include "dos/dos_errors.h"
#include "dos/dos_files.h"
#include "dos/dos_names.h"
#include "hostfs/host_files.h"
#include "hostfs/host_save.h"

namespace tolvik::dos {

namespace {

constexpr std::size_t TagLength = 6;
constexpr int CreateAttempts = 16;

std::string SaveNamePrefix(std::string_view leaf) { return ".[" + std::string(leaf) + "]"; }

bool IsTagCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

struct Target {
  std::string Dir;   // the directory of the file the name reaches
  std::string Leaf;  // its own name there
  std::string Path;
  bool Exists = false;
  hostfs::FileStatus Id;
};

std::string DirectoryOf(const std::string& path, std::string& leaf) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    leaf = path;
    return "";
  }
  leaf = path.substr(slash + 1);
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes the descriptor and removes the new file unless it took the old one's place.
class NewFile {
 public:
  ~NewFile() {
    if (fd >= 0) hostfs::Close(fd);
    if (!path.empty() && !placed) hostfs::Unlink(path);
  }
  std::string path;
  int fd = -1;
  bool placed = false;
};

// Removes what a killed save of this file left, where it can prove it.
void RemoveLeftovers(const Target& target, std::uint16_t recordSize) {
  std::vector<std::string> names;
  if (hostfs::ListDirectory(target.Dir, names) != 0) return;
  for (const std::string& name : names) {
    if (!IsSaveNameOf(name, target.Leaf)) continue;
    const std::string path = JoinHostPath(target.Dir, name);
    int fd = -1;
    if (hostfs::OpenEntry(path, fd) != 0) continue;
    hostfs::FileStatus id;
    hostfs::FileStatus entry;
    // The same file still under the name, ours alone, whole records, and no
    // save that is still running holds it.
    const bool ours = hostfs::Identify(fd, id) == 0 && hostfs::IdentifyEntry(path, entry) == 0 && id.IsRegular &&
                      !entry.IsLink && entry.Size == id.Size && id.Links == 1 && id.Owner == hostfs::EffectiveUser() &&
                      id.Size % recordSize == 0 && hostfs::TryLock(fd) == 0;
    if (ours) hostfs::Unlink(path);
    hostfs::Close(fd);
  }
}

std::uint16_t WriteAll(int fd, std::string_view bytes, std::uint64_t offset = 0) {
  std::size_t put = 0;
  if (const int err = hostfs::WriteAt(fd, offset, bytes.data(), bytes.size(), put))
    return DosErrorOf(err, IoKind::Write);
  return put < bytes.size() ? std::uint16_t{DiskWrite} : std::uint16_t{Ok};
}

// Room for a longer file before its first byte changes, so that a full disk
// leaves it as it was. Where the file system cannot reserve, the part past
// the old end is written first and taken back when it does not fit; `tail`
// says it was.
std::uint16_t MakeRoom(int fd, std::uint64_t old, std::string_view bytes, bool& tail) {
  tail = false;
  if (bytes.size() <= old) return Ok;
  const int err = hostfs::Reserve(fd, bytes.size());
  if (err != EOPNOTSUPP) return DosErrorOf(err, IoKind::Write);
  const std::uint16_t result = WriteAll(fd, bytes.substr(old), old);
  if (result != Ok) {
    hostfs::Truncate(fd, old);
    return result;
  }
  tail = true;
  return Ok;
}

std::uint16_t RewriteInPlace(const Target& target, std::string_view bytes) {
  int fd = -1;
  if (const int err = hostfs::OpenForWriting(target.Path, fd)) return DosErrorOf(err, IoKind::Open);
  std::uint64_t old = 0;
  bool tail = false;
  std::uint16_t result = DosErrorOf(hostfs::Length(fd, old), IoKind::Write);
  if (result == Ok) result = MakeRoom(fd, old, bytes, tail);
  if (result == Ok) result = WriteAll(fd, tail ? bytes.substr(0, old) : bytes);
  if (result == Ok && old > bytes.size()) {
    if (const int err = hostfs::Truncate(fd, bytes.size())) result = DosErrorOf(err, IoKind::Write);
  }
  const int syncErr = result == Ok ? hostfs::Sync(fd) : 0;
  const int closeErr = hostfs::Close(fd);
  return result != Ok ? result : CloseResult(syncErr, closeErr);
}

// The new file, locked while this save lives; EEXIST only when every name tried was taken.
int CreateNewFile(const Target& target, NewFile& file) {
  int err = EEXIST;
  for (int attempt = 0; attempt < CreateAttempts && err == EEXIST; ++attempt) {
    const std::string path = JoinHostPath(target.Dir, SaveNamePrefix(target.Leaf) + hostfs::RandomTag(TagLength));
    err = hostfs::CreateNew(path, file.fd);
    if (err == 0) file.path = path;
  }
  if (err == 0) err = hostfs::Lock(file.fd);
  return err;
}

enum class Route { Replaced, InPlace };

// Fills the new file and puts it in the old one's place. InPlace, before
// anything changed, when the new file cannot have the old one's owner.
std::uint16_t Replace(const Target& target, std::string_view bytes, std::uint16_t recordSize, Route& route) {
  route = Route::Replaced;
  RemoveLeftovers(target, recordSize);
  NewFile file;
  if (const int err = CreateNewFile(target, file)) return DosErrorOf(err, IoKind::Open);
  if (target.Exists) {
    hostfs::FileStatus mine;
    if (const int err = hostfs::Identify(file.fd, mine)) return DosErrorOf(err, IoKind::Open);
    if ((mine.Owner != target.Id.Owner || mine.Group != target.Id.Group) &&
        hostfs::SetOwner(file.fd, target.Id.Owner, target.Id.Group) != 0) {
      route = Route::InPlace;
      return Ok;
    }
    // After the owner: a change of owner clears the setuid and setgid bits.
    if (const int err = hostfs::SetMode(file.fd, target.Id.Mode)) return DosErrorOf(err, IoKind::Open);
  } else {
    // A new file gets what the process would give it (0666 under the umask).
    const std::uint32_t mask = hostfs::CurrentUmask();
    if (const int err = hostfs::SetMode(file.fd, 0666 & ~mask)) return DosErrorOf(err, IoKind::Open);
  }
  if (const std::uint16_t result = WriteAll(file.fd, bytes)) return result;
  if (const std::uint16_t result = CloseResult(hostfs::Sync(file.fd), 0)) return result;
  if (const int err = hostfs::Rename(file.path, target.Path)) return DosErrorOf(err, IoKind::Open);
  file.placed = true;
  if (const int err = hostfs::SyncDirectory(target.Dir)) return DosErrorOf(err, IoKind::Write);
  return Ok;
}

}  // namespace

bool IsSaveNameOf(std::string_view candidate, std::string_view leaf) {
  const std::string prefix = SaveNamePrefix(leaf);
  if (candidate.size() != prefix.size() + TagLength || candidate.substr(0, prefix.size()) != prefix) return false;
  for (char c : candidate.substr(prefix.size()))
    if (!IsTagCharacter(c)) return false;
  return true;
}

std::uint16_t SaveWholeFile(std::string_view name, std::string_view bytes, std::uint16_t recordSize) {
  const HostName host = ResolveDosName(name.substr(0, MaxNameLength));
  if (host.Result != Ok) return host.Result;
  if (host.Leaf.empty()) return AccessDenied;
  Target target;
  target.Path = host.Path();
  if (host.Exists) {
    hostfs::FileStatus status;
    if (hostfs::Stat(target.Path, status) == 0) {
      // DOS refuses a read-only file to everyone.
      if (status.IsDirectory || !status.Writable()) return AccessDenied;
      if (const int err = hostfs::ResolveForWriting(target.Path, target.Path)) return DosErrorOf(err, IoKind::Open);
      if (const int err = hostfs::Identify(target.Path, target.Id)) return DosErrorOf(err, IoKind::Open);
      if (!target.Id.IsRegular) return AccessDenied;
      target.Exists = true;
    } else {
      // A link to a file that is not there: the file is made where it points.
      target.Exists = false;
      int fd = -1;
      if (const int err = hostfs::Create(target.Path, fd)) return DosErrorOf(err, IoKind::Open);
      hostfs::Close(fd);
      if (const int err = hostfs::ResolveForWriting(target.Path, target.Path)) return DosErrorOf(err, IoKind::Open);
      if (const int err = hostfs::Identify(target.Path, target.Id)) return DosErrorOf(err, IoKind::Open);
      target.Exists = true;
    }
  }
  target.Dir = DirectoryOf(target.Path, target.Leaf);

  const bool inPlace = target.Exists && (target.Id.Links > 1 || !hostfs::CanWriteDirectory(target.Dir));
  if (inPlace) return RewriteInPlace(target, bytes);
  Route route = Route::Replaced;
  const std::uint16_t result = Replace(target, bytes, recordSize == 0 ? 1 : recordSize, route);
  return route == Route::InPlace ? RewriteInPlace(target, bytes) : result;
}

}  // namespace tolvik::dos
