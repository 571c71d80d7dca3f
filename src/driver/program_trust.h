#pragma once
// Which programs a locked menu runs: the DOS lookup order stays (the
// command's own folder first, then PATH), but a program found in a folder
// that someone other than root and the user may write is refused, since
// anyone who can write there can put their own program under its name.

#include <optional>
#include <string>
#include <string_view>

#include "driver/command_line.h"
#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

// True when a user other than root and `user` may create or remove names in
// the folder: it belongs to someone else, or its group or others may write it.
bool OthersMayWrite(const HostFileFacts& folder, unsigned user);

// True when someone other than root and this user could have put the
// program at `path` or could swap it: its folder others may write, without
// the sticky bit, or with it while the program belongs to neither. A folder
// that cannot be looked at counts as such a folder.
bool OthersMayPlace(const std::string& path, DriverHost& host);

// A locked command line, the program looked up once: `command` as
// ShellLineWithPlainWords makes it, or, for a program that OthersMayPlace,
// no command and the program's host path in `refused`.
struct LockedLine {
  ShellCommand command;
  std::optional<std::string> refused;
  std::optional<std::string> program;  // the one found and checked, if any
};
LockedLine LockedShellLine(std::string_view line, const DriveTable& drives, DriverHost& host);

}  // namespace tolvik
