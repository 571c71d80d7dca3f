// The frames reach the terminal byte for byte, whatever output processing
// the user's modes ask for: a carriage return that became a line feed
// (stty ocrnl) would put every row after the first in the wrong place.

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/pty_reader.h"
#include "terminal/terminal_host.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

TEST(TerminalOutputModes, TheFrameIsSentAsWrittenWhateverTheOutputModes) {
  setenv("LC_ALL", "C.UTF-8", 1);
  testing::PtyReader pty(25, 80);
  termios modes{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &modes), 0);
  modes.c_oflag |= OPOST | OCRNL | ONLCR;
  ASSERT_EQ(tcsetattr(pty.Slave(), TCSANOW, &modes), 0);
  TerminalOptions options;
  options.InFd = pty.Slave();
  options.OutFd = pty.Slave();
  options.TermName = "xterm-256color";
  TerminalHost host(options);
  TextScreen screen;
  for (int row = 1; row <= 3; ++row) screen.At(1, row).Ch = 'A';
  host.Delay(screen, 0ms);
  const std::string out = pty.Output();
  EXPECT_NE(out.find("A\x1b[K\r\nA\x1b[K\r\nA"), std::string::npos) << ::testing::PrintToString(out);
  host.Close();
  termios after{};
  tcgetattr(pty.Slave(), &after);
  EXPECT_EQ(after.c_oflag, modes.c_oflag) << "the user's modes come back";
}

}  // namespace
}  // namespace tolvik
