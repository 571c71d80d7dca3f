#pragma once
// The host file system as the DOS layer sees it: thin wrappers around the
// system's calls (src/posix, src/win32), each giving back 0 or an errno
// value (<cerrno>'s, on Windows too). Names are UTF-8 with "/" between
// levels; a Windows one starts with its drive ("C:/GAMES"). Every file call of the
// DOS layer and of the name lookup is made here, so the layer above is
// plain logic. A name holding a NUL byte is refused with EINVAL, never cut
// at the NUL.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvik::hostfs {

// What stat(2) tells of a file. Windows fills what it has: owner and group
// 0, a mode that only says whether the read-only attribute is set (a
// folder may be searched by all).
struct FileStatus {
  bool IsDirectory = false;
  bool IsRegular = false;
  bool IsLink = false;      // only from IdentifyEntry: the entry itself is a symbolic link
  std::uint64_t Links = 0;  // from Identify and IdentifyEntry; Windows' Stat leaves it 0
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint32_t Mode = 0;  // the permission bits, setuid and sticky ones included
  std::uint64_t Size = 0;

  bool Writable() const { return (Mode & 0222) != 0; }       // some write permission bit is set
  std::uint32_t Permissions() const { return Mode & 0777; }  // the rwx bits for owner, group and others
};

int Stat(const std::string& path, FileStatus& status);  // follows links
// A plain file only: a directory gives EISDIR and anything else that is no
// regular file (a FIFO, a device, a socket) EACCES, at once, never waiting.
// `flags` are the open(2) access and creation flags. An open for writing
// follows a symbolic link only when it belongs to the effective user or to
// root, and gives EACCES for another one (see host_save.h).
int OpenPlainFile(const std::string& path, int flags, int& fd);
int OpenReadWrite(const std::string& path, int& fd);
// For reading alone; a plain file only, as OpenPlainFile.
int OpenReadOnly(const std::string& path, int& fd);
int Create(const std::string& path, int& fd);  // read/write, emptying an existing file
int Close(int fd);
int Sync(int fd);
int Length(int fd, std::uint64_t& bytes);

// Whole transfers at an offset: a short count only at the end of the file
// (reads) or with an error (writes).
int ReadAt(int fd, std::uint64_t offset, void* buf, std::size_t n, std::size_t& got);
int WriteAt(int fd, std::uint64_t offset, const void* buf, std::size_t n, std::size_t& put);

int Unlink(const std::string& path);
int Rename(const std::string& from, const std::string& to);  // replaces `to` in one step
int SetPermissions(const std::string& path, std::uint32_t permissions);
int CurrentDir(std::string& path);
int ChangeDir(const std::string& path);
// EEXIST when the name is taken; links on the way as for a write.
int MakeDirectory(const std::string& path, std::uint32_t mode);
int ListDirectory(const std::string& dir, std::vector<std::string>& names);  // without "." and ".."

// The host folder that DOS drive `letter` (A to Z) stands for, nothing for
// a drive there is not: on Unix drive C: is the root "/" and the only one;
// on Windows each drive is itself ("D:/").
std::optional<std::string> DriveRoot(char letter);

}  // namespace tolvik::hostfs
