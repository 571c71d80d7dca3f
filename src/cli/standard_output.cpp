#include "cli/standard_output.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvik {

namespace {

const char* ProgramName = "";

void CloseStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  int reason = errno;
  // A write that failed before has lost its bytes even where the flush
  // found nothing more to write.
  bool failed = !flushed || std::ferror(stdout) != 0;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  // A standard output that was never open, and never written, is no error.
  if (!closed && !(errno == EBADF && !failed)) {
    failed = true;
    if (reason == 0) reason = errno;
  }
  if (!failed) return;
  std::fprintf(stderr, "%s: write error: %s\n", ProgramName, std::strerror(reason != 0 ? reason : EIO));
  _exit(1);
}

}  // namespace

void CheckStandardOutputAtExit(const char* program) {
  ProgramName = program;
  std::atexit(CloseStandardOutput);
}

}  // namespace tolvik
