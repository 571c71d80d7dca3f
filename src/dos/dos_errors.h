#pragma once
// How host errors read as DOS results.

#include <cstdint>

namespace tolvik::dos {

enum class IoKind { Open, Read, Write };

// The DOS result for an errno value from the host file seam. The directory
// part of a name is checked before a file is opened, so a missing file
// reads as 2 here and a missing directory was already reported as 3.
std::uint16_t DosErrorOf(int err, IoKind kind);

// The result of closing a written file: flushing it to the disk, then the
// close itself. A file system that cannot flush says nothing about the data.
std::uint16_t CloseResult(int syncErr, int closeErr);

}  // namespace tolvik::dos
