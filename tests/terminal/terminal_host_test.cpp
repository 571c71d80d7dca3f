// The terminal host on a pseudo-terminal of the test's own: what it sends
// (normal screen, only changes, only when the program waits, cursor shapes,
// the bell, where the cursor is left) and how it takes keys and signals.

#include "terminal/terminal_host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/program_halt.h"
#include "key_print.h"
#include "support/pty_reader.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

class TerminalHostTest : public ::testing::Test {
 protected:
  void Open(const std::string& term = "xterm-256color") {
    setenv("LC_ALL", "C.UTF-8", 1);
    if (!keepSettings_) {
      unsetenv("ESCDELAY");
      unsetenv("NO_COLOR");
    }
    TerminalOptions options;
    options.InFd = pty_.Slave();
    options.OutFd = pty_.Slave();
    options.TermName = term;
    host_.emplace(options);
  }
  void Show() { host_->Delay(screen_, 0ms); }

  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  void TearDown() override {
    unsetenv("ESCDELAY");
    unsetenv("NO_COLOR");
  }

  // What a program reading the terminal next would get, at once.
  std::string LeftToRead() {
    termios saved{};
    tcgetattr(pty_.Slave(), &saved);
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 1;
    tcsetattr(pty_.Slave(), TCSANOW, &raw);
    std::string left;
    char buffer[64];
    for (ssize_t n; (n = read(pty_.Slave(), buffer, sizeof buffer)) > 0;)
      left.append(buffer, static_cast<std::size_t>(n));
    tcsetattr(pty_.Slave(), TCSANOW, &saved);
    return left;
  }

  bool keepSettings_ = false;  // ESCDELAY and NO_COLOR as the test has set them
  testing::PtyReader pty_;
  TextScreen screen_;
  std::optional<TerminalHost> host_;
};

TEST_F(TerminalHostTest, DrawsOnTheNormalScreenAndLeavesItThere) {
  Open();
  Show();
  const std::string start = pty_.Output();
  EXPECT_EQ(start.find("\x1b[?1049"), std::string::npos) << "no switch to the alternate screen, nor back";
  EXPECT_NE(start.find("\x1b[H\x1b[2J"), std::string::npos) << "the normal screen is cleared and drawn";
  screen_.At(1, 1).Ch = 'x';
  Show();
  host_->Close(&screen_);
  const std::string rest = pty_.Output();
  EXPECT_EQ(rest.find("\x1b[?1049"), std::string::npos) << ::testing::PrintToString(rest);
}

TEST_F(TerminalHostTest, SendsOnlyWhenTheProgramWaitsAndOnlyWhatChanged) {
  Open();
  Show();
  pty_.Output();
  screen_.At(40, 12) = Cell{'Z', MakeAttr(14, 4)};
  screen_.Touch();
  EXPECT_EQ(pty_.Output(), "") << "nothing before the program waits";
  Show();
  const std::string change = pty_.Output();
  EXPECT_NE(change.find('Z'), std::string::npos);
  EXPECT_LT(change.size(), 40u) << ::testing::PrintToString(change);
  Show();
  EXPECT_EQ(pty_.Output(), "") << "nothing when nothing changed";
}

TEST_F(TerminalHostTest, KeysAlreadyTypedAreTakenBeforeAnyFrameIsDrawn) {
  Open();
  Show();
  pty_.Output();
  pty_.Type("abc");
  pollfd typed{pty_.Slave(), POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 5000), 1);
  // Each key changes the screen, as the highlight moves; only the last one shows.
  for (const char key : std::string("abc")) {
    screen_.At(1, 1).Ch = static_cast<std::uint8_t>(key - 'a' + 'x');
    screen_.Touch();
    EXPECT_EQ(host_->WaitKey(screen_).Ch, static_cast<std::uint8_t>(key));
  }
  EXPECT_EQ(pty_.Output(), "") << "no frame for a screen that newer keys replaced";
  Show();
  const std::string last = pty_.Output();
  EXPECT_NE(last.find('z'), std::string::npos);
  EXPECT_EQ(last.find_first_of("xy"), std::string::npos) << ::testing::PrintToString(last);
}

TEST_F(TerminalHostTest, CursorShapesBecomeTheTerminalsAndAreRestored) {
  Open();
  Show();
  EXPECT_EQ(pty_.Output().find(" q"), std::string::npos) << "the user's own shape until the program sets one";
  screen_.Shape = CursorShape{0, 14};  // insert
  Show();
  EXPECT_NE(pty_.Output().find("\x1b[2 q"), std::string::npos);
  screen_.Shape = CursorShape{13, 14};  // normal
  Show();
  EXPECT_NE(pty_.Output().find("\x1b[4 q"), std::string::npos);
  host_->Close();
  const std::string end = pty_.Output();
  EXPECT_EQ(end.find("\x1b[0 q"), 0u) << "the terminal's own shape, first thing: " << ::testing::PrintToString(end);
  EXPECT_EQ(end.find("\x1b[2 q"), std::string::npos) << "not the entry's Se, a steady block";
}

