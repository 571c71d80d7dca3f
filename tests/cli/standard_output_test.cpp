// No program reports success after a write to its standard output failed:
// a full disk (/dev/full) or a standard output that is closed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace tolvik {
namespace {

using testing::RunCommand;
using testing::ShellQuote;

struct Outcome {
  int code = -1;
  std::string err;  // all of standard error
};

// `command` in `dir` under sh, its standard output sent to `out`.
Outcome RunTo(const std::string& dir, const std::string& command, const std::string& out) {
  int status = -1;
  const std::string inner = "cd " + ShellQuote(dir) + " && " + command + " 2>&1 " + out;
  Outcome run;
  run.err = RunCommand("sh -c " + ShellQuote(inner), &status);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Case {
  const char* program;  // as it names itself
  std::string path;
  const char* args;
};

std::vector<Case> Cases() {
  return {
      {"tolvik", TOLVIK_PROGRAM, "--help"}, {"tolvik", TOLVIK_PROGRAM, "-V"},
      {"menu", MENU_PROGRAM, "--help"},     {"menu", MENU_PROGRAM, "--version"},
      {"mnu", MNU_PROGRAM, "--help"},       {"mnu", MNU_PROGRAM, "--version"},
      {"mnu", MNU_PROGRAM, "dump"},  // the demo's menus as TOML
      {"mnu", MNU_PROGRAM, "tree"},         {"make-demo-menu", MAKE_DEMO_MENU_PROGRAM, "--help"},
  };
}

TEST(StandardOutput, AFailedWriteEndsInWriteErrorAndExitStatus1) {
  testing::ScratchDir dir;
  ASSERT_EQ(RunTo(dir.Path(), ShellQuote(MAKE_DEMO_MENU_PROGRAM) + " .", ">/dev/null").code, 0);
  for (const Case& c : Cases()) {
    const std::string command = ShellQuote(c.path) + " " + c.args;
    SCOPED_TRACE(command);
    const Outcome fine = RunTo(dir.Path(), command, ">/dev/null");
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_EQ(fine.err, "");
    const Outcome full = RunTo(dir.Path(), command, ">/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, std::string(c.program) + ": write error: No space left on device\n");
    const Outcome closed = RunTo(dir.Path(), command, ">&-");
    EXPECT_EQ(closed.code, 1);
    EXPECT_EQ(closed.err, std::string(c.program) + ": write error: Bad file descriptor\n");
  }
}

// A program that writes nothing to a closed standard output keeps its own
// exit status; a full one is never touched.
TEST(StandardOutput, NothingWrittenIsNoWriteError) {
  testing::ScratchDir dir;
  ASSERT_EQ(RunTo(dir.Path(), ShellQuote(MAKE_DEMO_MENU_PROGRAM) + " .", ">/dev/null").code, 0);
  ASSERT_EQ(RunTo(dir.Path(), ShellQuote(MNU_PROGRAM) + " dump", ">menus.toml").code, 0);
  struct Quiet {
    std::string command;
    int code;
  };
  for (const Quiet& q :
       {Quiet{ShellQuote(TOLVIK_PROGRAM) + " --bogus", 2}, Quiet{ShellQuote(MENU_PROGRAM) + " --bogus", 2},
        Quiet{ShellQuote(MNU_PROGRAM) + " dump --bogus", 2}, Quiet{ShellQuote(MNU_PROGRAM) + " load menus.toml", 0}}) {
    SCOPED_TRACE(q.command);
    for (const char* out : {">&-", ">/dev/full"}) {
      const Outcome run = RunTo(dir.Path(), q.command, out);
      EXPECT_EQ(run.code, q.code) << out;
      EXPECT_EQ(run.err.find("write error"), std::string::npos) << out << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace tolvik
