#pragma once
// Where the audit lines of a locked login go: the system log through
// syslog(3), or a file that each line is appended to in one write (so that
// the lines of many logins at once never mix).

#include <string>
#include <string_view>

namespace tolvik {

// syslog(3) under the name "menu" with the facility's name (auth,
// authpriv, daemon, user, local0 to local7; another name: authpriv).
void OpenSystemLog(std::string_view facility);
void WriteSystemLog(const std::string& line);

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // A plain file, made when missing (mode 0666 less the umask): 0 or the errno.
  int Open(const std::string& path);
  // The line and a line feed, at the end of the file: 0 or the errno.
  int Append(std::string_view line);
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The id of this login in its audit lines: menu's process id.
long LoginId();

// The name of the terminal on standard input ("/dev/pts/3"); empty for none.
std::string TerminalName();

}  // namespace tolvik
