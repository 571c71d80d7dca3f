#pragma once
// A stat(2) result as the host seam gives it. Inside posix/ only.

#include <sys/stat.h>

#include "hostfs/host_files.h"

namespace tolvik::hostfs {

inline FileStatus StatusOf(const struct stat& st) {
  FileStatus status;
  status.IsDirectory = S_ISDIR(st.st_mode);
  status.IsRegular = S_ISREG(st.st_mode);
  status.IsLink = S_ISLNK(st.st_mode);
  status.Links = st.st_nlink;
  status.Owner = st.st_uid;
  status.Group = st.st_gid;
  status.Mode = st.st_mode & 07777;
  status.Size = static_cast<std::uint64_t>(st.st_size);
  return status;
}

}  // namespace tolvik::hostfs
