/*
 * Creates a new file and puts it in place of descriptors 1 and 2, then closes the descriptor it
 * came with.
 */
#include "posix/output_log.h"

#include <unistd.h>

#include <cerrno>

#include "hostfs/host_save.h"

namespace tolvik {

int SendOutputTo(const std::string& path) {
  int fd = -1;
  if (const int err = hostfs::CreateNew(path, fd)) return err;
  if (dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) return errno;
  if (fd > STDERR_FILENO) close(fd);  // kept open as 1 and 2
  return 0;
}

}  // namespace tolvik
