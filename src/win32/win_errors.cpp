/*
 * Turns a Win32 error code into an errno value by a linear search of one constant table. LastError
 * reads the calling thread's pending code and sends it through the same search, so it has to run
 * before another Win32 call can replace that code. A code outside the table comes out as EIO.
 */
#include "win32/win_errors.h"

#include <windows.h>

#include <cerrno>
#include <iterator>

namespace tolvik::hostfs {

namespace {

struct Meaning {
  DWORD Code;
  int Errno;
};

constexpr Meaning Table[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOTDIR},  // a directory of the name is not there
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_INVALID_DRIVE, ENOTDIR},
    {ERROR_BAD_NETPATH, ENOTDIR},
    {ERROR_INVALID_NAME, EINVAL},  // a name the host cannot hold
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EBUSY},  // another program holds the file
    {ERROR_LOCK_VIOLATION, EWOULDBLOCK},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NOT_READY, EIO},  // the transfer failed
    {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_GEN_FAILURE, EIO},
};

}  // namespace

int ErrnoOfWindowsError(unsigned long code) {
  for (const Meaning& m : Table)
    if (m.Code == code) return m.Errno;
  return EIO;
}

int LastError() {
  const DWORD code = ::GetLastError();
  // A call may fail and leave no code; EIO keeps the result nonzero, since callers take 0 for
  // success.
  return code == ERROR_SUCCESS ? EIO : ErrnoOfWindowsError(code);
}

}  // namespace tolvik::hostfs
