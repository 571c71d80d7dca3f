#include "posix/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tolvik::hostfs {

namespace {

int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

const FileCalls& SystemCalls() {
  static const FileCalls calls{OpenFile, ::close,  ::fsync,  ::stat,   ::fstat,
                               ::pread,  ::pwrite, ::unlink, ::rename, ::chmod};
  return calls;
}

FileCalls& Calls() {
  static FileCalls calls = SystemCalls();
  return calls;
}

}  // namespace tolvik::hostfs
