// The idle logout of `menu --locked` with the real shell in a real
// pseudo-terminal: a short idle time, the warning on the top rows, a key
// that keeps the login (and is not acted on), then the end of the login
// with exit status 0 and its audit line.

#include <gtest/gtest.h>

#include <string>

#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef MENU_EXECUTABLE
#error "MENU_EXECUTABLE names the loop driver, with the shell beside it"
#endif

namespace tolvik {
namespace {

using testing::ShellQuote;
using testing::TmuxSession;

constexpr const char* Warning = "This login ends in 2 seconds. Press any key to stay.";

TEST(IdleLogoutInATerminal, WarnsThenEndsTheLogin) {
  if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  dir.Write("MAIN.MNU", testing::MenuBytes({testing::CommandRecord("Date", 'C', "\\", "DATE")}));
  const std::string log = dir.File("audit.log");
  TmuxSession tmux("sh -c " + ShellQuote(ShellQuote(MENU_EXECUTABLE) + " --locked --idle-timeout 2s --log-file " +
                                         ShellQuote(log) + "; echo \"EXIT=$?\"; exec sleep 600"),
                   80, 25, dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  ASSERT_TRUE(tmux.WaitForRow(2, std::string(14, ' ') + Warning)) << tmux.Screen();
  // ESC at the top menu would end the login: at the warning it only stays.
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& lines) {
    return !TmuxSession::Contains(lines, Warning) && !lines.empty() && lines[0].rfind("Main menu.", 0) == 0;
  })) << tmux.Screen();
  EXPECT_FALSE(TmuxSession::Contains(tmux.Lines(), "EXIT=")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText(Warning)) << "the idle time starts anew";
  ASSERT_TRUE(tmux.WaitForText("EXIT=0")) << tmux.Screen();
  EXPECT_TRUE(TmuxSession::Contains(tmux.Lines(), "The login has ended: no key came in time.")) << tmux.Screen();
  const std::string audit = dir.Read("audit.log");
  EXPECT_NE(audit.find(" event=logout how=idle lost=0 "), std::string::npos) << audit;
}

}  // namespace
}  // namespace tolvik
