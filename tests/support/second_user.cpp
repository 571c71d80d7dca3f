/*
 * Runs a command under another numeric user by wrapping it in timeout, setpriv and a second shell.
 */
#include "support/second_user.h"

#include <stdlib.h>
#include <sys/wait.h>

namespace tolvik::testing {

std::string Quoted(const std::string& text) {
  std::string word = "'";
  // A quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

int RunAs(uid_t uid, const std::string& command) {
  const std::string id = std::to_string(uid);
  const std::string line = "timeout 30 setpriv --reuid=" + id + " --regid=" + id + " --clear-groups /bin/sh -c " +
                           Quoted(command) + " </dev/null";
  const int status = std::system(line.c_str());
  // Death by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tolvik::testing
