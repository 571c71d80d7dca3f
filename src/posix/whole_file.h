#pragma once
// Reading a whole file for the driver: the launch script, a file the user
// names.

#include <string>

#include "hostfs/driver_host.h"

namespace tolvik {

// The file `path`, relative to the folder `dirFd` holds (AT_FDCWD: as
// named), read to its end. With `plainOnly`, a FIFO or a device is refused
// at once, never waited on. Below a held folder, no link is followed.
FileText ReadWholeFile(int dirFd, const std::string& path, bool plainOnly);

}  // namespace tolvik
