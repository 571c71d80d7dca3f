#pragma once
// The raw POSIX calls under the host file seam, as one table. The program
// runs on the real calls; a test may put its own entries in for a while,
// so that any failure it shows is one these calls can give.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tolvik::hostfs {

struct FileCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Openat)(int dir, const char* name, int flags, mode_t mode);
  int (*Close)(int fd);
  int (*Fsync)(int fd);
  int (*Stat)(const char* path, struct stat* st);
  int (*Fstat)(int fd, struct stat* st);
  ssize_t (*Pread)(int fd, void* buf, std::size_t n, off_t offset);
  ssize_t (*Pwrite)(int fd, const void* buf, std::size_t n, off_t offset);
  int (*Unlink)(const char* path);
  int (*Rename)(const char* from, const char* to);
  int (*Chmod)(const char* path, mode_t mode);
  int (*Fallocate)(int fd, int mode, off_t offset, off_t length);
};

// The real calls.
const FileCalls& SystemCalls();
// The calls the seam makes now: the real ones unless replaced.
FileCalls& Calls();

}  // namespace tolvik::hostfs
