// The host file seam over Win32. Files are opened sharing reading, writing
// and deleting, so that another program may read a menu while the shell has
// it open and a save may put its new file in the old one's place.

#include "hostfs/host_files.h"

#include <fcntl.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "win32/attribute_status.h"
#include "win32/wide_text.h"
#include "win32/win_calls.h"
#include "win32/win_errors.h"
#include "win32/win_handles.h"

namespace tolvik::hostfs {

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsDirectoryAttr(DWORD attr) { return (attr & FILE_ATTRIBUTE_DIRECTORY) != 0; }

DWORD AccessOf(int flags) {
  // O_RDONLY is 0 and has no bit to test, so plain reading falls to the default.
  switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY:
      return GENERIC_WRITE;
    case O_RDWR:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

DWORD DispositionOf(int flags) {
  const bool create = (flags & O_CREAT) != 0;
  const bool truncate = (flags & O_TRUNC) != 0;
  // O_EXCL counts only together with O_CREAT. O_CREAT | O_TRUNC, as Create passes it, goes on to
  // CREATE_ALWAYS, which empties a file already there.
  if ((flags & O_EXCL) != 0 && create) return CREATE_NEW;
  if (create) return truncate ? CREATE_ALWAYS : OPEN_ALWAYS;
  return truncate ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

}  // namespace

int Stat(const std::string& path, FileStatus& status) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Calls().Attributes(wide->c_str(), &data)) return LastError();
  // The size comes as two 32-bit halves; the high one is widened before the shift, or its bits
  // would be lost. High 1 and low 5 give 4294967301.
  status = StatusOfAttributes(data.dwFileAttributes, (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  return 0;
}

int OpenPlainFile(const std::string& path, int flags, int& fd) {
  fd = -1;
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Asked before the open, which would refuse a directory with the same access error as a
  // protected file, and so hide EISDIR. A failure here is passed over: the name may be one that
  // the open is about to create, and otherwise the open reports the error itself.
  if (Calls().Attributes(wide->c_str(), &data)) {
    if (IsDirectoryAttr(data.dwFileAttributes)) return EISDIR;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) return EACCES;
  }
  const HANDLE file =
      Calls().Open(wide->c_str(), AccessOf(flags), ShareAll, DispositionOf(flags), FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  // A console, a pipe or a device reached under a file's name is no file.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    // The handle has no number yet, so no caller could close it later.
    Calls().Close(file);
    return EACCES;
  }
  fd = AdoptHandle(file);
  return 0;
}

int OpenReadWrite(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDWR, fd); }

int OpenReadOnly(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDONLY, fd); }

int Create(const std::string& path, int& fd) { return OpenPlainFile(path, O_RDWR | O_CREAT | O_TRUNC, fd); }

int Close(int fd) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  // The number is given up before the close, so it is free again even when the close fails; the
  // handle must be fetched first, as forgetting wipes it from the table.
  ForgetHandle(fd);
  return Calls().Close(file) ? 0 : LastError();
}

int Sync(int fd) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  return Calls().Flush(file) ? 0 : LastError();
}

int Length(int fd, std::uint64_t& bytes) {
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!Calls().HandleInfo(file, &info)) return LastError();
  bytes = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return 0;
}

int ReadAt(int fd, std::uint64_t offset, void* buf, std::size_t n, std::size_t& got) {
  got = 0;
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  auto* out = static_cast<char*>(buf);
  while (got < n) {
    // Win32 counts bytes in a DWORD, so a large request goes in pieces of at most 1 GiB: 2.5 GiB
    // takes three full reads. A short read just goes round again, from offset + got.
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - got, 1u << 30));
    DWORD r = 0;
    if (!Calls().Read(file, out + got, ask, &r, offset + got)) {
      // A read at or past the end may be reported as a failure. It has to be caught by its raw
      // code, because the errno table has no entry for it and would give EIO. The caller sees 0
      // and a got smaller than n.
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return LastError();
    }
    if (r == 0) break;  // end of file
    got += r;
  }
  return 0;
}

int WriteAt(int fd, std::uint64_t offset, const void* buf, std::size_t n, std::size_t& put) {
  put = 0;
  const HANDLE file = HandleOf(fd);
  if (file == INVALID_HANDLE_VALUE) return EBADF;
  const auto* in = static_cast<const char*>(buf);
  while (put < n) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - put, 1u << 30));
    DWORD w = 0;
    if (!Calls().Write(file, in + put, ask, &w, offset + put)) return LastError();
    // A write that succeeds with no bytes would loop for ever, so it counts as a full disk. On an
    // error, put still tells how many bytes went out before it.
    if (w == 0) return ENOSPC;
    put += w;
  }
  return 0;
}

int Unlink(const std::string& path) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  return Calls().Delete(wide->c_str()) ? 0 : LastError();
}

int Rename(const std::string& from, const std::string& to) {
  const std::optional<std::wstring> wideFrom = WideOf(from);
  const std::optional<std::wstring> wideTo = WideOf(to);
  if (!wideFrom || !wideTo) return EINVAL;
  // In one step, on the disk before the call returns.
  return Calls().Move(wideFrom->c_str(), wideTo->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : LastError();
}

int SetPermissions(const std::string& path, std::uint32_t permissions) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Calls().Attributes(wide->c_str(), &data)) return LastError();
  DWORD attr = data.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
  // Only the three write bits matter: 0444 has none and sets read-only, 0644 has one and clears
  // it. The other attributes stay as they were.
  if ((permissions & 0222) == 0) attr |= FILE_ATTRIBUTE_READONLY;
  // With read-only cleared and nothing else set, "no attributes" has to be spelled
  // FILE_ATTRIBUTE_NORMAL.
  if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
  return Calls().SetAttributes(wide->c_str(), attr) ? 0 : LastError();
}

int CurrentDir(std::string& path) {
  // Without a buffer the call gives the size with the closing null, with one the length without
  // it: 9, then 8 for "C:\GAMES". A second result of n or more means that the directory changed to
  // a longer one in between.
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return LastError();
  std::wstring wide(n, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(n, wide.data());
  if (got == 0 || got >= n) return LastError();
  wide.resize(got);
  path = Utf8Of(wide);
  return 0;
}

int ChangeDir(const std::string& path) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  return ::SetCurrentDirectoryW(wide->c_str()) ? 0 : LastError();
}

int MakeDirectory(const std::string& path, std::uint32_t) {
  const std::optional<std::wstring> wide = WideOf(path);
  if (!wide) return EINVAL;
  return ::CreateDirectoryW(wide->c_str(), nullptr) ? 0 : LastError();
}

int ListDirectory(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  const std::optional<std::wstring> wide = WideOf(dir.empty() ? "./*" : dir + "/*");
  if (!wide) return EINVAL;
  WIN32_FIND_DATAW entry{};
  const HANDLE find = ::FindFirstFileW(wide->c_str(), &entry);
  // No match at all is an empty folder, not an error, as in a drive's root, which has no "." or
  // ".." entries.
  if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastError();
  do {
    const std::string name = Utf8Of(entry.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return 0;
}

std::optional<std::string> DriveRoot(char letter) {
  // Capital letters only: 'C' may give "C:/", while 'c' gives nothing.
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  const std::string root{letter, ':', '/'};
  const UINT kind = ::GetDriveTypeA(root.c_str());
  if (kind == DRIVE_NO_ROOT_DIR || kind == DRIVE_UNKNOWN) return std::nullopt;
  return root;
}

}  // namespace tolvik::hostfs
