#pragma once
// The host calls behind a save that keeps what a file is: its links, its
// owner, its mode. Thin wrappers as in host_files.h, each giving back 0 or
// an errno value; a name holding a NUL is refused with EINVAL.

#include <cstdint>
#include <string>

#include "hostfs/host_files.h"

namespace tolvik::hostfs {

// As Stat (host_files.h), and on Windows with the count of links too.
int Identify(const std::string& path, FileStatus& status);       // follows links
int IdentifyEntry(const std::string& path, FileStatus& status);  // the entry itself
int Identify(int fd, FileStatus& status);

// Every write (here, and the opens for writing of host_files.h) follows a
// symbolic link only when this is true of its owner: the effective user or
// root. Another user's link, in any folder, gives EACCES. Windows, whose
// files have no owner of that kind, follows every link.
bool FollowsLinkOf(std::uint32_t owner);

// The file a write to `path` reaches, as an absolute path with no link in
// it, each link on the way followed by the rule above; the file need not exist.
int ResolveForWriting(const std::string& path, std::string& real);

// True when this process may create and remove names in the directory.
bool CanWriteDirectory(const std::string& dir);

// The user this process acts as, and the permission bits it keeps from new files.
std::uint32_t EffectiveUser();
std::uint32_t CurrentUmask();

// A new file that did not exist (O_EXCL, no link followed at its own name),
// read/write, with permissions 0600 until told otherwise.
int CreateNew(const std::string& path, int& fd);
// An existing file for writing in place, its bytes kept until overwritten.
int OpenForWriting(const std::string& path, int& fd);
// An existing entry for reading, no link followed and never waited on: it
// may be anything, a FIFO or a device too, for the caller to check.
int OpenEntry(const std::string& path, int& fd);

// Sets aside room for `length` bytes from the start without changing the
// file's size or bytes: ENOSPC when the disk lacks it, EOPNOTSUPP where the
// file system cannot reserve.
int Reserve(int fd, std::uint64_t length);
int Truncate(int fd, std::uint64_t length);
int SetOwner(int fd, std::uint32_t owner, std::uint32_t group);
int SetMode(int fd, std::uint32_t mode);
int SyncDirectory(const std::string& dir);

// An exclusive advisory lock that dies with the process: TryLock gives
// EWOULDBLOCK while another process holds it.
int Lock(int fd);
int TryLock(int fd);

// Random letters and digits for a name nobody else picks.
std::string RandomTag(std::size_t length);

}  // namespace tolvik::hostfs
