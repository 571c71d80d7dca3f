#pragma once
// A file read whole together with what a locked start checks of it, both
// through one descriptor, so that what was checked is what was read.

#include <string>

#include "hostfs/driver_host.h"

namespace tolvik {

// A plain file only (a FIFO or a device is refused at once); `facts` are
// set when the file was read.
FileText ReadFileWithFacts(const std::string& path, HostFileFacts& facts);

}  // namespace tolvik
