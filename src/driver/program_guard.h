#pragma once
// Whether someone other than root and the file's owner could change what a
// program path runs: the file itself, or a folder on its way from /, that
// its group or others may write.

#include <optional>
#include <string>

#include "hostfs/driver_host.h"

namespace tolvik {

// The first such file or folder of the host path `program`, in words; the
// folders are looked at from the program's own up to /, and a sticky folder
// (as /tmp) counts as guarded, since others cannot replace what is in it.
// Nothing when all of them are guarded.
std::optional<std::string> OthersMayChangeProgram(const std::string& program, DriverHost& host);

}  // namespace tolvik
