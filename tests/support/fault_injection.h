#pragma once
// Test support: failures of the host file seam, made at errno level on its
// raw calls, so that a test can only show what the host really gives. While
// a FileFaults lives, every raw call of the seam passes through it: it counts
// them, makes a chosen one fail, or ends the process there as a crash would.
// The one that lives last has the say; the previous one comes back after it.

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#ifdef _WIN32
#include "win32/win_calls.h"  // the Win32 calls, failed with the Windows code of the errno (fault_injection_win32.cpp)
#else
#include "posix/file_calls.h"
#endif

namespace tolvik::testing {

// Open counts open and openat; Reserve is fallocate (on Windows the
// allocation set by handle, FileAllocationInfo).
enum class FileCall { Open, Close, Sync, Stat, Read, Write, Unlink, Rename, Chmod, Reserve, Count };

class FileFaults {
 public:
  FileFaults();
  ~FileFaults();
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // The k-th call of this kind from now (1 is the next) does nothing and
  // fails with err.
  void FailAt(FileCall call, int k, int err);
  // The k-th call of this kind from now never happens: the process is killed
  // there, leaving the files as they stand.
  void CrashAt(FileCall call, int k);
  // The disk has room for `bytes` more bytes: writes past the end of a file
  // and reservations past it take room (an overwrite takes none). The write
  // that reaches the limit comes back short, as on a full disk, and every
  // later one fails with err; a reservation that does not fit fails with err
  // and takes nothing.
  void LimitWrites(std::size_t bytes, int err = ENOSPC);

  // The calls of this kind made since this FileFaults began.
  int Calls(FileCall call) const { return counts_[Index(call)]; }

 private:
  friend struct FileFaultHooks;

  struct Planned {
    FileCall Call;
    int At;
    int Err;  // 0: a crash
  };

  static std::size_t Index(FileCall call) { return static_cast<std::size_t>(call); }
  // Counts the call and carries out what was planned for it; false, with
  // errno set, when it is to fail.
  bool Pass(FileCall call);

  hostfs::FileCalls saved_;
  FileFaults* previous_;
  std::array<int, static_cast<std::size_t>(FileCall::Count)> counts_{};
  std::vector<Planned> planned_;
  std::optional<std::size_t> writeBudget_;
  std::map<int, std::uint64_t> reserved_;  // descriptor: the end of its reservation
  int writeErr_ = ENOSPC;
};

// The full disk as the DOS layer meets it: writes together take `bytes`
// more bytes past the ends of files and then fail with err (ENOSPC, reported as 101, unless told
// otherwise), until the WriteFailureAfter is destroyed.
class WriteFailureAfter {
 public:
  explicit WriteFailureAfter(std::size_t bytes, int err = ENOSPC) { faults_.LimitWrites(bytes, err); }

 private:
  FileFaults faults_;
};

}  // namespace tolvik::testing
