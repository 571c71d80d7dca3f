#pragma once
// DOS path names on the drives of a script: "D:\GAMES\CHESS", "\USR\BIN",
// "SUB/DIR", "..". Levels are found as base/dos_levels.h says.

#include <string_view>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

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
DosPathResult ResolveDosPath(std::string_view text, const DriveTable& drives, DriverHost& host, PathTarget target);

// True when `text` begins with a drive letter and a colon.
bool HasDrivePrefix(std::string_view text);

}  // namespace tolvik
