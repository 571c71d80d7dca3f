/*
 * Sends audit lines to syslog or to an append-only file, and supplies the process id and terminal
 * name that identify a login. AppendFile owns its descriptor from Open until destruction, and
 * Append before a successful first Open returns EBADF.
 */
#include "posix/audit_output.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <array>
#include <utility>

#include "hostfs/host_files.h"

namespace tolvik {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 12> FacilityCodes = {{
    {"auth", LOG_AUTH},
    {"authpriv", LOG_AUTHPRIV},
    {"daemon", LOG_DAEMON},
    {"user", LOG_USER},
    {"local0", LOG_LOCAL0},
    {"local1", LOG_LOCAL1},
    {"local2", LOG_LOCAL2},
    {"local3", LOG_LOCAL3},
    {"local4", LOG_LOCAL4},
    {"local5", LOG_LOCAL5},
    {"local6", LOG_LOCAL6},
    {"local7", LOG_LOCAL7},
}};

}  // namespace

void OpenSystemLog(std::string_view facility) {
  int code = LOG_AUTHPRIV;
  for (const auto& [name, value] : FacilityCodes)
    if (name == facility) code = value;
  // LOG_PID: the login's id is menu's pid, so the prefix agrees with the line.
  openlog("menu", LOG_PID | LOG_NDELAY, code);
}

// The line is passed as an argument and not as the format, so a % in it is logged as it stands.
void WriteSystemLog(const std::string& line) { syslog(LOG_NOTICE, "%s", line.c_str()); }

AppendFile::~AppendFile() {
  if (fd_ >= 0) hostfs::Close(fd_);
}

int AppendFile::Open(const std::string& path) {
  if (fd_ >= 0) hostfs::Close(fd_);
  return hostfs::OpenPlainFile(path, O_WRONLY | O_APPEND | O_CREAT, fd_);
}

int AppendFile::Append(std::string_view line) {
  if (fd_ < 0) return EBADF;
  // Line and line feed are joined first so that one call carries both; a second call would let
  // another process's line in between.
  std::string whole(line);
  whole += '\n';
  std::size_t put = 0;
  // With O_APPEND Linux writes at the end whatever the offset says.
  return hostfs::WriteAt(fd_, 0, whole.data(), whole.size(), put);
}

long LoginId() { return static_cast<long>(getpid()); }

std::string TerminalName() {
  // ttyname gives null when standard input is no terminal, and a std::string must not be built
  // from null.
  const char* name = ttyname(STDIN_FILENO);
  return name ? name : "";
}

}  // namespace tolvik
