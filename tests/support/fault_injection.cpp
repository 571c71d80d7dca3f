/*
 * Swaps the seam's table of file calls for one whose entries consult a FileFaults before going on
 * to the saved calls. An entry first goes through Pass, which counts the call and may fail it or
 * kill the process; writes and reservations must then also fit the byte budget, if one is set. The
 * entries are static functions without an object of their own, so they reach the counts, plans and
 * budget through the active pointer, which must be set while the table is in place.
 */
#include "support/fault_injection.h"

#include <signal.h>
#include <sys/stat.h>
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
  static int Openat(int dir, const char* name, int flags, mode_t mode) {
    return active->Pass(FileCall::Open) ? Next().Openat(dir, name, flags, mode) : -1;
  }
  static int Fsync(int fd) { return active->Pass(FileCall::Sync) ? Next().Fsync(fd) : -1; }
  static int Stat(const char* path, struct stat* st) {
    return active->Pass(FileCall::Stat) ? Next().Stat(path, st) : -1;
  }
  static int Fstat(int fd, struct stat* st) { return active->Pass(FileCall::Stat) ? Next().Fstat(fd, st) : -1; }
  static ssize_t Pread(int fd, void* buf, std::size_t n, off_t offset) {
    return active->Pass(FileCall::Read) ? Next().Pread(fd, buf, n, offset) : -1;
  }
  // Only growth is charged to the budget. With a file of 10 bytes, offset 8, n 5 and a budget of
  // 2, free is 2, so 4 bytes are passed on; if all 4 are written, 2 count as growth, the budget
  // drops to 0 and the caller sees a short write. The next write at offset 12 fails with
  // writeErr_, while an overwrite inside the file still works.
  static ssize_t Pwrite(int fd, const void* buf, std::size_t n, off_t offset) {
    if (!active->Pass(FileCall::Write)) return -1;
    std::optional<std::size_t>& budget = active->writeBudget_;
    if (!budget) return Next().Pwrite(fd, buf, n, offset);
    // Bytes up to the end of the file, or of what was reserved, take no room.
    const std::size_t free = RoomAt(fd, offset);
    if (*budget == 0 && n > free) {
      errno = active->writeErr_;
      return -1;
    }
    const ssize_t put = Next().Pwrite(fd, buf, std::min(n, free + *budget), offset);
    const std::size_t grown =
        put > 0 && static_cast<std::size_t>(put) > free ? static_cast<std::size_t>(put) - free : 0;
    *budget -= std::min(*budget, grown);
    return put;
  }
  // Charges only the part beyond the room already there: for a file of 100 bytes, reserving 150
  // from offset 0 needs 50. A budget of 30 refuses it untouched; a budget of 60 leaves 10, and
  // later writes up to byte 150 are free.
  static int Fallocate(int fd, int mode, off_t offset, off_t length) {
    if (!active->Pass(FileCall::Reserve)) return -1;
    std::optional<std::size_t>& budget = active->writeBudget_;
    if (!budget) return Next().Fallocate(fd, mode, offset, length);
    const std::size_t free = RoomAt(fd, offset);
    const std::size_t need = static_cast<std::size_t>(length) > free ? static_cast<std::size_t>(length) - free : 0;
    if (need > *budget) {
      errno = active->writeErr_;
      return -1;
    }
    const int result = Next().Fallocate(fd, mode, offset, length);
    if (result == 0) {
      *budget -= need;
      // The furthest end is kept, so a smaller reservation made later does not shrink the room.
      active->reserved_[fd] = std::max(active->reserved_[fd], static_cast<std::uint64_t>(offset + length));
    }
    return result;
  }
  // The bytes from `offset` on that a write may fill without taking room.
  static std::size_t RoomAt(int fd, off_t offset) {
    struct stat st {};
    // Asking through Next() keeps this look at the size out of the Stat count, so it cannot set
    // off a planned failure. If it fails, the length is taken as 0.
    std::uint64_t end = Next().Fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (auto it = active->reserved_.find(fd); it != active->reserved_.end()) end = std::max(end, it->second);
    return end > static_cast<std::uint64_t>(offset) ? static_cast<std::size_t>(end - static_cast<std::uint64_t>(offset))
                                                    : 0;
  }
  static int Unlink(const char* path) { return active->Pass(FileCall::Unlink) ? Next().Unlink(path) : -1; }
  static int Rename(const char* from, const char* to) {
    return active->Pass(FileCall::Rename) ? Next().Rename(from, to) : -1;
  }
  static int Chmod(const char* path, mode_t mode) {
    return active->Pass(FileCall::Chmod) ? Next().Chmod(path, mode) : -1;
  }
  static int Close(int fd) {
    if (!active->Pass(FileCall::Close)) return -1;
    // The system hands descriptor numbers out again, so a reservation left here would give free
    // room to the next file opened under that number.
    active->reserved_.erase(fd);
    return Next().Close(fd);
  }
};

FileFaults::FileFaults() : saved_(hostfs::Calls()), previous_(active) {
  active = this;
  // The table is filled by position, so the order must match the fields of FileCalls. Close and
  // Fsync have the same signature, and swapping them would still compile.
  hostfs::Calls() = hostfs::FileCalls{FileFaultHooks::Open,   FileFaultHooks::Openat, FileFaultHooks::Close,
                                      FileFaultHooks::Fsync,  FileFaultHooks::Stat,   FileFaultHooks::Fstat,
                                      FileFaultHooks::Pread,  FileFaultHooks::Pwrite, FileFaultHooks::Unlink,
                                      FileFaultHooks::Rename, FileFaultHooks::Chmod,  FileFaultHooks::Fallocate};
}

FileFaults::~FileFaults() {
  hostfs::Calls() = saved_;
  active = previous_;
}

// Stores an absolute call number: after 4 calls, k = 1 plans the fifth. err must not be 0, because
// Pass takes 0 as a crash.
void FileFaults::FailAt(FileCall call, int k, int err) { planned_.push_back({call, Calls(call) + k, err}); }

void FileFaults::CrashAt(FileCall call, int k) { planned_.push_back({call, Calls(call) + k, 0}); }

void FileFaults::LimitWrites(std::size_t bytes, int err) {
  writeBudget_ = bytes;
  writeErr_ = err;
}

// Calls that are made to fail are counted too. The count only rises, so a plan fires at most once
// and can stay in the list; if two plans name the same call, the one added first decides.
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
