#include "posix/child_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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
#include "posix/write_all.h"

namespace tolvik {

namespace {

constexpr int NotStarted = 127;  // as /bin/sh reports a program it cannot find
constexpr int CannotRun = 126;   // as it reports one that it found but cannot run
constexpr const char* Interpreter = "/bin/sh";

void Complain(const std::string& what, int error) {
  WriteAll(STDERR_FILENO, "menu: " + what + ": " + std::strerror(error) + "\n");
}

[[noreturn]] void Fail(const std::string& what, int error, int code) {
  Complain(what, error);
  _exit(code);
}

// ShellPwd below, told in the parent of a folder `here` at `herePath`.
std::string ShellPwdOf(const char* given, const struct stat& here, const char* herePath) {
  struct stat named {};
  if (given != nullptr && given[0] == '/' && stat(given, &named) == 0 && named.st_dev == here.st_dev &&
      named.st_ino == here.st_ino)
    return given;
  char buffer[PATH_MAX];
  return realpath(herePath, buffer) != nullptr ? buffer : "";
}

// Failing to run a program as /bin/sh fails to: not found, or not runnable.
int ShellStatusOf(int error) {
  const bool missing = error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
  return missing ? NotStarted : CannotRun;
}

// `settings` with `setting` put in the place of the first of its name or
// added ("NAME=value"), the others of its name taken out; a bare "NAME"
// takes out every one: as putenv and unsetenv do.
void Apply(std::vector<std::string>& settings, const std::string& setting) {
  const std::size_t eq = setting.find('=');
  const std::string name = setting.substr(0, eq);
  bool placed = eq == std::string::npos;
  for (auto it = settings.begin(); it != settings.end();) {
    const bool named = it->size() > name.size() && it->compare(0, name.size(), name) == 0 && (*it)[name.size()] == '=';
    if (!named) {
      ++it;
    } else if (!placed) {
      *it++ = setting;
      placed = true;
    } else {
      it = settings.erase(it);
    }
  }
  if (!placed) settings.push_back(setting);
}

// What StartChild's steps make of the environment, told in the parent.
std::vector<std::string> ChildEnvironment(const ChildStart& start) {
  std::vector<std::string> settings;
  if (start.environment != nullptr) {
    // As ReplaceEnvironment: no setting without a name.
    for (const std::string& setting : *start.environment)
      if (const std::size_t eq = setting.find('='); eq != std::string::npos && eq != 0) Apply(settings, setting);
  } else {
    settings = CurrentEnvironment();
  }
  if (start.settings != nullptr)
    for (const std::string& setting : *start.settings) Apply(settings, setting);
  return settings;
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
  Fail("cannot run " + argv[0], error, ShellStatusOf(error));
}

// The file actions and attributes of one spawn, released at the end.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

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

pid_t SpawnChild(const ChildStart& start, int& code) {
  code = 0;
  // The folder is opened here, so that a folder that cannot be entered is
  // told from a program that cannot be run.
  int folder = start.folderFd;
  if (folder < 0) {
    folder = open(start.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
      Complain("cannot enter " + start.folder, errno);
      code = NotStarted;
      return 0;
    }
  }
  const auto closeOwn = [&] {
    if (folder != start.folderFd) close(folder);
  };
  std::vector<std::string> environment = ChildEnvironment(start);
  if (start.asShellExec) {
    struct stat here {};
    const std::string path = start.folderFd >= 0 ? "/proc/self/fd/" + std::to_string(folder) : start.folder;
    std::optional<std::string> given;
    for (const std::string& setting : environment)
      if (setting.starts_with("PWD=")) given = setting.substr(4);
    const std::string pwd =
        fstat(folder, &here) == 0 ? ShellPwdOf(given ? given->c_str() : nullptr, here, path.c_str()) : "";
    environment = ShellEnvironment(environment, static_cast<long>(getpid()), pwd);
  }
  std::vector<char*> envp = Pointers(environment);

  SpawnSetup setup;
  posix_spawn_file_actions_addfchdir_np(&setup.actions, folder);
  // A handler is the default again in the child by itself; these are
  // ignored here while the program runs and are its own there.
  sigset_t defaults{}, mask{};
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  if (start.defaultStop) sigaddset(&defaults, SIGTSTP);
  // The signals held for the start are let through in the child.
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  sigdelset(&mask, SIGHUP);
  sigdelset(&mask, SIGTERM);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setsigmask(&setup.attributes, &mask);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const std::vector<std::string>& argv = *start.argv;
  std::vector<char*> args = Pointers(argv);
  pid_t pid = 0;
  int error = posix_spawn(&pid, args[0], &setup.actions, &setup.attributes, args.data(), envp.data());
  if (error == ENOEXEC && start.asShellExec) {
    // A script without "#!": /bin/sh reads it itself.
    std::vector<std::string> script{Interpreter};
    script.insert(script.end(), argv.begin(), argv.end());
    std::vector<char*> scriptArgs = Pointers(script);
    error = posix_spawn(&pid, Interpreter, &setup.actions, &setup.attributes, scriptArgs.data(), envp.data());
  }
  // The child could not enter a folder that may not be searched.
  const bool entered = error != EACCES || faccessat(folder, ".", X_OK, AT_EACCESS) == 0;
  closeOwn();
  if (error == 0) return pid;
  if (!entered) {
    Complain("cannot enter " + (start.folderFd >= 0 ? std::string("the start folder") : start.folder), error);
    code = NotStarted;
    return 0;
  }
  Complain("cannot run " + argv[0], error);
  code = start.asShellExec ? ShellStatusOf(error) : NotStarted;
  return 0;
}

}  // namespace tolvik
