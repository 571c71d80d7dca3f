// The calls behind a save, over Win32. A file here has no owner and mode of
// the Unix kind: every file is this user's (owner and group 0), its mode
// only says whether the read-only attribute is set, and the new file's ACL
// is the one its folder gives, as for any new file there. The rename is
// MoveFileExW with MOVEFILE_WRITE_THROUGH, so no folder needs a sync.

#include "hostfs/host_save.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>

#include "hostfs/host_files.h"
#include "win32/attribute_status.h"
#include "win32/wide_text.h"
#include "win32/win_calls.h"
#include "win32/win_errors.h"
#include "win32/win_handles.h"

namespace tolvik::hostfs {

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileStatus StatusOfHandle(const BY_HANDLE_FILE_INFORMATION& info) {
  FileStatus status =
      StatusOfAttributes(info.dwFileAttributes, (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  status.IsLink = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  status.Links = info.nNumberOfLinks;
  return status;
}

// A handle that may neither read nor write, only look: what stat(2) is on
// Unix, so it is opened and closed outside the call table, and only its
// question (HandleInfo) counts there.
HANDLE LookingHandle(const std::wstring& path, DWORD flags) {
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

int IdentifyName(const std::string& path, DWORD flags, FileStatus& status) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  const HANDLE file = LookingHandle(*wide, flags);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  BY_HANDLE_FILE_INFORMATION info{};
  const int err = Calls().HandleInfo(file, &info) ? 0 : LastError();
  if (err == 0) status = StatusOfHandle(info);
  ::CloseHandle(file);
  return err;
}

// The path a name reaches, every link followed, with "/" between levels.
int FinalPathOf(const std::string& path, std::string& real) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  const HANDLE file = LookingHandle(*wide, 0);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  std::wstring full(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(file, full.data(), static_cast<DWORD>(full.size()), FILE_NAME_NORMALIZED);
  if (n >= full.size()) {
    full.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(file, full.data(), static_cast<DWORD>(full.size()), FILE_NAME_NORMALIZED);
  }
  const int err = n == 0 ? LastError() : 0;
  ::CloseHandle(file);
  if (err != 0) return err;
  full.resize(n);
  // "\\?\C:\GAMES" is "C:\GAMES"; a share keeps its long form.
  const std::wstring_view local = L"\\\\?\\";
  if (full.size() > local.size() + 1 && std::wstring_view(full).substr(0, local.size()) == local &&
      full[local.size() + 1] == L':')
    full.erase(0, local.size());
  real = Utf8Of(full);
  return 0;
}

int OpenWith(const std::string& path, DWORD access, DWORD disposition, DWORD flags, int& fd) {
  fd = -1;
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  const HANDLE file = Calls().Open(wide->c_str(), access, ShareAll, disposition, flags);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  fd = AdoptHandle(file);
  return 0;
}

int SetAttributesOf(HANDLE file, DWORD readOnly) {
  FILE_BASIC_INFO basic{};
  if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return LastError();
  DWORD attr = (basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) | readOnly;
  if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
  basic.FileAttributes = attr;
  return Calls().SetInfo(file, FileBasicInfo, &basic, sizeof basic) ? 0 : LastError();
}

int LockWith(int fd, DWORD flags) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  OVERLAPPED whole{};
  return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : LastError();
}

}  // namespace

int Identify(const std::string& path, FileStatus& status) { return IdentifyName(path, 0, status); }

int IdentifyEntry(const std::string& path, FileStatus& status) {
  return IdentifyName(path, FILE_FLAG_OPEN_REPARSE_POINT, status);
}

int Identify(int fd, FileStatus& status) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!Calls().HandleInfo(file, &info)) return LastError();
  status = StatusOfHandle(info);
  return 0;
}

// Windows has no rule of whose link a write may follow: a file has no owner
// of the Unix kind here (every one is this user's), and making a symbolic
// link takes a privilege of its own, so every link is followed.
bool FollowsLinkOf(std::uint32_t) { return true; }

