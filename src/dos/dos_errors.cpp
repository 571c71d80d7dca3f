#include "dos/dos_errors.h"

#include <cerrno>

#include "dos/dos_files.h"

namespace tolvik::dos {

std::uint16_t DosErrorOf(int err, IoKind kind) {
  if (err == 0) return Ok;
  switch (err) {
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:       // a file where a directory was named
    case ENAMETOOLONG:  // no such path can exist
    case EINVAL:        // a name the host cannot hold, such as one with a NUL
    case ELOOP:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    case EBADF:
      return InvalidHandle;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case EEXIST:
      return AccessDenied;
    case ENOSPC:
#ifdef EDQUOT  // not on Windows
    case EDQUOT:
#endif
    case EFBIG:
      // A full disk shows as a short write; a full directory refuses the create.
      return kind == IoKind::Write ? DiskWrite : AccessDenied;
    default:
      break;
  }
  // EIO and whatever else the host may say: the transfer failed.
  switch (kind) {
    case IoKind::Read:
      return DiskRead;
    case IoKind::Write:
      return DiskWrite;
    case IoKind::Open:
      break;
  }
  return AccessDenied;
}

std::uint16_t CloseResult(int syncErr, int closeErr) {
  if (syncErr == EIO || syncErr == ENOSPC) return DiskWrite;
#ifdef EDQUOT
  if (syncErr == EDQUOT) return DiskWrite;
#endif
  return closeErr != 0 ? DosErrorOf(closeErr, IoKind::Write) : std::uint16_t{Ok};
}

}  // namespace tolvik::dos
