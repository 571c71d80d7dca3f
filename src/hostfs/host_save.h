#pragma once
// The host calls behind a save that keeps what a file is: its links, its
// owner, its mode. Thin wrappers as in host_files.h, each giving back 0 or
// an errno value; a name holding a NUL is refused with EINVAL.

#include <cstdint>
#include <string>

namespace tolvik::hostfs {

struct FileIdentity {
  bool IsRegular = false;
  bool IsLink = false;  // only from IdentifyEntry: the entry itself is a symbolic link
  std::uint64_t Links = 0;
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint32_t Mode = 0;  // the permission bits, setuid and sticky ones included
  std::uint64_t Size = 0;
};

int Identify(const std::string& path, FileIdentity& id);       // follows links
int IdentifyEntry(const std::string& path, FileIdentity& id);  // the entry itself
int Identify(int fd, FileIdentity& id);

// The file a name reaches, every symbolic link followed, as an absolute path.
int RealPath(const std::string& path, std::string& real);

// True when this process may create and remove names in the directory.
bool CanWriteDirectory(const std::string& dir);

// The user this process acts as, and the permission bits it keeps from new files.
std::uint32_t EffectiveUser();
std::uint32_t CurrentUmask();

// A new file that did not exist (O_EXCL, no link followed), read/write,
// with permissions 0600 until told otherwise.
int CreateNew(const std::string& path, int& fd);
// An existing file for writing in place, its bytes kept until overwritten.
int OpenForWriting(const std::string& path, int& fd);
// An existing entry for reading, no link followed and never waited on: it
// may be anything, a FIFO or a device too, for the caller to check.
int OpenEntry(const std::string& path, int& fd);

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
