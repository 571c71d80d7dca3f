/*
 * Opens a file once and takes its facts and then its contents through that descriptor. The first
 * error ends the work, the descriptor is closed on either outcome, and only a complete read
 * returns text.
 */
#include "posix/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostfs/host_files.h"
#include "posix/file_calls.h"

namespace tolvik {

FileText ReadFileWithFacts(const std::string& path, HostFileFacts& facts) {
  FileText result;
  int fd = -1;
  if (const int error = hostfs::OpenReadOnly(path, fd); error != 0) {
    // The result starts as Missing, so it can go back untouched.
    if (error == ENOENT) return result;
    result.state = FileText::State::Failed;
    result.error = std::strerror(error);
    return result;
  }
  struct stat st {};
  int error = hostfs::Calls().Fstat(fd, &st) != 0 ? errno : 0;
  if (error == 0) {
    facts.isRegular = S_ISREG(st.st_mode);
    facts.isDirectory = S_ISDIR(st.st_mode);
    facts.owner = st.st_uid;
    // Keeps the permission, set-id and sticky bits and drops the file type.
    facts.mode = st.st_mode & 07777;
    facts.size = static_cast<std::uint64_t>(st.st_size);
    // The descriptor's own file, ACLs and all, as the effective user.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // Opening it for reading has already proved this.
    facts.readable = true;
    facts.writable = faccessat(AT_FDCWD, self.c_str(), W_OK, AT_EACCESS) == 0;
    char buffer[4096];
    for (std::uint64_t offset = 0;;) {
      std::size_t got = 0;
      // Reads until nothing comes rather than up to st_size, so a file that grows meanwhile is
      // still read to its end. With full reads, 5000 bytes arrive as 4096, 904 and 0.
      error = hostfs::ReadAt(fd, offset, buffer, sizeof buffer, got);
      if (error != 0 || got == 0) break;
      result.text.append(buffer, got);
      offset += got;
    }
  }
  hostfs::Close(fd);
  if (error != 0) {
    result.state = FileText::State::Failed;
    result.error = std::strerror(error);
    // Drops the part read before the error, so that it cannot pass for the whole file.
    result.text.clear();
    return result;
  }
  result.state = FileText::State::Read;
  return result;
}

}  // namespace tolvik
