// A command line whose program the driver found and whose words mean
// nothing more to /bin/sh starts that program directly: it must see what it
// would have seen started by /bin/sh's `exec`.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/shell_exec.h"
#include "posix/posix_host.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

struct Ran {
  int code = 0;
  std::string out;
  std::string err;
};

// The lines of `text` in order, so that two environments compare as sets.
std::string Sorted(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

class DirectCommand : public ::testing::Test {
 protected:
  DirectCommand() : programs(folder.MakeDir("programs")), work(folder.MakeDir("work")) {
    folder.Write("programs/no-hash-bang", "echo \"[$0][$1][$PWD]\"\n", true);
    folder.Write("programs/not-executable", "#!/bin/sh\necho ran\n");
    folder.MakeDir("programs/folder");
    link = folder.Path() + "/link";
    EXPECT_EQ(symlink(work.c_str(), link.c_str()), 0);
  }

  // What `run` makes of the standard output and error of this process.
  template <typename Run>
  Ran Captured(Run run) {
    fflush(stdout);
    fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    const int out = open(folder.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(folder.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    Ran ran;
    ran.code = run();
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    for (int fd : {savedOut, savedErr, out, err}) close(fd);
    ran.out = folder.Read("out");
    ran.err = folder.Read("err");
    return ran;
  }

  // As the driver runs a line whose program it found.
  Ran Direct(const std::string& dir, const std::string& line, const std::vector<std::string>& args = {}) {
    return Captured([&] {
      const std::optional<std::vector<std::string>> words = PlainCommandWords(line, args);
      if (!words) return host.RunCommand(dir, line, args);
      const CommandEnd end = host.RunFoundProgram(dir, line, args, *words);
      return end.signal != 0 ? 128 + end.signal : end.status;
    });
  }
  Ran ThroughShell(const std::string& dir, const std::string& line, const std::vector<std::string>& args = {}) {
    ProgramRun run;
    run.dir = dir;
    run.argv = {"/bin/sh", "-c", ExecInPlace(line), "/bin/sh"};  // the route of every line before
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    return Captured([&] { return host.StartProgram(run); });
  }

  // Both ways alike: the status, the output (sorted for an environment:
  // /bin/sh hands it on in an order of its own) and the error output.
  void ExpectAlike(const std::string& dir, const std::string& line, bool sortOutput = false,
                   const std::vector<std::string>& args = {}) {
    SCOPED_TRACE(line);
    const Ran direct = Direct(dir, line, args);
    const Ran shell = ThroughShell(dir, line, args);
    EXPECT_EQ(direct.code, shell.code);
    EXPECT_EQ(sortOutput ? Sorted(direct.out) : direct.out, sortOutput ? Sorted(shell.out) : shell.out);
    EXPECT_EQ(direct.err, shell.err);
  }

  testing::ScratchDir folder;
  std::string programs;
  std::string work;
  std::string link;
  PosixHost host{"/nonexistent/tolvik"};
};

TEST_F(DirectCommand, GivesTheProgramTheArgumentsFolderAndStatusOfTheShell) {
  const std::string lines[] = {
      "'/usr/bin/printf' '[%s]' a 'b c' '' 'it'\\''s' x\\ y --opt=1,2:3@h%4_",
      "'/usr/bin/pwd' -P",
      "'/usr/bin/false'",
      "'/usr/bin/sh' -c 'exit 7'",
      "'" + programs + "/no-hash-bang' 'one two'",
      // Lines that still go to /bin/sh.
      "'/usr/bin/printf' '[%s]' *",
      "'/usr/bin/printf' '[%s]' \"$0\" > printed; '/usr/bin/cat' printed",
  };
  for (const std::string& line : lines) {
    ExpectAlike(work, line);
    ExpectAlike(link, line);
  }
  EXPECT_TRUE(PlainCommandWords(lines[0])) << "the first lines take the direct route";
}

// A locked line's typed words come as the line's arguments, for "$@".
TEST_F(DirectCommand, TakesTheLinesArgumentsWhereItSaysSo) {
  const std::vector<std::string> args = {"a b", "$(id)", "it's", "\"", "", "*"};
  const std::string lines[] = {
      "'/usr/bin/printf' '[%s]'  \"$@\"",
      "'/usr/bin/printf' '[%s]' \\  \"$@\"",  // a backslash at the end escapes one blank
      "'/usr/bin/printf' '[%s]' x\"$@\"",     // joined to a word: /bin/sh's
  };
  for (const std::string& line : lines) ExpectAlike(work, line, false, args);
  EXPECT_EQ(PlainCommandWords(lines[1], args),
            (std::vector<std::string>{"/usr/bin/printf", "[%s]", " ", "a b", "$(id)", "it's", "\"", "", "*"}));
  EXPECT_FALSE(PlainCommandWords(lines[2], args));
}

TEST_F(DirectCommand, FailsWithTheShellsStatus) {
  for (const char* name : {"missing", "not-executable", "folder"}) {
    SCOPED_TRACE(name);
    const std::string line = "'" + programs + "/" + name + "' x";
    const Ran direct = Direct(work, line);
    EXPECT_EQ(direct.code, ThroughShell(work, line).code);
    EXPECT_EQ(direct.code, std::string(name) == "missing" ? 127 : 126);
    EXPECT_NE(direct.err.find(programs + "/" + name), std::string::npos) << direct.err;
  }
}

TEST_F(DirectCommand, AFolderThatIsGoneRunsNothing) {
  const std::string gone = folder.Path() + "/gone";
  for (const std::string& line : {std::string("'/usr/bin/true'"), std::string("'/usr/bin/true' *")}) {
    SCOPED_TRACE(line);
    const Ran ran = Direct(gone, line);
    EXPECT_EQ(ran.code, 127);
    EXPECT_EQ(ran.err, "menu: cannot enter " + gone + ": " + std::strerror(ENOENT) + "\n");
  }
}

TEST_F(DirectCommand, GivesTheEnvironmentOfTheShell) {
  const std::string line = "'/usr/bin/env'";
  ASSERT_TRUE(PlainCommandWords(line));
  setenv("a-b", "not a shell name", 1);
  setenv("OPTIND", "7", 1);
  setenv("IFS", "x", 1);
  setenv("PPID", "1", 1);
  setenv("EMPTY", "", 1);
  setenv("OLDPWD", "/old", 1);
  // PWD kept where it names the folder the command runs in, the folder's
  // own path otherwise.
  for (const std::string& pwd :
       {link, work, folder.Path(), std::string("/nowhere"), std::string("relative"), std::string()}) {
    SCOPED_TRACE(pwd);
    if (pwd.empty())
      unsetenv("PWD");
    else
      setenv("PWD", pwd.c_str(), 1);
    ExpectAlike(link, line, true);
    ExpectAlike(link, "'/usr/bin/pwd' -L");
  }
  for (const char* name : {"a-b", "OPTIND", "IFS", "PPID", "EMPTY", "OLDPWD"}) unsetenv(name);
}

TEST_F(DirectCommand, GivesALockedLoginsEnvironmentAsTheShellDoes) {
  host.SetCommandEnvironment({"PATH=/usr/bin:/bin", "LANG=C.UTF-8", "a-b=1", "IFS=x", "OPTIND=3", "PWD=" + link, "X="});
  ExpectAlike(link, "'/usr/bin/env'", true);
  ExpectAlike(work, "'/usr/bin/env'", true);
}

TEST_F(DirectCommand, LeavesTheSignalsAsTheShellDoes) {
  // Ignored and blocked signals are inherited; caught ones are the
  // default again after exec.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGUSR1, &ignore, &before);
  sigset_t blocked, old;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigprocmask(SIG_BLOCK, &blocked, &old);
  // SigQ, the signals queued for the user anywhere, is no part of it.
  ExpectAlike(work, "'/usr/bin/grep' ^Sig[BIC] /proc/self/status");
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
}  // namespace tolvik
