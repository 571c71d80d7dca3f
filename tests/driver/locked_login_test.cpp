// The built `menu --locked` with a stand-in shell and a configuration file:
// the audit lines of a whole login, read from --log-file; a log file that
// cannot be written; the environment a command sees; the configuration's
// ownership and mistakes.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/launch_contract.h"
#include "driver/audit_log.h"
#include "real_run.h"
#include "support/fake_shell.h"
#include "support/fault_injection.h"

namespace tolvik {
namespace {

constexpr const char* AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
constexpr unsigned Nobody = 65534;

// Every argument on a line of its own.
constexpr const char* ArgsProgram = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";
// Ends as a program killed from outside does.
constexpr const char* KilledProgram = "#!/bin/sh\nkill -9 $$\n";
constexpr const char* EnvProgram = "#!/bin/sh\nenv | sort > env.txt\n";

class LockedLogin : public RealRun {
 protected:
  LockedLogin() : work(folder.MakeDir("work")) {
    AddShell();
    folder.Write("home/MAIN.MNU", std::string(512, '\0'));
    folder.Write("work/args", ArgsProgram, true);
    folder.Write("work/killed", KilledProgram, true);
    folder.Write("work/env", EnvProgram, true);
  }

  // The script a locked shell writes for `command` on its first line of
  // words, after the remark that names the entry.
  std::string Chosen(const std::string& description, const std::string& command, const std::string& typed, bool ask) {
    const MenuEntry entry = testing::CommandEntry('C', testing::UpperDosDir(work), command, ask);
    std::string script = testing::CommandFormScript(entry, "", home);
    if (ask) script.replace(script.find(command + " \r\n"), command.size() + 3, command + ParamMark + typed + "\r\n");
    return "REM " + description + "\r\n" + script;
  }

  // The log's lines without the time and the process id, which change, and
  // with every duration as N.
  std::string Log(const std::string& name = "audit.log") {
    const std::string text = folder.Read(name);
    const std::regex stamp("^[0-9T:Z-]+ menu\\[[0-9]+\\]: login=[0-9]+ ");
    std::string lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines += std::regex_replace(text.substr(start, end - start), stamp, "") + "\n";
    return std::regex_replace(lines, std::regex("seconds=[0-9]+"), "seconds=N");
  }
  std::string LogFile() const { return folder.Path() + "/audit.log"; }

