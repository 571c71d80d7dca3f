#pragma once
// DOS path names on the host: "D:\GAMES\CHESS", "\USR\BIN", "SUB/DIR", "..".
// Either "\" or "/" separates the levels, and each level is found without
// regard to case, so that the upper-case names of a menu reach host folders.

#include <string_view>

#include "driver/drive_table.h"
#include "posix/driver_host.h"

namespace tolvik {

enum class PathTarget { Directory, Program };

struct DosPathResult {
  enum class Error { None, InvalidDrive, NotFound };
  Error error = Error::None;
  char drive = 0;
  DirParts parts;  // below the drive's root, as the host spells them
};

// Resolves `text` on its drive (the current one unless it starts with a
// letter and a colon), from that drive's root when the path starts with a
// separator, else from the drive's own current directory. Every level before
// the last must be a directory, the last one a `target`. ".." at the root of
// a drive does not exist, as on DOS.
DosPathResult ResolveDosPath(std::string_view text, const DriveTable& drives, DriverHost& host,
                             PathTarget target);

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// True when `text` begins with a drive letter and a colon.
bool HasDrivePrefix(std::string_view text);

}  // namespace tolvik
