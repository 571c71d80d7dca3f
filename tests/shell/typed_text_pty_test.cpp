// Text typed at a parameter prompt reaches the command exactly as typed:
// the shell and the loop driver `menu` in a real pseudo-terminal, the
// launch script in code page 437 between them.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef MENU_EXECUTABLE
#error "MENU_EXECUTABLE names the loop driver under test"
#endif

namespace tolvik {
namespace {

using testing::HaveTmux;
using testing::ShellQuote;

// Every argument it gets, each followed by "|", one line per run.
constexpr const char* ArgsProgram =
    "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> args.txt\necho >> args.txt\n";

struct Typed {
  const char* what;
  std::string line;  // as typed, in UTF-8; words apart by single blanks
};

std::string Expected(const std::vector<Typed>& typed) {
  std::string out;
  for (const Typed& t : typed) {
    std::string line = t.line;
    for (char& c : line)
      if (c == ' ') c = '|';
    out += line + "|\n";
  }
  return out;
}

TEST(TypedTextInATerminal, ParametersArriveByteForByteAsTyped) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<Typed> typed = {
      {"ascii", "hello World 42"},
      {"national letters", "caf\xC3\xA9 M\xC3\xBCller \xC3\x85se \xC3\xB1"},
      {"box drawing and blocks", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xE2\x96\x91\xE2\x96\x88"},
      // "╚ü" is C8 81 in code page 437, bytes that are UTF-8 for another letter.
      {"a pair that is UTF-8 as bytes", "x \xE2\x95\x9A\xC3\xBC y"},
      // More such pairs: "╔" C9 and "é" 82, "╗" BB... leads C2-DF with continuations.
      {"more such pairs", "\xE2\x95\x94\xC3\xA9 \xE2\x94\x98\xC3\xA2 \xE2\x96\x88\xC2\xA2 \xCE\xB1\xC3\xA7"},
  };
  testing::ScratchDir dir;
  dir.Write("ARGS", ArgsProgram, true);
  std::string upper;
  for (char c : dir.Path()) upper.push_back(c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c));
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord("Args", 'C', upper, "ARGS", true, "Words:")));

  testing::TmuxSession tmux("sh -c " + ShellQuote("LANG=C.UTF-8 LC_ALL=C.UTF-8 " + ShellQuote(MENU_EXECUTABLE) +
                                                  "; echo \"EXIT=$?\"; exec sleep 600"),
                            80, 25, dir.Path());
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.what);
    ASSERT_TRUE(tmux.WaitForText("Main menu."));
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("Words:"));
    tmux.Text(t.line);
    tmux.Keys("Enter");
  }
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
  EXPECT_EQ(dir.Read("args.txt"), Expected(typed));
}

// Refused before the screen is touched: nothing on standard output, one line
// on standard error, exit code 2.
TEST(StartFolder, ANameTheScriptCannotHoldIsRefusedBeforeTheScreen) {
  testing::ScratchDir dir;
  const std::string folder = dir.MakeDir("menus\ntouch INJECTED");
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(dir.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(99);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(TOLVIK_EXECUTABLE, TOLVIK_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(dir.Read("out"), "");
  EXPECT_EQ(dir.Read("err"), "tolvik: cannot start in \"" + dir.Path() +
                                 "/menus\\x0Atouch INJECTED\": its name holds a character that code page 437 "
                                 "cannot show\n");
  EXPECT_FALSE(dir.Exists("menus\ntouch INJECTED/()TEMP.BAT"));
}

}  // namespace
}  // namespace tolvik
