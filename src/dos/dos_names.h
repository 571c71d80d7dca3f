#pragma once
// DOS names on the host: drive C is the host's root, "\" and "/" both
// separate directories, and every part of a name is looked up without
// regard to case. A name that does not exist stands as it was given.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/file_handle.h"
#include "hostfs/host_files.h"

namespace tolvik::dos {

struct HostName {
  std::uint16_t Result = 0;  // 0, or 3 when the directory part does not exist
  std::string Dir;           // host directory; empty for the current one
  std::string Leaf;          // the last part: the entry's own name when it exists
  bool Exists = false;
  std::string Path() const;  // Dir and Leaf joined
};

// Resolves the directory part only; Leaf is the last part as given (a
// pattern, for a directory search).
HostName SplitDosName(std::string_view name);

// Resolves the whole name, finding the entry that the last part names.
HostName ResolveDosName(std::string_view name);

// The DOS attributes of an existing entry; a file without any write
// permission bit is read-only, a name starting with "." is hidden.
std::uint8_t AttributesOf(std::string_view leaf, const hostfs::FileStatus& info);

// Opens an existing file (create false) or creates one, emptying it, for
// reading and writing. A read-only file or a directory gives 5, also to root.
// An existing file may be opened for reading only instead: a read-only file
// then opens, anything but a plain file gives 5, and a pipe is never waited on.
std::uint16_t OpenDosFile(std::string_view name, bool create, Access access, int& fd);
// The same for the bare name `leaf` in a host folder, looked up without
// regard to case.
std::uint16_t OpenDosFileIn(const std::string& hostFolder, std::string_view leaf, bool create, Access access, int& fd);

}  // namespace tolvik::dos
