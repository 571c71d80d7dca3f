// FileFaults over the Win32 file seam: the same plans as on Unix, in errno
// values, made failures of the Win32 calls with the Windows code that the
// seam reads back as that errno.

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "support/fault_injection.h"

namespace tolvik::testing {

namespace {

FileFaults* active = nullptr;

// The Windows code a call fails with for a planned errno value.
DWORD WindowsErrorOf(int err) {
  switch (err) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EINVAL:
      return ERROR_INVALID_NAME;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case EBUSY:
      return ERROR_SHARING_VIOLATION;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EOPNOTSUPP:
      return ERROR_NOT_SUPPORTED;  // a file system that cannot reserve
    default:
      return ERROR_GEN_FAILURE;  // EIO and the rest: the transfer failed
  }
}

}  // namespace

struct FileFaultHooks {
  static const hostfs::FileCalls& Next() { return active->saved_; }
  static bool Pass(FileCall call) {
    if (active->Pass(call)) return true;
    ::SetLastError(WindowsErrorOf(errno));
    return false;
  }

  static HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    return Pass(FileCall::Open) ? Next().Open(path, access, share, disposition, flags) : INVALID_HANDLE_VALUE;
  }
  static BOOL Close(HANDLE file) {
    if (!Pass(FileCall::Close)) return FALSE;
    active->reserved_.erase(Key(file));
    return Next().Close(file);
  }
  static BOOL Flush(HANDLE file) { return Pass(FileCall::Sync) ? Next().Flush(file) : FALSE; }
  static BOOL Attributes(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
    return Pass(FileCall::Stat) ? Next().Attributes(path, data) : FALSE;
  }
  static BOOL HandleInfo(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
    return Pass(FileCall::Stat) ? Next().HandleInfo(file, info) : FALSE;
  }
  static BOOL Read(HANDLE file, void* buf, DWORD n, DWORD* got, std::uint64_t offset) {
    return Pass(FileCall::Read) ? Next().Read(file, buf, n, got, offset) : FALSE;
  }
  static BOOL Write(HANDLE file, const void* buf, DWORD n, DWORD* put, std::uint64_t offset) {
    if (!Pass(FileCall::Write)) return FALSE;
    std::optional<std::size_t>& budget = active->writeBudget_;
    if (!budget) return Next().Write(file, buf, n, put, offset);
    // Bytes up to the end of the file, or of what was reserved, take no room.
    const std::size_t free = RoomAt(file, offset);
    if (*budget == 0 && n > free) {
      ::SetLastError(WindowsErrorOf(active->writeErr_));
      return FALSE;
    }
    const BOOL ok = Next().Write(file, buf, static_cast<DWORD>(std::min<std::size_t>(n, free + *budget)), put, offset);
    if (ok && *put > free) *budget -= std::min<std::size_t>(*budget, *put - free);
    return ok;
  }
  // The seam's reservation is the file's allocation set by handle: the
  // fallocate of the Unix table. A reservation that does not fit fails and
  // takes nothing.
  static BOOL Reserve(HANDLE file, FILE_ALLOCATION_INFO* room, DWORD size) {
    if (!Pass(FileCall::Reserve)) return FALSE;
    std::optional<std::size_t>& budget = active->writeBudget_;
    if (!budget) return Next().SetInfo(file, FileAllocationInfo, room, size);
    const std::uint64_t length = static_cast<std::uint64_t>(room->AllocationSize.QuadPart);
    const std::size_t free = RoomAt(file, 0);
    const std::size_t need = length > free ? static_cast<std::size_t>(length - free) : 0;
    if (need > *budget) {
      ::SetLastError(WindowsErrorOf(active->writeErr_));
      return FALSE;
    }
    const BOOL ok = Next().SetInfo(file, FileAllocationInfo, room, size);
    if (ok) {
      *budget -= need;
      std::uint64_t& end = active->reserved_[Key(file)];
      end = std::max(end, length);
    }
    return ok;
  }
  // The bytes from `offset` on that a write may fill without taking room.
  static std::size_t RoomAt(HANDLE file, std::uint64_t offset) {
    BY_HANDLE_FILE_INFORMATION info{};
    std::uint64_t end =
        Next().HandleInfo(file, &info) ? (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow : 0;
    if (auto it = active->reserved_.find(Key(file)); it != active->reserved_.end()) end = std::max(end, it->second);
    return end > offset ? static_cast<std::size_t>(end - offset) : 0;
  }
  // A kernel handle's value fits in 32 bits (so that 32-bit and 64-bit
  // programs can share handles): the key of its reservation.
  static int Key(HANDLE file) { return static_cast<int>(reinterpret_cast<std::intptr_t>(file)); }
  static BOOL Delete(const wchar_t* path) { return Pass(FileCall::Unlink) ? Next().Delete(path) : FALSE; }
  static BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
    return Pass(FileCall::Rename) ? Next().Move(from, to, flags) : FALSE;
  }
  static BOOL SetAttributes(const wchar_t* path, DWORD attributes) {
    return Pass(FileCall::Chmod) ? Next().SetAttributes(path, attributes) : FALSE;
  }
  // A file's attributes and its length by handle: the seam's fchmod and ftruncate,
  // which the Unix table leaves out; they pass unplanned.
  static BOOL SetInfo(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, void* info, DWORD size) {
    if (kind == FileAllocationInfo) return Reserve(file, static_cast<FILE_ALLOCATION_INFO*>(info), size);
    return Next().SetInfo(file, kind, info, size);
  }
};

FileFaults::FileFaults() : saved_(hostfs::Calls()), previous_(active) {
  active = this;
  hostfs::Calls() = hostfs::FileCalls{FileFaultHooks::Open,          FileFaultHooks::Close,      FileFaultHooks::Flush,
                                      FileFaultHooks::Attributes,    FileFaultHooks::HandleInfo, FileFaultHooks::Read,
                                      FileFaultHooks::Write,         FileFaultHooks::Delete,     FileFaultHooks::Move,
                                      FileFaultHooks::SetAttributes, FileFaultHooks::SetInfo};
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
    // Nothing after this point runs: no destructor, no buffer flushed.
    if (p.Err == 0) ::TerminateProcess(::GetCurrentProcess(), 128 + 9);
    errno = p.Err;
    return false;
  }
  return true;
}

}  // namespace tolvik::testing