  std::string work;
};

TEST_F(LockedLogin, TheAuditLogTellsTheLoginItsLaunchesAndTheirEnds) {
  const std::string hostile = "-rf \"a b\" $(id) \x1B[2J it's";
  Plan(1, 0, Chosen("Repeat \"words\"", "ARGS", hostile, true));
  Plan(2, 0, Chosen("Crash", "KILLED", "", false));
  Plan(3, 0, testing::LeavingFormScript());
  ASSERT_EQ(Run("--locked --log-file '" + LogFile() + "'", "SSH_CLIENT='10.0.0.5 51234 22'"), 0) << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(folder.Read("work/args.txt"), "-rf\n\"a\nb\"\n$(id)\n\x1B[2J\nit's\n");
  const std::string program = "'" + work + "/args'";
  EXPECT_EQ(Log(), "user=\"root\" event=start tty=\"\" ssh=\"10.0.0.5 51234 22\" folder=\"" + home +
                       "\"\n"
                       "user=\"root\" event=launch entry=\"Repeat \\\"words\\\"\" command=\"" +
                       program +
                       "\" words=[\"-rf\",\"\\\"a\",\"b\\\"\",\"$(id)\",\"\\x1B[2J\",\"it's\"]\n"
                       "user=\"root\" event=end status=0 seconds=N\n"
                       "user=\"root\" event=launch entry=\"Crash\" command=\"'" +
                       work +
                       "/killed'\" words=[]\n"
                       "user=\"root\" event=end signal=9 seconds=N\n"
                       "user=\"root\" event=logout how=leave lost=0 seconds=N\n");
  // Each line names its login, the same for the whole login, and is stamped.
  const std::string raw = folder.Read("audit.log");
  const std::regex stamped("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ menu\\[(\\d+)\\]: login=\\1 user=");
  std::size_t start = 0;
  for (std::size_t end; (end = raw.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_TRUE(std::regex_search(raw.substr(start, end - start), stamped)) << raw.substr(start, end - start);
}

// The file cannot be written: the menu goes on, says so once before the
// first screen, and the lines go to syslog instead.
TEST_F(LockedLogin, ALogFileThatCannotBeWrittenStopsNothing) {
  Plan(1, 0, Chosen("Args", "ARGS", "x", true));
  Plan(2, 0, testing::LeavingFormScript());
  const std::string missing = folder.Path() + "/no/such/folder/audit.log";
  EXPECT_EQ(Run("--locked --log-file '" + missing + "'"), 0);
  EXPECT_EQ(Err(), "menu: cannot write the log file " + missing +
                       ": No such file or directory; the audit lines go to syslog\n");
  EXPECT_EQ(folder.Read("work/args.txt"), "x\n");
  EXPECT_EQ(folder.Read("plan/count"), "2\n");
}

TEST_F(LockedLogin, ACommandSeesOnlyTheSmallEnvironment) {
  const std::string config = folder.Write("locked.toml",
                                          "path = \"/usr/bin:/bin\"\nkeep_env = [\"TZ\"]\n"
                                          "env = { TEAM = \"blue\", LANG = \"C.UTF-8\" }\n");
  Plan(1, 0, Chosen("Env", "ENV", "", false));
  Plan(2, 0, testing::LeavingFormScript());
  ASSERT_EQ(Run("--locked --config '" + config + "' --log-file '" + LogFile() + "'",
                "-i PATH=/tmp/evil:/usr/bin:/bin TERM=vt100 HOME=/tmp LANG=nb_NO.UTF-8 LC_TIME=C TZ=UTC PAGER=less "
                "EDITOR=vi VISUAL=vi LD_LIBRARY_PATH=/tmp SHELL=/bin/bash FOO=bar"),
            0)
      << Err();
  EXPECT_EQ(folder.Read("work/env.txt"),
            "HOME=/root\nLANG=C.UTF-8\nLC_TIME=C\nLESSSECURE=1\nLOGNAME=root\nPATH=/usr/bin:/bin\n"
            "PWD=" +
                work +
                "\n"  // /bin/sh's own
                "SHELL=/bin/false\nTEAM=blue\nTERM=vt100\nTZ=UTC\nUSER=root\n");
}

// A file that fails half way: that line and every later one go to syslog,
// and each counts as lost.
TEST_F(LockedLogin, LinesTheFileDoesNotTakeAreCounted) {
  AuditLog audit("ann", 42);
  ASSERT_EQ(audit.Open(LogFile(), "authpriv"), std::nullopt);
  testing::FileFaults faults;
  faults.FailAt(testing::FileCall::Write, 2, ENOSPC);
  audit.Write("start");
  audit.Write("launch", "entry=\"a\"");
  audit.Write("end", "status=0");
  EXPECT_EQ(audit.Lost(), 2u);
  EXPECT_EQ(Log(), "user=\"ann\" event=start\n");
  EXPECT_EQ(faults.Calls(testing::FileCall::Write), 2) << "no line is tried on the file again";
}

// The idle time reaches a locked shell alone: from the file, an option over
// it, and never from outside.
TEST_F(LockedLogin, TheIdleTimeFromTheFileAndTheOptionThatWins) {
  std::string shell = ShellStandIn;
  const std::string locks = "echo \"${TOLVIK_LOCKED-unset}\" >> \"$plan/locks\"\n";
  shell.replace(shell.find(locks), locks.size(), locks + "echo \"${TOLVIK_IDLE_SECONDS-unset}\" >> \"$plan/idle\"\n");
  folder.Write("bin/tolvik", shell, true);
  const std::string config = folder.Write("locked.toml", "idle_timeout = \"15m\"\n");
  const std::string log = " --log-file '" + LogFile() + "'";
  for (const std::string& args :
       {"--locked --config '" + config + "'" + log, "--locked --idle-timeout 90s --config '" + config + "'" + log,
        "--locked --idle-timeout 0 --config '" + config + "'" + log, std::string("")}) {
    fs::remove(folder.File("plan/count"));
    Plan(1, 0);
    EXPECT_EQ(Run(args, "TOLVIK_IDLE_SECONDS=5"), 0) << args << Err();
  }
  EXPECT_EQ(folder.Read("plan/idle"), "900\n90\nunset\nunset\n");
}

// The configuration decides what the login may do: it is held to the menu
// folder's rule, and a mistake in it refuses the start.
TEST_F(LockedLogin, ABadOrUnguardedConfigurationRefusesTheStart) {
  struct Case {
    std::string text;
    mode_t mode;
    std::string says;
  };
  const std::string config = folder.Path() + "/locked.toml";
  for (const Case& c :
       {Case{"idle_timeout = \"5m\"\n", 0666, config + " can be written by its group or by others"},
        Case{"idle_timeout = \"5m\"\n", 0620, config + " can be written by its group or by others"},
        Case{"\nidle_timeout = \"soon\"\n", 0644,
             config + ":2: idle_timeout 'soon' is no duration; write it as \"15m\", \"90s\" or \"1h30m\""},
        Case{"shell = \"/bin/sh\"\nlog_file = \"x\"\n", 0644,
             config +
                 ":1: unknown key 'shell'; the file holds idle_timeout, log_facility, "
                 "log_file, path, env, keep_env and [[menu]]\nmenu: " +
                 config + ":2: log_file must be an absolute path, not 'x'"}}) {
    SCOPED_TRACE(c.text);
    folder.Write("locked.toml", c.text);
    ASSERT_EQ(chmod(config.c_str(), c.mode), 0);
    EXPECT_EQ(Run("--locked --config '" + config + "'"), 2);
    EXPECT_EQ(Err(), "menu: " + c.says + "\n");
    EXPECT_FALSE(folder.Exists("plan/count")) << "the shell never started";
  }
  EXPECT_EQ(Run("--locked --config '" + folder.Path() + "/none.toml'"), 2);
  EXPECT_EQ(Err(), "menu: " + folder.Path() + "/none.toml: No such file or directory\n")
      << "a named file must be there";
  EXPECT_EQ(Run("--config '" + config + "'"), 2) << "only a locked menu reads one";
}

// As the locked user: a configuration of the user's own is refused.
TEST_F(LockedLogin, AsAnotherUserTheConfigurationMustBelongToSomeoneElse) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run menu as nobody";
  for (const std::string& path : {folder.Path(), folder.Path() + "/bin", home, menu, folder.Path() + "/bin/tolvik"})
    ASSERT_EQ(chmod(path.c_str(), 0755), 0) << path;
  ASSERT_EQ(chmod((folder.Path() + "/plan").c_str(), 0777), 0);
  ASSERT_EQ(chmod((home + "/MAIN.MNU").c_str(), 0644), 0);
  const std::string config = folder.Write("locked.toml", "idle_timeout = \"5m\"\n");
  ASSERT_EQ(chmod(config.c_str(), 0644), 0);
  Plan(1, 0);
  EXPECT_EQ(Run("--locked --config '" + config + "' --log-file '" + folder.File("plan/audit.log") + "'", "", AsNobody),
            0)
      << Err();
  fs::remove(folder.Path() + "/plan/count");
  ASSERT_EQ(chown(config.c_str(), Nobody, Nobody), 0);
  EXPECT_EQ(Run("--locked --config '" + config + "' --log-file '" + folder.File("plan/audit.log") + "'", "", AsNobody),
            2);
  EXPECT_EQ(Err(),
            "menu: " + config + " belongs to the user menu runs as; it must belong to root or an administrator\n");
  EXPECT_FALSE(folder.Exists("plan/count"));
}

}  // namespace
}  // namespace tolvik
