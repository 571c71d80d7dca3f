#pragma once
// How a name that is to be written is reached: component by component
// through descriptors, a symbolic link followed only when it belongs to the
// effective user or to root, so that nobody else's link can send a write
// somewhere else. Inside posix/ only; the DOS layer reaches it through
// host_files.h and host_save.h.

#include <sys/types.h>

#include <string>

namespace tolvik::hostfs {

// Opens `path` with `flags` (a write access, perhaps O_CREAT, O_EXCL,
// O_TRUNC), the last open made relative to the folder reached, with
// O_NOFOLLOW. An existing entry that is no plain file is refused before any
// open (EISDIR for a directory, EACCES otherwise); a link that is not to be
// followed gives EACCES, too many links ELOOP. `real`, when given, gets the
// absolute path of the file opened, with no link in it.
int OpenForWrite(const std::string& path, int flags, mode_t mode, int& fd, std::string* real = nullptr);

// A descriptor opened with `flags` and O_NONBLOCK, kept only when it is a
// plain file (then blocking again: its status flags are set to `flags`);
// otherwise closed, -1, and EISDIR or EACCES.
int KeepPlainFile(int& fd, int flags);

// mkdir(2) of `path` in the folder its parent part reaches by the same rules.
int MakeDirectoryForWrite(const std::string& path, mode_t mode);

// The absolute path, with no link in it, that a write to `path` reaches by
// the same rules; the last part need not exist.
int ResolveForWrite(const std::string& path, std::string& real);

}  // namespace tolvik::hostfs
