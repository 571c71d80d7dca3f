#include "support/second_user.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>

namespace tolvik::testing {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

int RunAs(uid_t uid, const std::string& command) {
  const std::string id = std::to_string(uid);
  const std::string line = "timeout 30 setpriv --reuid=" + id + " --regid=" + id + " --clear-groups /bin/sh -c " +
                           Quoted(command) + " </dev/null";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SharedFolder::SharedFolder() {
  std::string pattern = "/tmp/tolvik-shared-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chmod(pattern.c_str(), 0777) != 0)
    throw std::runtime_error("cannot make a shared folder");
  path_ = fs::canonical(pattern).string();
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

SharedFolder::~SharedFolder() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

}  // namespace tolvik::testing
