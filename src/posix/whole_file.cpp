/*
 * Opens a file, on request makes sure that it is a regular one, and reads it in pieces of up to
 * 4096 bytes until read returns 0. The outcome travels in one FileText, whose state tells the
 * caller whether the text or the error counts.
 */
#include "posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/call_result.h"

namespace tolvik {

FileText ReadWholeFile(int dirFd, const std::string& path, bool plainOnly) {
  FileText result;
  const auto failed = [&result](const char* why) {
    result.state = FileText::State::Failed;
    result.error = why;
    return result;
  };
  if (hostfs::HoldsNul(path)) return failed(std::strerror(EINVAL));
  // In a private folder no link is followed: nothing there is a link of the driver's.
  const int noLink = dirFd == AT_FDCWD ? 0 : O_NOFOLLOW;
  // O_NONBLOCK keeps the open itself from waiting on a FIFO, before its type can be checked.
  const int fd = openat(dirFd, path.c_str(), O_RDONLY | O_CLOEXEC | noLink | (plainOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    // A missing file is not reported as Failed: the result keeps its initial state and no error
    // text.
    if (errno == ENOENT) return result;
    return failed(std::strerror(errno));
  }
  if (plainOnly) {
    // A FIFO would wait for a writer, a device might never end.
    struct stat st {};
    const int status = fcntl(fd, F_GETFL);
    const char* why = fstat(fd, &st) != 0    ? std::strerror(errno)
                      : !S_ISREG(st.st_mode) ? "not a regular file"
                                             : nullptr;
    // Clears only O_NONBLOCK and keeps the other status flags, so the reads below work as on a
    // normal open.
    if (why == nullptr && (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)) why = std::strerror(errno);
    if (why != nullptr) {
      close(fd);
      return failed(why);
    }
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return failed(std::strerror(errno));
    }
    if (n == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  result.state = FileText::State::Read;
  return result;
}

}  // namespace tolvik
