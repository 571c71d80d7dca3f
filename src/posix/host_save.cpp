/*
 * Supplies the steps for writing a file with care: telling files apart, creating one under an
 * unused name, reserving space, setting owner and mode, syncing and locking. Most of them work on
 * a descriptor that the caller opened here and must close itself. Set the owner before the mode,
 * since a change of owner may clear the set-user-ID and set-group-ID bits. Sync a folder after a
 * name in it was created or renamed, as syncing the file alone need not make its name last.
 */
#include "hostfs/host_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

#include "hostfs/host_files.h"
#include "posix/call_result.h"
#include "posix/file_calls.h"
#include "posix/stat_status.h"
#include "posix/write_path.h"

namespace tolvik::hostfs {

int Identify(const std::string& path, FileStatus& status) { return Stat(path, status); }

int IdentifyEntry(const std::string& path, FileStatus& status) {
  if (HoldsNul(path)) return EINVAL;
  struct stat st {};
  // lstat describes a link itself, where Identify by path describes what the link leads to.
  if (::lstat(path.c_str(), &st) != 0) return Errno();
  status = StatusOf(st);
  return 0;
}

int Identify(int fd, FileStatus& status) {
  struct stat st {};
  if (Calls().Fstat(fd, &st) != 0) return Errno();
  status = StatusOf(st);
  return 0;
}

int ResolveForWriting(const std::string& path, std::string& real) { return ResolveForWrite(path, real); }

bool CanWriteDirectory(const std::string& dir) {
  if (HoldsNul(dir)) return false;
  // Making or renaming an entry needs both write and search permission on the folder. AT_EACCESS
  // asks for the effective user; plain access() would ask for the real one.
  return ::faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::uint32_t EffectiveUser() { return ::geteuid(); }

// The mask belongs to the whole process, so no other thread should create files during this call.
std::uint32_t CurrentUmask() {
  // The only way to read it is to set it; it is put back at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

int CreateNew(const std::string& path, int& fd) { return OpenForWrite(path, O_RDWR | O_CREAT | O_EXCL, 0600, fd); }

int OpenForWriting(const std::string& path, int& fd) { return OpenPlainFile(path, O_WRONLY, fd); }

int OpenEntry(const std::string& path, int& fd) {
  fd = -1;
  if (HoldsNul(path)) return EINVAL;
  // O_NOFOLLOW covers the last part of the path only: a link there fails with ELOOP, while links
  // in the folders before it are followed. O_NONBLOCK keeps a FIFO from waiting for a writer.
  fd = Calls().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  return fd < 0 ? Errno() : 0;
}

int Reserve(int fd, std::uint64_t length) {
  // fallocate refuses a length of 0 with EINVAL, though there is nothing to reserve.
  if (length == 0) return 0;
  // KEEP_SIZE sets blocks aside without changing the file's length. A kernel without the call and
  // a file system without support both come out as EOPNOTSUPP, so callers test one value.
  while (Calls().Fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) != 0)
    if (errno != EINTR) return errno == ENOSYS ? EOPNOTSUPP : Errno();
  return 0;
}

int Truncate(int fd, std::uint64_t length) { return ::ftruncate(fd, static_cast<off_t>(length)) != 0 ? Errno() : 0; }

int SetOwner(int fd, std::uint32_t owner, std::uint32_t group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0 ? Errno() : 0;
}

int SetMode(int fd, std::uint32_t mode) { return ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0 ? Errno() : 0; }

int SyncDirectory(const std::string& dir) {
  if (HoldsNul(dir)) return EINVAL;
  const int fd = Calls().Open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return Errno();
  // The errno value is taken before Close, which could overwrite it.
  const int err = Calls().Fsync(fd) != 0 ? Errno() : 0;
  Calls().Close(fd);
  // A file system that cannot sync a directory says nothing about the file.
  return err == EINVAL ? 0 : err;
}

int Lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return Errno();
  return 0;
}

// Gives EWOULDBLOCK at once when the lock is held through another open of the file.
int TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? Errno() : 0; }

std::string RandomTag(std::size_t length) {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 engine{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
  // Both ends are included, so with 62 letters the index runs from 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
  std::string tag;
  for (std::size_t i = 0; i < length; ++i) tag.push_back(Letters[pick(engine)]);
  return tag;
}

}  // namespace tolvik::hostfs
