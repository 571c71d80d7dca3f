#include "posix/write_path.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "hostfs/host_save.h"
#include "posix/call_result.h"
#include "posix/file_calls.h"

namespace tolvik::hostfs {

namespace {

// As many links as the kernel follows in one name.
constexpr int MaxLinks = 40;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

void PushParts(const std::string& path, std::deque<std::string>& parts) {
  std::deque<std::string> ahead;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") ahead.push_back(std::move(part));
    start = slash + 1;
  }
  parts.insert(parts.begin(), ahead.begin(), ahead.end());
}

std::string Join(const std::string& dir, const std::string& leaf) { return dir == "/" ? "/" + leaf : dir + "/" + leaf; }

std::string ParentOf(const std::string& dir) {
  const std::size_t slash = dir.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
}

// The folder a write to `path` ends in, held as an O_PATH descriptor, its
// absolute path, and the last name there: not a link when it was looked at,
// perhaps missing.
struct Place {
  Descriptor dir;
  std::string dirPath;
  std::string leaf;
};

int StartAt(const std::string& path, Place& place) {
  if (!path.empty() && path[0] == '/') {
    place.dirPath = "/";
    place.dir.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  } else {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return Errno();
    place.dirPath = cwd;
    place.dir.Reset(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  return place.dir.Get() < 0 ? Errno() : 0;
}

int Walk(const std::string& path, Place& place) {
  if (HoldsNul(path)) return EINVAL;
  if (const int err = StartAt(path, place)) return err;
  std::deque<std::string> parts;
  PushParts(path, parts);
  if (parts.empty()) return EISDIR;
  int links = 0;
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    const bool last = parts.empty();
    if (part == "..") {
      if (last) return EISDIR;
      const int up = ::openat(place.dir.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (up < 0) return Errno();
      place.dir.Reset(up);
      place.dirPath = ParentOf(place.dirPath);
      continue;
    }
    // The entry itself, never what it points to: its owner and its target
    // are read from this one descriptor, so nothing can change in between.
    Descriptor entry(::openat(place.dir.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.Get() < 0) {
      if (last && errno == ENOENT) {
        place.leaf = part;
        return 0;
      }
      return Errno();
    }
    struct stat st {};
    if (::fstat(entry.Get(), &st) != 0) return Errno();
    if (S_ISLNK(st.st_mode)) {
      if (!FollowsLinkOf(st.st_uid)) return EACCES;
      if (++links > MaxLinks) return ELOOP;
      char target[PATH_MAX];
      const ssize_t n = ::readlinkat(entry.Get(), "", target, sizeof target);
      if (n < 0) return Errno();
      if (n == 0 || static_cast<std::size_t>(n) >= sizeof target) return ENAMETOOLONG;
      const std::string to(target, static_cast<std::size_t>(n));
      if (to[0] == '/') {
        place.dirPath = "/";
        place.dir.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (place.dir.Get() < 0) return Errno();
      }
      PushParts(to, parts);
      if (parts.empty()) return EISDIR;  // a link to "/"
      continue;
    }
    if (last) {
      place.leaf = part;
      return 0;
    }
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    place.dir.Reset(entry.Release());
    place.dirPath = Join(place.dirPath, part);
  }
  return EISDIR;
}

}  // namespace

int KeepPlainFile(int& fd, int flags) {
  struct stat st {};
  int err = Calls().Fstat(fd, &st) != 0 ? Errno() : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
  // The flags it was opened with are its status flags but O_NONBLOCK: set
  // at once, without asking for them first.
  if (err == 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = Errno();
  if (err != 0) {
    Calls().Close(fd);
    fd = -1;
  }
  return err;
}

bool FollowsLinkOf(std::uint32_t owner) { return owner == EffectiveUser() || owner == 0; }

int OpenForWrite(const std::string& path, int flags, mode_t mode, int& fd, std::string* real) {
  fd = -1;
  // A name that turns into a link between the look and the open is looked at again.
  for (int attempt = 0; attempt <= MaxLinks; ++attempt) {
    Place place;
    if (const int err = Walk(path, place)) return err;
    struct stat st {};
    // A FIFO or a device is never opened: that may wait, or do something.
    if (::fstatat(place.dir.Get(), place.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISLNK(st.st_mode))
      return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    fd = Calls().Openat(place.dir.Get(), place.leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == ELOOP) continue;
      return Errno();
    }
    if (const int err = KeepPlainFile(fd, flags | O_NOFOLLOW)) return err;
    if (real) *real = Join(place.dirPath, place.leaf);
    return 0;
  }
  return ELOOP;
}

int MakeDirectoryForWrite(const std::string& path, mode_t mode) {
  Place place;
  if (const int err = Walk(path, place)) return err == EISDIR ? EEXIST : err;
  return ::mkdirat(place.dir.Get(), place.leaf.c_str(), mode) == 0 ? 0 : Errno();
}

int ResolveForWrite(const std::string& path, std::string& real) {
  Place place;
  if (const int err = Walk(path, place)) return err;
  real = Join(place.dirPath, place.leaf);
  return 0;
}

}  // namespace tolvik::hostfs