TEST_F(TerminalHostTest, NoCursorShapesWhereTheTerminalHasNone) {
  Open("linux");
  screen_.Shape = CursorShape{0, 14};
  Show();
  host_->Close();
  EXPECT_EQ(pty_.Output().find(" q"), std::string::npos);
}

// Without cursor styles: the big cursor (cvvis) for the insert cursor, the
// normal one (cnorm) for the normal cursor and at the end.
TEST_F(TerminalHostTest, WithoutCursorStylesTheBigCursorIsTheBlock) {
  struct Case {
    const char* Term;
    const char* Big;
    const char* Normal;
  };
  for (const Case& c : {Case{"screen", "\x1b[34l", "\x1b[34h"}, Case{"linux", "\x1b[?8c", "\x1b[?0c"}}) {
    SCOPED_TRACE(c.Term);
    screen_ = TextScreen{};
    Open(c.Term);
    Show();
    EXPECT_EQ(pty_.Output().find(c.Big), std::string::npos) << "the user's own cursor until the program sets one";
    screen_.Shape = CursorShape{0, 14};
    Show();
    EXPECT_NE(pty_.Output().find(c.Big), std::string::npos);
    screen_.Shape = CursorShape{13, 14};
    Show();
    EXPECT_NE(pty_.Output().find(c.Normal), std::string::npos);
    screen_.Shape = CursorShape{0, 14};
    Show();
    pty_.Output();
    host_->Close();
    EXPECT_NE(pty_.Output().find(c.Normal), std::string::npos) << "the normal cursor at the end";
    host_.reset();
  }
}

// NO_COLOR set and not empty: drawn as on a terminal without colours, the
// highlight in reverse video.
TEST_F(TerminalHostTest, NoColorDrawsWithoutColours) {
  for (const char* noColor : {"", "1"}) {
    SCOPED_TRACE(std::string("NO_COLOR=") + noColor);
    setenv("NO_COLOR", noColor, 1);
    keepSettings_ = true;
    screen_ = TextScreen{};
    for (int col = 1; col <= 10; ++col) screen_.At(col, 2) = Cell{'M', MakeAttr(14, 4)};  // yellow on red
    Open();
    Show();
    const std::string out = pty_.Output();
    const bool colours = *noColor == '\0';
    EXPECT_EQ(out.find("\x1b[41m") != std::string::npos, colours) << ::testing::PrintToString(out);
    EXPECT_EQ(out.find("\x1b[93m") != std::string::npos, colours) << ::testing::PrintToString(out);
    if (!colours) {
      EXPECT_NE(out.find("7m"), std::string::npos) << "reverse video: " << ::testing::PrintToString(out);
    }
    host_.reset();
  }
}

TEST_F(TerminalHostTest, EachToneRingsTheBellOnce) {
  Open();
  Show();
  pty_.Output();
  host_->Tone(440);
  host_->Tone(440);
  host_->Tone(0);
  host_->Tone(440);
  host_->Tone(0);
  EXPECT_EQ(Count(pty_.Output(), "\a"), 2u);
}

