#include "support/fault_injection.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace tolvik::testing {

namespace {

FileFaults* active = nullptr;

}  // namespace

// The table the seam calls while a FileFaults lives: each entry asks the
// live one first, then makes the call that was in place before it.
struct FileFaultHooks {
  static const hostfs::FileCalls& Next() { return active->saved_; }

  static int Open(const char* path, int flags, mode_t mode) {
    return active->Pass(FileCall::Open) ? Next().Open(path, flags, mode) : -1;
  }
  static int Close(int fd) { return active->Pass(FileCall::Close) ? Next().Close(fd) : -1; }
  static int Fsync(int fd) { return active->Pass(FileCall::Sync) ? Next().Fsync(fd) : -1; }
  static int Stat(const char* path, struct stat* st) {
    return active->Pass(FileCall::Stat) ? Next().Stat(path, st) : -1;
  }
  static int Fstat(int fd, struct stat* st) { return active->Pass(FileCall::Stat) ? Next().Fstat(fd, st) : -1; }
  static ssize_t Pread(int fd, void* buf, std::size_t n, off_t offset) {
    return active->Pass(FileCall::Read) ? Next().Pread(fd, buf, n, offset) : -1;
  }
  static ssize_t Pwrite(int fd, const void* buf, std::size_t n, off_t offset) {
    if (!active->Pass(FileCall::Write)) return -1;
    std::optional<std::size_t>& budget = active->writeBudget_;
    if (!budget) return Next().Pwrite(fd, buf, n, offset);
    if (*budget == 0 && n > 0) {
      errno = active->writeErr_;
      return -1;
    }
    const ssize_t put = Next().Pwrite(fd, buf, std::min(n, *budget), offset);
    if (put > 0) *budget -= static_cast<std::size_t>(put);
    return put;
  }
  static int Unlink(const char* path) { return active->Pass(FileCall::Unlink) ? Next().Unlink(path) : -1; }
  static int Rename(const char* from, const char* to) {
    return active->Pass(FileCall::Rename) ? Next().Rename(from, to) : -1;
  }
  static int Chmod(const char* path, mode_t mode) {
    return active->Pass(FileCall::Chmod) ? Next().Chmod(path, mode) : -1;
  }
};

FileFaults::FileFaults() : saved_(hostfs::Calls()), previous_(active) {
  active = this;
  hostfs::Calls() = hostfs::FileCalls{FileFaultHooks::Open,   FileFaultHooks::Close,  FileFaultHooks::Fsync,
                                      FileFaultHooks::Stat,   FileFaultHooks::Fstat,  FileFaultHooks::Pread,
                                      FileFaultHooks::Pwrite, FileFaultHooks::Unlink, FileFaultHooks::Rename,
                                      FileFaultHooks::Chmod};
}

FileFaults::~FileFaults() {
  hostfs::Calls() = saved_;
  active = previous_;
}

void FileFaults::FailAt(FileCall call, int k, int err) { planned_.push_back({call, Calls(call) + k, err}); }

void FileFaults::CrashAt(FileCall call, int k) { planned_.push_back({call, Calls(call) + k, 0}); }

void FileFaults::LimitWrites(std::size_t bytes, int err) {
  writeBudget_ = bytes;
  writeErr_ = err;
}

bool FileFaults::Pass(FileCall call) {
  const int n = ++counts_[Index(call)];
  for (const Planned& p : planned_) {
    if (p.Call != call || p.At != n) continue;
    if (p.Err == 0) {
      // Nothing after this point runs: no destructor, no buffer flushed.
      ::kill(::getpid(), SIGKILL);
      ::_exit(128 + SIGKILL);
    }
    errno = p.Err;
    return false;
  }
  return true;
}

}  // namespace tolvik::testing
