#include "posix/child_start.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/shell_exec.h"
#include "posix/command_environment.h"
#include "posix/end_signals.h"
#include "posix/output_log.h"

namespace tolvik {

namespace {

constexpr int NotStarted = 127;  // as /bin/sh reports a program it cannot find
constexpr int CannotRun = 126;   // as it reports one that it found but cannot run
constexpr const char* Interpreter = "/bin/sh";

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

[[noreturn]] void Fail(const std::string& what, int error, int code) {
  WriteAll(STDERR_FILENO, "menu: " + what + ": " + std::strerror(error) + "\n");
  _exit(code);
}

// /bin/sh's PWD: the one it was given while that names the folder it runs
// in, else the folder's own path.
std::string ShellPwd() {
  const char* given = std::getenv("PWD");
  struct stat named {
  }, here{};
  if (given != nullptr && given[0] == '/' && stat(given, &named) == 0 && stat(".", &here) == 0 &&
      named.st_dev == here.st_dev && named.st_ino == here.st_ino)
    return given;
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void ExecAsShellWould(const std::vector<std::string>& argv) {
  const std::vector<std::string> environment =
      ShellEnvironment(CurrentEnvironment(), static_cast<long>(getppid()), ShellPwd());
  std::vector<char*> envp = Pointers(environment);
  std::vector<char*> args = Pointers(argv);
  execve(args[0], args.data(), envp.data());
  int error = errno;
  if (error == ENOEXEC) {
    // A script without "#!": /bin/sh reads it itself.
    std::vector<std::string> script{Interpreter};
    script.insert(script.end(), argv.begin(), argv.end());
    std::vector<char*> scriptArgs = Pointers(script);
    execve(Interpreter, scriptArgs.data(), envp.data());
    error = errno;
  }
  const bool missing = error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
  Fail("cannot run " + argv[0], error, missing ? NotStarted : CannotRun);
}

}  // namespace

void StartChild(const ChildStart& start) {
  EndSignalsAsBefore();
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  if (start.defaultStop) signal(SIGTSTP, SIG_DFL);
  if (start.folderFd >= 0 ? fchdir(start.folderFd) != 0 : chdir(start.folder.c_str()) != 0)
    Fail("cannot enter " + (start.folderFd >= 0 ? std::string("the start folder") : start.folder), errno, NotStarted);
  if (const int err = start.outputLog.empty() ? 0 : SendOutputTo(start.outputLog))
    Fail("cannot make " + start.outputLog, err, NotStarted);
  if (start.environment != nullptr) ReplaceEnvironment(*start.environment);
  if (start.settings != nullptr) {
    for (const std::string& setting : *start.settings) {
      if (setting.find('=') == std::string::npos)
        unsetenv(setting.c_str());
      else
        putenv(const_cast<char*>(setting.c_str()));
    }
  }
  const std::vector<std::string>& argv = *start.argv;
  if (start.asShellExec) ExecAsShellWould(argv);
  std::vector<char*> args = Pointers(argv);
  execv(args[0], args.data());
  Fail("cannot run " + argv[0], errno, NotStarted);
}

}  // namespace tolvik
