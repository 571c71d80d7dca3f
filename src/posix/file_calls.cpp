/*
 * Keeps two tables of file calls, a constant one with the real functions and a changeable one that
 * starts as its copy, so replaced entries can be restored from the first.
 */
#include "posix/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tolvik::hostfs {

namespace {

// open is variadic and does not fit the table's three-argument pointer, so it is wrapped.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int OpenFileAt(int dir, const char* name, int flags, mode_t mode) { return ::openat(dir, name, flags, mode); }

}  // namespace

const FileCalls& SystemCalls() {
  static const FileCalls calls{OpenFile, OpenFileAt, ::close,  ::fsync,  ::stat,  ::fstat,
                               ::pread,  ::pwrite,   ::unlink, ::rename, ::chmod, ::fallocate};
  return calls;
}

FileCalls& Calls() {
  static FileCalls calls = SystemCalls();
  return calls;
}

}  // namespace tolvik::hostfs
