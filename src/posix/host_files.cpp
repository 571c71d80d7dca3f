/*
 * Wraps the system's file and folder calls behind functions that mostly return 0 or an errno value
 * and hand results back through reference parameters. The openers all lead to OpenPlainFile; the
 * descriptor it gives then serves Length, ReadAt, WriteAt and Sync, and the caller ends its life
 * with Close. Functions that take a path check it for a NUL first, because c_str() would silently
 * cut the name there and act on another file. Reading and writing name their offset, so they
 * neither use nor move the descriptor's file position.
 */
#include "hostfs/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "posix/call_result.h"
#include "posix/file_calls.h"
#include "posix/stat_status.h"
#include "posix/write_path.h"

namespace tolvik::hostfs {

int Stat(const std::string& path, FileStatus& status) {
  if (HoldsNul(path)) return EINVAL;
  struct stat st {};
  if (Calls().Stat(path.c_str(), &st) != 0) return Errno();
  status = StatusOf(st);
  return 0;
}

int OpenPlainFile(const std::string& path, int flags, int& fd) {
  fd = -1;
  if (HoldsNul(path)) return EINVAL;
  // A write follows only the links of this user or of root.
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0) return OpenForWrite(path, flags, 0666, fd);
  // A FIFO or a device is never opened where it can be seen first: opening
  // one may wait for a writer, a carrier or a tape, or do something.
  struct stat st {};
  // Stat follows links, so a link to a regular file passes. An error other than the two below
  // falls through, and the open then gives its own errno.
  if (Calls().Stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
  } else if (errno == ENOENT || errno == ENOTDIR) {
    return Errno();  // nothing there to open, as the open would say (a search of many places asks often)
  }
  // Without waiting, for what a name may become between the look and the open.
  fd = Calls().Open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return Errno();
  return KeepPlainFile(fd, flags);
}

int OpenReadWrite(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDWR, fd); }

int OpenReadOnly(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDONLY, fd); }

// O_TRUNC empties a file that is already there; a new one gets 0666 less the umask.
int Create(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDWR | O_CREAT | O_TRUNC, fd); }

int Close(int fd) { return Calls().Close(fd) != 0 ? Errno() : 0; }

int Sync(int fd) { return Calls().Fsync(fd) != 0 ? Errno() : 0; }

int Length(int fd, std::uint64_t& bytes) {
  struct stat st {};
  if (Calls().Fstat(fd, &st) != 0) return Errno();
  bytes = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

// A short count is no error: with n = 100 and 60 bytes left, the first pread gives 60, the next 0,
// and the result is 0 with `got` = 60. Callers must compare `got` with n.
int ReadAt(int fd, std::uint64_t offset, void* buf, std::size_t n, std::size_t& got) {
  got = 0;
  auto* out = static_cast<char*>(buf);
  while (got < n) {
    const ssize_t r = Calls().Pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
    // `got` has not moved, so the retry asks for the same bytes again.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Errno();
    if (r == 0) break;  // end of file
    got += static_cast<std::size_t>(r);
  }
  return 0;
}

int WriteAt(int fd, std::uint64_t offset, const void* buf, std::size_t n, std::size_t& put) {
  put = 0;
  const auto* in = static_cast<const char*>(buf);
  while (put < n) {
    const ssize_t w = Calls().Pwrite(fd, in + put, n - put, static_cast<off_t>(offset + put));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return Errno();
    // Going on after a write of nothing could loop forever, so it counts as a full disk. `put`
    // still tells how much was written before.
    if (w == 0) return ENOSPC;
    put += static_cast<std::size_t>(w);
  }
  return 0;
}

int Unlink(const std::string& path) {
  if (HoldsNul(path)) return EINVAL;
  return Calls().Unlink(path.c_str()) != 0 ? Errno() : 0;
}

int Rename(const std::string& from, const std::string& to) {
  if (HoldsNul(from) || HoldsNul(to)) return EINVAL;
  return Calls().Rename(from.c_str(), to.c_str()) != 0 ? Errno() : 0;
}

int SetPermissions(const std::string& path, std::uint32_t permissions) {
  if (HoldsNul(path)) return EINVAL;
  // The mask drops the set-user-ID, set-group-ID and sticky bits: 04755 becomes 0755.
  return Calls().Chmod(path.c_str(), static_cast<mode_t>(permissions & 0777)) != 0 ? Errno() : 0;
}

int CurrentDir(std::string& path) {
  // With a null buffer getcwd allocates one as long as the path needs, hence std::free as the
  // deleter.
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  if (!cwd) return Errno();
  path = cwd.get();
  return 0;
}

int ChangeDir(const std::string& path) {
  if (HoldsNul(path)) return EINVAL;
  return ::chdir(path.c_str()) == 0 ? 0 : Errno();
}

int MakeDirectory(const std::string& path, std::uint32_t mode) {
  if (HoldsNul(path)) return EINVAL;
  return MakeDirectoryForWrite(path, static_cast<mode_t>(mode & 07777));
}

std::optional<std::string> DriveRoot(char letter) {
  // The whole host tree is drive C; other letters have no root.
  if (letter == 'C' || letter == 'c') return "/";
  return std::nullopt;
}

int ListDirectory(const std::string& dir, std::vector<std::string>& names) {
  // Cleared before anything can fail, so names of an earlier call do not survive an error.
  names.clear();
  if (HoldsNul(dir)) return EINVAL;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
  if (!d) return Errno();
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return 0;
}

}  // namespace tolvik::hostfs
