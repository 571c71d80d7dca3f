#pragma once
// The audit log of a locked login: one line per event, each naming the
// login (menu's process id) and its user, so that the lines of many logins
// at once can be told apart. The lines go to syslog(3), or to a file; the
// format is menu(1)'s:
//
//   login=4711 user="ann" event=start tty="/dev/pts/3" ssh="10.0.0.5 51234 22" folder="/etc/tolvik/staff"
//   login=4711 user="ann" event=launch entry="List files" command="'/usr/bin/ls'" words=["-l","a b"]
//   login=4711 user="ann" event=end status=0 seconds=3
//   login=4711 user="ann" event=logout how=idle lost=0 seconds=912
//
// In a file each line starts with the time in UTC and "menu[PID]: ", as
// syslog would add them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/audit_output.h"

namespace tolvik {

// A text as a double-quoted string that stays one field whatever it holds:
// '"' and '\' escaped with '\', tab, CR and LF as \t \r \n, every other
// control byte and DEL as \xHH. Other bytes (UTF-8) stay as they are.
std::string AuditText(std::string_view text);

// Words as ["one","two"], each an AuditText.
std::string AuditWords(const std::vector<std::string>& words);

class AuditLog {
 public:
  AuditLog(std::string user, long login);
  AuditLog(const AuditLog&) = delete;
  AuditLog& operator=(const AuditLog&) = delete;

  // Where the lines go: the file when one is named and can be opened, else
  // syslog under `facility`. The one line for standard error when the file
  // cannot be written; nothing when all is well.
  std::optional<std::string> Open(const std::optional<std::string>& file, const std::string& facility);

  // One line: the login and user, "event=" and the event, then `fields`
  // ("name=value ...", values made with AuditText where they are text).
  // A line that the file does not take goes to syslog, as does every line
  // after it; with a file named, each line that misses it counts as lost.
  void Write(std::string_view event, std::string_view fields = {});

  // The end of the login: how it ended, the lines lost and its length.
  void WriteLogout(std::string_view how);

  // The lines so far that a named file did not take.
  unsigned Lost() const { return lost_; }

 private:
  std::string prefix_;
  long login_ = 0;
  std::string facility_;
  AppendFile file_;
  bool fileNamed_ = false;  // lines that miss it are lost
  bool toFile_ = false;
  bool systemLogOpen_ = false;
  unsigned lost_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Whole seconds since `start`, on the monotonic clock.
long SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace tolvik
