// The built `menu` holds its folders by descriptor: the loop's private
// folder lies only where no other user can rename it, the shell comes back
// to the start folder however it was moved, and SIGHUP or SIGTERM still
// leave nothing behind. Each attack runs as a second user where it needs one.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "real_run.h"
#include "support/fake_shell.h"

namespace tolvik {
namespace {

constexpr unsigned Nobody = 65534;
constexpr const char* AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// The first line of a file, without its line end.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class HeldFolders : public RealRun {
 protected:
  HeldFolders() { AddShell(); }

  // A folder of Nobody's with `mode`, which Nobody can reach.
  std::string NobodysFolder(const std::string& name, mode_t mode) {
    const std::string path = folder.MakeDir(name);
    EXPECT_EQ(chown(path.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
  }
};

// Root's loop in a base that another user owns (su without "-" keeps the
// user's XDG_RUNTIME_DIR): the user renames the loop's folder after the
// shell wrote its script, and plants a script of their own under the name.
TEST_F(HeldFolders, RootsLoopFolderIsNeverInABaseAnotherUserCouldRename) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own folders as nobody";
  OpenToOthers();
  const std::string attack = std::string(AsNobody) +
                             " sh -c 'd=\"$TOLVIK_SCRIPT_DIR\"; mv \"$d\" \"$d.old\" && mkdir \"$d\" && "
                             "printf \"ECHO=OFF\\r\\nTOUCH PWNED\\r\\n\" > \"$d/()TEMP.BAT\"' 2>/dev/null";
  struct Case {
    const char* what;
    std::string base;  // what the environment names
    const char* env;
  };
  const std::string own = NobodysFolder("xdg", 0700);
  const std::string open = NobodysFolder("tmp", 0755);
  const std::string rootsInNobodys = folder.MakeDir("tmp/roots");
  ASSERT_EQ(chmod(rootsInNobodys.c_str(), 0700), 0);
  for (const Case& c : {Case{"the user's XDG_RUNTIME_DIR", own, "XDG_RUNTIME_DIR="},
                        Case{"the user's TMPDIR", open, "-u XDG_RUNTIME_DIR TMPDIR="},
                        Case{"root's folder inside the user's", rootsInNobodys, "XDG_RUNTIME_DIR="}}) {
    SCOPED_TRACE(c.what);
    fs::remove(folder.Path() + "/plan/count");
    fs::remove(folder.Path() + "/plan/folders");
    fs::remove(home + "/PWNED");
    Plan(1, 0, testing::LeavingFormScript(), attack);
    EXPECT_EQ(Run("", std::string(c.env) + c.base), 0) << Err();
    EXPECT_FALSE(folder.Exists("home/PWNED")) << "root ran the other user's script";
    const std::string used = FirstLine(folder.Read("plan/folders"));
    EXPECT_NE(used.rfind(c.base, 0), 0u) << used;
    EXPECT_EQ(used.rfind("/tmp/menu-", 0), 0u) << used;
  }
}

// As a user who cannot write TMPDIR (and has no XDG_RUNTIME_DIR), the
// loop goes on to /tmp instead of giving up.
TEST_F(HeldFolders, ABaseThatCannotBeWrittenIsPassedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run menu as nobody";
  OpenToOthers();
  Plan(1, 0, testing::LeavingFormScript());
  EXPECT_EQ(Run("", "-u XDG_RUNTIME_DIR TMPDIR=/", AsNobody), 0) << Err();
  EXPECT_EQ(FirstLine(folder.Read("plan/folders")).rfind("/tmp/menu-", 0), 0u) << folder.Read("plan/folders");
  EXPECT_EQ(Err(), "");
}

// A command moves or removes the start folder (a redeploy while it runs)
// and leaves a folder of the old name, or a menu where its CD stood.
TEST_F(HeldFolders, TheShellComesBackOnlyToTheStartFolderItself) {
  struct Case {
    const char* what;
    const char* command;  // run in work/, beside home/
    const char* args;
    int code;
    std::string starts;  // the second start, if any
    std::string says;
  };
  const std::string work = folder.MakeDir("work");
  const std::string planted = "mkdir ../home && : > ../home/MAIN.MNU && : > MAIN.MNU";
  for (const Case& c :
       {Case{"moved", "mv ../home ../moved && ", "", 0, folder.Path() + "/moved", ""},
        Case{"removed", "rm -r ../home && ", "", 1, "", "menu: the start folder " + home + " is gone\n"},
        Case{"removed, locked", "rm -r ../home && ", "--locked", 1, "",
             "menu: the start folder " + home + " is gone\n"}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder.Path() + "/moved");
    fs::remove_all(home);
    fs::remove_all(folder.Path() + "/plan");
    folder.MakeDir("plan");
    folder.Write("home/MAIN.MNU", std::string(512, '\0'));
    ASSERT_EQ(chmod(home.c_str(), 0755), 0);
    folder.Write("work/redeploy", std::string("#!/bin/sh\n") + c.command + planted + "\n", true);
    Plan(1, 0,
         testing::CommandFormScript(testing::CommandEntry('C', testing::UpperDosDir(work), "REDEPLOY", false), "",
                                    home));
    Plan(2, 0, testing::LeavingFormScript());
    EXPECT_EQ(Run(c.args), c.code) << Err();
    EXPECT_EQ(folder.Read("plan/starts"), home + "\n" + (c.starts.empty() ? "" : c.starts + "\n"));
    EXPECT_EQ(Err(), c.says);
  }
}

// Starts `menu` in the start folder with no terminal, ignoring SIGHUP when
// asked, as nohup starts it; its process id.
pid_t StartMenu(const std::string& menu, const std::string& home, const std::string& err, bool ignoreHup = false) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignoreHup) signal(SIGHUP, SIG_IGN);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(home.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(menu.c_str(), menu.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits for `pid` at most 15 seconds, then kills it: its status, or -1.
int WaitAtMost(pid_t pid) {
  for (int i = 0; i < 150; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A dropped ssh link (SIGHUP) or a kill (SIGTERM) while the shell runs:
// menu ends the shell, removes its folder, and ends by that signal.
TEST_F(HeldFolders, SigHupAndSigTermLeaveNoFolderBehind) {
  for (int signal : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::remove_all(folder.Path() + "/plan");
    folder.MakeDir("plan");
    Plan(1, 0, "", ": > \"$plan/ready\"; exec sleep 20");
    const pid_t pid = StartMenu(menu, home, folder.Path() + "/err");
    ASSERT_GT(pid, 0);
    bool ready = false;
    for (int i = 0; i < 150 && !ready; ++i) {
      ready = folder.Exists("plan/ready");
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(ready) << Err();
    ASSERT_EQ(kill(pid, signal), 0);
    const int status = WaitAtMost(pid);
    ASSERT_NE(status, -1) << "menu did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    const std::string used = FirstLine(folder.Read("plan/folders"));
    ASSERT_FALSE(used.empty());
    EXPECT_FALSE(fs::exists(used)) << used << " is left behind";
    EXPECT_EQ(Err(), "");
  }
}

// Started by nohup, menu lets SIGHUP pass and ends by SIGTERM alone.
TEST_F(HeldFolders, AHangUpThatMenuWasToldToIgnoreStaysIgnored) {
  Plan(1, 0, "ECHO=OFF\r\nMENU\r\n", ": > \"$plan/ready\"; exec sleep 2");
  Plan(2, 0, testing::LeavingFormScript());
  const pid_t pid = StartMenu(menu, home, folder.Path() + "/err", true);
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 150 && !folder.Exists("plan/ready"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(folder.Exists("plan/ready")) << Err();
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  const int status = WaitAtMost(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(folder.Read("plan/count"), "2\n") << "the shell ran on and came back";
}

}  // namespace
}  // namespace tolvik