TEST_F(TerminalHostTest, LeavesTheCursorBelowTheTextAndTheModesAsTheyWere) {
  termios before{};
  tcgetattr(pty_.Slave(), &before);
  Open();
  const std::string text = "Runtime";
  for (std::size_t i = 0; i < text.size(); ++i)
    screen_.At(static_cast<int>(i) + 1, 3).Ch = static_cast<std::uint8_t>(text[i]);
  screen_.CursorCol = 8;
  screen_.CursorRow = 3;
  host_->Close(&screen_);  // shown for the first time at the end
  const std::string out = pty_.Output();
  EXPECT_NE(out.find("Runtime"), std::string::npos);
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[4;1H") << ::testing::PrintToString(out);
  termios after{};
  tcgetattr(pty_.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_TRUE(std::equal(std::begin(after.c_cc), std::end(after.c_cc), std::begin(before.c_cc)));
}

TEST_F(TerminalHostTest, ClosingTwiceAndRestoringAfterwardsIsHarmless) {
  Open();
  Show();
  host_->Close(&screen_);
  pty_.Output();
  host_->Close(&screen_);
  RestoreTerminal();
  EXPECT_EQ(pty_.Output(), "");
  EXPECT_FALSE(host_->IsOpen());
  host_.reset();
  Open();  // and the terminal can be taken again
  EXPECT_TRUE(host_->IsOpen());
}

TEST_F(TerminalHostTest, KeysTypedDuringADelayWaitForTheProgram) {
  Open();
  pty_.Type("a\x1b[A");
  host_->Delay(screen_, 20ms);
  EXPECT_EQ(host_->WaitKey(screen_), CharKey('a', 0x1E));
  EXPECT_EQ(host_->WaitKey(screen_), ExtendedKey(scan::Up));
}

// An F-key whose bytes come 30 ms apart, as over a slow link: the ESC
// alone, and nothing of the rest, neither as keys nor left on the terminal
// when the program ends just after the ESC. With ESCDELAY above the gap it
// is the F-key.
TEST_F(TerminalHostTest, AnFKeySplitInTwoIsItsEscAloneUnlessEscDelayWaitsForIt) {
  for (const char* escDelay : {"", "200"}) {
    SCOPED_TRACE(std::string("ESCDELAY=") + escDelay);
    setenv("ESCDELAY", escDelay, 1);
    keepSettings_ = true;
    Open();
    Show();
    pty_.Type("\x1b");
    std::thread tail([this] {
      std::this_thread::sleep_for(30ms);
      pty_.Type("[15~");
    });
    EXPECT_EQ(host_->WaitKey(screen_), *escDelay == '\0' ? EscKey() : ExtendedKey(63));  // F5
    host_->Close();  // with ESCDELAY unset, before the tail has come
    tail.join();
    EXPECT_EQ(LeftToRead(), "");
    host_.reset();
  }
}

// The program ends at once on the ESC; what comes after it, each piece
// 30 ms after the one before: the rest of a slow F5 is dropped, text typed
// ahead stays on the terminal for the next program.
TEST_F(TerminalHostTest, AfterTheEscThatEndsTheProgramOnlyAReportsTailIsDropped) {
  using Case = std::pair<std::vector<std::string>, std::string>;  // the pieces, and what is left
  for (const Case& c : {Case{{"[", "1", "5", "~"}, ""}, Case{{"ls\r"}, "ls\r"}, Case{{"[", "15~", "ls"}, "ls"}}) {
    const std::vector<std::string>& pieces = c.first;
    SCOPED_TRACE(::testing::PrintToString(pieces));
    Open();
    Show();
    pty_.Type("\x1b");
    std::thread typing([this, &pieces] {
      for (const std::string& piece : pieces) {
        std::this_thread::sleep_for(30ms);
        pty_.Type(piece);
      }
    });
    EXPECT_EQ(host_->WaitKey(screen_), EscKey());
    host_->Close();
    typing.join();
    EXPECT_EQ(LeftToRead(), c.second);
    host_.reset();
  }
}

TEST_F(TerminalHostTest, CtrlCIsABreakEventToAKeyWaitAndTheBreakFlagElsewhere) {
  Open();
  pty_.Type("\x03");
  EXPECT_EQ(host_->WaitKey(screen_), BreakKey());
  EXPECT_FALSE(host_->TakeBreak());
  pty_.Type("\x03");
  host_->Delay(screen_, 20ms);
  EXPECT_TRUE(host_->TakeBreak());
  EXPECT_FALSE(host_->TakeBreak());
}

TEST_F(TerminalHostTest, SigintIsACtrlBreak) {
  Open();
  std::raise(SIGINT);
  EXPECT_TRUE(host_->TakeBreak());
  std::raise(SIGINT);
  EXPECT_EQ(host_->WaitKey(screen_), BreakKey());
}

TEST_F(TerminalHostTest, SigtermAndSighupEndTheProgramAtTheNextWait) {
  Open();
  for (int signo : {SIGTERM, SIGHUP}) {
    std::raise(signo);
    try {
      host_->WaitKey(screen_);
      ADD_FAILURE() << "no halt after signal " << signo;
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.ExitCode, 128 + signo);
    }
  }
}

TEST_F(TerminalHostTest, ATerminalThatHasGoneEndsTheProgram) {
  Open();
  Show();
  pty_.HangUp();
  try {
    host_->WaitKey(screen_);
    ADD_FAILURE() << "no halt after the hang-up";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.ExitCode, 128 + SIGHUP);
  }
  host_->Close(&screen_);  // writes to nowhere, and returns
  EXPECT_FALSE(host_->IsOpen());
}

TEST_F(TerminalHostTest, TheSignalsAreOursWhileOpenAndThePreviousOnesAfter) {
  Open();
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH}) {
    struct sigaction action = {};
    sigaction(signo, nullptr, &action);
    EXPECT_NE(action.sa_handler, SIG_DFL) << signo;
    EXPECT_NE(action.sa_handler, SIG_IGN) << signo;
  }
  host_->Close();
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH}) {
    struct sigaction action = {};
    sigaction(signo, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signo;
  }
}

TEST(TerminalHostOpen, NeedsATerminalOfAKnownTypeThatCanPlaceTheCursor) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalOptions pipes;
  pipes.InFd = fds[0];
  pipes.OutFd = fds[1];
  pipes.TermName = "xterm";
  EXPECT_THROW(TerminalHost{pipes}, TerminalUnavailable);
  close(fds[0]);
  close(fds[1]);

  testing::PtyReader pty;
  TerminalOptions unknown;
  unknown.InFd = pty.Slave();
  unknown.OutFd = pty.Slave();
  unknown.TermName = "no-such-terminal";
  EXPECT_THROW(TerminalHost{unknown}, TerminalUnavailable);
  unknown.TermName = "dumb";  // known, but it cannot place the cursor
  EXPECT_THROW(TerminalHost{unknown}, TerminalUnavailable);
  unknown.TermName = "xterm";  // nothing was left behind by the failures
  TerminalHost host(unknown);
  EXPECT_TRUE(host.IsOpen());
}

}  // namespace
}  // namespace tolvik
