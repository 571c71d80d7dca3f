// The display on terminal entries that would make it misbehave: one whose
// padding the terminfo library would send as NUL bytes (vt100) or sleep,
// and a hostile entry of the user's own, compiled with tic into a scratch
// TERMINFO folder, whose cursor move would read a number as a string. Each
// runs in a child under a time limit, on a pseudo-terminal of its own,
// whose every byte comes back.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"
#include "support/within_time.h"
#include "terminal/terminal_host.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

// Every byte the host sends for a first frame of a boxed screen, a change,
// and its end; in a child, under a time limit. Empty: it hung or died.
std::optional<std::string> BytesSent(const std::string& term) {
  return testing::WithinTime(10, [&term] {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return std::string("threw: openpty");
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    std::string out;
    auto drain = [&] {
      char buffer[65536];
      for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 0) > 0;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
      }
    };
    TerminalOptions options;
    options.InFd = slave;
    options.OutFd = slave;
    options.TermName = term;
    TextScreen screen;
    screen.Fill(MakeAttr(15, 1));
    for (int col = 1; col <= ScreenCols; ++col) screen.At(col, 1).Ch = 0xCD;
    {
      TerminalHost host(options);
      host.Delay(screen, 0ms);
      drain();
      screen.At(10, 10) = Cell{'x', MakeAttr(14, 4)};
      screen.CursorRow = 10;
      host.Delay(screen, 0ms);
      drain();
      host.Close(&screen);
    }
    drain();
    return out;
  });
}

TEST(TerminfoEntries, Vt100IsDrawnWithoutPadding) {
  const std::optional<std::string> out = BytesSent("vt100");
  ASSERT_TRUE(out.has_value()) << "hung or died";
  ASSERT_EQ(out->rfind("threw", 0), std::string::npos) << *out;
  EXPECT_EQ(out->find('\0'), std::string::npos) << "NUL padding";
  EXPECT_NE(out->find("\x1b[10;10H"), std::string::npos) << ::testing::PrintToString(*out);
}

// The user's own entry: a cursor move that would read its first number as a
// string, colours and a repeat likewise, padding that would sleep for
// minutes, a vertical move past the parameters given.
TEST(TerminfoEntries, AHostileEntryIsNeverExpandedNorSlept) {
  int status = 0;
  testing::RunCommand("tic -V", &status);
  if (status != 0) GTEST_SKIP() << "tic is not installed (ncurses-bin)";
  testing::ScratchDir scratch;
  const std::string source =
      scratch.Write("hostile.src",
                    "hostile|an entry that would crash or stall its reader,\n"
                    "\tam, xenl, cols#80, lines#25, colors#8,\n"
                    "\tcup=%p1%c%p2%c%p1%s, clear=\\E[H\\E[2J$<100000>, el=\\E[K$<100000*/>,\n"
                    "\tsgr0=\\E[0m$<99999>, bold=\\E[1m, rev=\\E[7m,\n"
                    "\tsetaf=\\E[3%p1%sm, setab=\\E[4%p1%lm, rep=%p1%c%p2%s, vpa=\\E[%p9%dd, hpa=\\E[%p1%99999dG,\n"
                    "\tsmkx=\\E[?1h$<100000>, rmkx=\\E[?1l, bel=^G$<100000>,\n");
  testing::RunCommand(
      "tic -x -o " + testing::ShellQuote(scratch.File("terminfo")) + " " + testing::ShellQuote(source) + " 2>&1",
      &status);
  ASSERT_EQ(status, 0) << "tic failed";
  setenv("TERMINFO", scratch.File("terminfo").c_str(), 1);
  const std::optional<std::string> out = BytesSent("hostile");
  unsetenv("TERMINFO");
  ASSERT_TRUE(out.has_value()) << "hung or died";
  ASSERT_EQ(out->rfind("threw", 0), std::string::npos) << *out;
  EXPECT_EQ(out->find('\0'), std::string::npos);
  EXPECT_EQ(out->find("$<"), std::string::npos) << "padding sent as text";
  EXPECT_NE(out->find("\x1b[10;10H"), std::string::npos) << "the built-in move: " << ::testing::PrintToString(*out);
  EXPECT_NE(out->find("\x1b[44m"), std::string::npos) << "the built-in colours: " << ::testing::PrintToString(*out);
}

}  // namespace
}  // namespace tolvik
