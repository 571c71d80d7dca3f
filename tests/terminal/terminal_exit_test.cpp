// The terminal as the program leaves it: in the user's own colours. A last
// screen that shows nothing (a command chosen, the top menu left) is
// cleared with the terminal's default attributes; one that leaves text for
// the user keeps it, and its rows that show nothing are cleared with them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/pty_reader.h"
#include "terminal/terminal_host.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view Sgr0 = "\x1b(B\x1b[m";  // xterm-256color's
constexpr std::string_view Black = "\x1b[40m";

// A menu on black, drawn; then the last screen, and the bytes of the end.
std::string EndWith(const TextScreen& last) {
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("NO_COLOR");
  testing::PtyReader pty(25, 80);
  TerminalOptions options;
  options.InFd = pty.Slave();
  options.OutFd = pty.Slave();
  options.TermName = "xterm-256color";
  TerminalHost host(options);
  TextScreen menu;
  menu.Fill(MakeAttr(15, 0));
  for (int col = 1; col <= 10; ++col) menu.At(col, 1).Ch = 'M';
  for (int col = 1; col <= 10; ++col) menu.At(col, 2) = Cell{'E', MakeAttr(14, 4)};
  host.Delay(menu, 0ms);
  pty.Output();
  host.Close(&last);
  return pty.Output();
}

TEST(TerminalExit, AScreenThatShowsNothingIsClearedInTheTerminalsOwnColours) {
  TextScreen cleared;
  cleared.Fill(MakeAttr(15, 0));  // as the shell clears it at its end
  const std::string out = EndWith(cleared);
  const std::size_t clear = out.find(std::string(Sgr0) + "\x1b[H\x1b[2J");
  ASSERT_NE(clear, std::string::npos) << ::testing::PrintToString(out);
  EXPECT_EQ(out.find(Black), std::string::npos) << "nothing painted black: " << ::testing::PrintToString(out);
  EXPECT_EQ(out.find("\x1b[4", clear + Sgr0.size()), std::string::npos) << ::testing::PrintToString(out);
}

TEST(TerminalExit, TextLeftForTheUserStaysAndTheRowsWithoutAnyAreClearedInTheTerminalsColours) {
  TextScreen stopped;
  stopped.Fill(MakeAttr(7, 0));
  const std::string text = "Runtime error 5";
  for (std::size_t i = 0; i < text.size(); ++i)
    stopped.At(static_cast<int>(i) + 1, 3).Ch = static_cast<std::uint8_t>(text[i]);
  stopped.CursorRow = 4;
  stopped.CursorCol = 1;
  const std::string out = EndWith(stopped);
  const std::size_t shown = out.find(text);
  ASSERT_NE(shown, std::string::npos) << ::testing::PrintToString(out);
  const std::size_t reset = out.find(Sgr0, shown);
  ASSERT_NE(reset, std::string::npos) << ::testing::PrintToString(out);
  for (const char* row : {"\x1b[1;1H\x1b[K", "\x1b[2;1H\x1b[K", "\x1b[4;1H\x1b[K", "\x1b[25;1H\x1b[K"})
    EXPECT_NE(out.find(row, reset), std::string::npos) << ::testing::PrintToString(row);
  EXPECT_EQ(out.find("\x1b[3;1H\x1b[K", reset), std::string::npos) << "the row with text stays as it is";
  EXPECT_EQ(out.find(Black, reset), std::string::npos) << ::testing::PrintToString(out);
}

}  // namespace
}  // namespace tolvik
