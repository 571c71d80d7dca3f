#pragma once
// Windows error codes as the values the host file seam gives on every
// system (errno's, from <cerrno>), so that the DOS layer above keeps one
// table of its own: the one place where a Windows code gets its meaning.

namespace tolvik::hostfs {

// The seam's value for a Windows error code; EIO for one it does not know.
int ErrnoOfWindowsError(unsigned long code);

// The seam's value for the call that just failed (GetLastError).
int LastError();

}  // namespace tolvik::hostfs
