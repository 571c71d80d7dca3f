#pragma once
// A file's attributes as the host seam's status. Inside win32/ only.

#include <windows.h>

#include <cstdint>

#include "hostfs/host_files.h"

namespace tolvik::hostfs {

inline FileStatus StatusOfAttributes(DWORD attr, std::uint64_t size) {
  FileStatus status;
  status.IsDirectory = (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.IsRegular = !status.IsDirectory && (attr & FILE_ATTRIBUTE_DEVICE) == 0;
  // The read-only attribute is the one write permission a file has here.
  status.Mode = ((attr & FILE_ATTRIBUTE_READONLY) == 0 ? 0666u : 0444u) | (status.IsDirectory ? 0111u : 0u);
  status.Size = size;
  return status;
}

}  // namespace tolvik::hostfs