int ResolveForWriting(const std::string& path, std::string& real) {
  const std::string name = path;  // `real` may be `path`
  int err = FinalPathOf(name, real);
  if (err != ENOENT) return err;
  // A file yet to be made: its folder's final path and its own name.
  const std::size_t cut = name.find_last_of("/\\");
  const std::string leaf = cut == std::string::npos ? name : name.substr(cut + 1);
  if (leaf.empty() || leaf == "." || leaf == "..") return ENOENT;
  std::string folder = cut == std::string::npos ? "." : name.substr(0, cut);
  if (folder.empty() || folder.back() == ':') folder = name.substr(0, cut + 1);  // "/" and "C:/" keep their slash
  if ((err = FinalPathOf(folder, real)) != 0) return err;
  if (real.back() != '/') real.push_back('/');
  real += leaf;
  return 0;
}

bool CanWriteDirectory(const std::string& dir) {
  // Whether a new name may be made there shows only when one is made: the save tries.
  FileStatus status;
  return Stat(dir.empty() ? "." : dir, status) == 0 && status.IsDirectory;
}

std::uint32_t EffectiveUser() { return 0; }

std::uint32_t CurrentUmask() { return 0; }

int CreateNew(const std::string& path, int& fd) {
  return OpenWith(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, fd);
}

int OpenForWriting(const std::string& path, int& fd) {
  FileStatus status;
  if (Stat(path, status) == 0 && !status.IsRegular) return status.IsDirectory ? EISDIR : EACCES;
  return OpenWith(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, fd);
}

int OpenEntry(const std::string& path, int& fd) {
  return OpenWith(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, fd);
}

// The room is the file's allocation, set by handle; the size and the bytes
// stay. A file system that keeps no allocation of its own says so with
// ERROR_INVALID_PARAMETER or ERROR_NOT_SUPPORTED: then the caller writes.
int Reserve(int fd, std::uint64_t length) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  // An allocation set below the end would cut the file, and one below what
  // it has would give room back: it is never asked to shrink.
  FILE_STANDARD_INFO now{};
  if (!::GetFileInformationByHandleEx(file, FileStandardInfo, &now, sizeof now)) return LastError();
  if (length <= static_cast<std::uint64_t>(now.EndOfFile.QuadPart)) return 0;
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = std::max(static_cast<LONGLONG>(length), now.AllocationSize.QuadPart);
  if (Calls().SetInfo(file, FileAllocationInfo, &room, sizeof room)) return 0;
  const DWORD code = ::GetLastError();
  if (code == ERROR_INVALID_PARAMETER || code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION ||
      code == ERROR_CALL_NOT_IMPLEMENTED)
    return EOPNOTSUPP;
  return ErrnoOfWindowsError(code);
}

int Truncate(int fd, std::uint64_t length) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
  return Calls().SetInfo(file, FileEndOfFileInfo, &end, sizeof end) ? 0 : LastError();
}

int SetOwner(int fd, std::uint32_t owner, std::uint32_t group) {
  if (HandleOf(fd) == INVALID_HANDLE_VALUE) return EBADF;
  return owner == 0 && group == 0 ? 0 : EPERM;
}

int SetMode(int fd, std::uint32_t mode) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  return SetAttributesOf(file, (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : 0);
}

int SyncDirectory(const std::string&) { return 0; }

int Lock(int fd) { return LockWith(fd, 0); }

int TryLock(int fd) {
  const int err = LockWith(fd, LOCKFILE_FAIL_IMMEDIATELY);
  return err == EACCES || err == EBUSY ? EWOULDBLOCK : err;
}

std::string RandomTag(std::size_t length) {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 engine{std::random_device{}() ^ (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^
                                ::GetTickCount64()};
  std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
  std::string tag;
  for (std::size_t i = 0; i < length; ++i) tag.push_back(Letters[pick(engine)]);
  return tag;
}

}  // namespace tolvik::hostfs
