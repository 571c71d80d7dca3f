/*
 * Runs a Console on a headless PC and reads back the screen, the cursor, the colours and the
 * sounds. Keys are queued on the machine beforehand, and a read beyond the last one throws
 * KeysExhausted instead of waiting. The two parameterised fixtures repeat their output tests with
 * DirectVideo off and on and expect the same result from both. A Ctrl+Break ends the program, so
 * those tests run the call inside RunUntilHalt and look at the exit code and at what was left on
 * the screen.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::RunUntilHalt;

// Every output rule must give the same screen along both paths.
class ConsolePaths : public ::testing::TestWithParam<bool> {
 protected:
  // Set before the test body runs, so that its first write already takes the path under test.
  void SetUp() override { con.DirectVideo = GetParam(); }
  HeadlessPc machine;
  // Refers into machine, which therefore has to stay declared before it.
  Console& con = machine.con;
};

TEST_P(ConsolePaths, WrapsAtColumn80AndScrollsBelowRow25) {
  con.SetTextColor(14);
  con.SetTextBackground(4);
  // From column 79, a and b fill columns 79 and 80 and c goes to column 1 of the next row. Columns
  // count from 1 but substr from 0, hence the 78 below.
  con.GoToXY(79, 1);
  con.Write("abc");
  EXPECT_EQ(machine.Row(1).substr(78), "ab");
  EXPECT_EQ(machine.Row(2), "c");
  EXPECT_EQ(machine.AttrAt(1, 2), MakeAttr(14, 4));

  // The line end on the last row moves the text up to row 24 and leaves the cursor on row 25.
  con.GoToXY(1, 25);
  con.Write("last");
  con.WriteLn();
  EXPECT_EQ(machine.Row(24), "last");
  EXPECT_EQ(machine.Row(25), "");
  EXPECT_EQ(machine.AttrAt(40, 25), MakeAttr(14, 4)) << "a scrolled-in row takes the current colours";
  EXPECT_EQ(con.WhereCol(), 1);
  EXPECT_EQ(con.WhereRow(), 25);

  con.GoToXY(1, 25);
  // Exactly 80 characters: the scroll comes with the last of them and does not wait for an 81st.
  con.Write(std::string(80, 'x'));
  EXPECT_EQ(machine.Row(24), std::string(80, 'x')) << "writing the bottom-right cell scrolls";
  EXPECT_EQ(con.WhereRow(), 25);
}

TEST_P(ConsolePaths, ControlCharacters) {
  // After ab the cursor is in column 3, and the backspace takes it to 2. Of the three that follow,
  // the first reaches column 1 and the others change nothing.
  con.Write("ab\b");
  EXPECT_EQ(con.WhereCol(), 2);
  EXPECT_EQ(machine.Row(1), "ab") << "backspace erases nothing";
  con.Write("\b\b\b");
  EXPECT_EQ(con.WhereCol(), 1) << "not past column 1";
  // The carriage return goes back to column 1, where Q replaces x and leaves the cursor in column
  // 2. The line feed then moves down one row and keeps that column.
  con.Write("xyz\rQ\n");
  EXPECT_EQ(machine.Row(1), "Qyz");
  EXPECT_EQ(con.WhereCol(), 2);
  EXPECT_EQ(con.WhereRow(), 2);
  con.Write("\a");
  EXPECT_EQ(machine.host.Beeps(), 1);
  EXPECT_EQ(machine.host.TotalDelay(), std::chrono::milliseconds(200));
}

TEST_P(ConsolePaths, WriteCharInPlaceFillsTheBottomRightCellWithoutScrolling) {
  // Text on row 24 makes a scroll visible: it would move up to row 23.
  con.GoToXY(1, 24);
  con.Write("above");
  con.SetTextColor(14);
  con.SetTextBackground(4);
  con.GoToXY(80, 25);
  con.WriteCharInPlace('!');
  EXPECT_EQ(machine.Screen().At(80, 25).Ch, '!');
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(14, 4));
  EXPECT_EQ(machine.Row(24), "above") << "nothing scrolled";
  EXPECT_EQ(con.WhereCol(), 80);
  EXPECT_EQ(con.WhereRow(), 25);

  con.GoToXY(3, 24);
  con.WriteCharInPlace('X');
  con.WriteCharInPlace('Y');
  EXPECT_EQ(machine.Row(24), "abYve") << "the cursor stays, so the second overwrites the first";
  EXPECT_EQ(con.WhereCol(), 3);
}

// Bool() gives false and true, so every ConsolePaths test runs once along each path.
INSTANTIATE_TEST_SUITE_P(DirectAndBios, ConsolePaths, ::testing::Bool());

TEST(Console, ClearToEolAndGoToXY) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.Write("hello world");
  // Column 6 is the blank behind hello. Clearing starts at the cursor's own cell and leaves the
  // cursor where it is.
  con.GoToXY(6, 1);
  con.ClearToEol();
  EXPECT_EQ(machine.Row(1), "hello");
  EXPECT_EQ(con.WhereCol(), 6);
  // Each call has one coordinate just out of range: column 81, row 26, column 0. A valid row does
  // not save a bad column, so the cursor stays at column 6 of row 1, and the number written next
  // lands there.
  con.GoToXY(81, 1);
  con.GoToXY(1, 26);
  con.GoToXY(0, 3);
  EXPECT_EQ(con.WhereCol(), 6) << "positions off the screen are ignored";
  EXPECT_EQ(con.WhereRow(), 1);
  con.WriteNumber(-42);
  EXPECT_EQ(machine.Row(1), "hello-42");
}

TEST(Console, ClearScreenUsesCurrentColours) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.Write("x");
  con.SetTextColor(15);
  con.SetTextBackground(1);
  con.ClearScreen();
  EXPECT_EQ(machine.Row(1), "");
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(15, 1));
  EXPECT_EQ(con.WhereCol(), 1);
  EXPECT_EQ(con.WhereRow(), 1);
}

TEST(Console, ExtendedKeyGivesZeroThenScanCode) {
  HeadlessPc machine{FKey(1), CharKey('a')};
  Console& con = machine.con;
  EXPECT_EQ(con.ReadKey(), 0);
  EXPECT_EQ(con.ReadKey(), 59);
  EXPECT_EQ(con.ReadKey(), 'a');
  // The queue is empty by now, which shows that the two keys gave three reads and no more.
  EXPECT_THROW(con.ReadKey(), KeysExhausted);
}

TEST(Console, ReadLine) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    std::size_t max;
    std::string expected;
    std::string echoed;
  };
  // With a maximum of 2, the c is neither returned nor echoed. ESC wipes both the text and its
  // echo but goes on reading, so the z typed after it is the whole line.
  const std::vector<Case> cases = {
      {"plain", {CharKey('a'), CharKey('b'), EnterKey()}, 80, "ab", "ab"},
      {"backspace", {CharKey('a'), CharKey('b'), BackspaceKey(), CharKey('c'), EnterKey()}, 80, "ac", "ac"},
      {"esc clears all", {CharKey('a'), CharKey('b'), EscKey(), CharKey('z'), EnterKey()}, 80, "z", "z"},
      {"beyond max dropped", {CharKey('a'), CharKey('b'), CharKey('c'), EnterKey()}, 2, "ab", "ab"},
      {"extended keys ignored", {FKey(1), CharKey('q'), ExtendedKey(scan::Left), EnterKey()}, 80, "q", "q"},
  };
  for (const Case& c : cases) {
    HeadlessPc machine;
    Console& con = machine.con;
    for (const KeyEvent& k : c.keys) machine.host.Push(k);
    EXPECT_EQ(con.ReadLine(c.max), c.expected) << c.name;
    EXPECT_EQ(machine.Row(1), c.echoed) << c.name;
    // Enter ends the echoed line as well, so the cursor is at the start of the next row.
    EXPECT_EQ(con.WhereRow(), 2) << c.name;
    EXPECT_EQ(con.WhereCol(), 1) << c.name;
  }
}

TEST(Console, CtrlBreakAtInputWritesCaretCAndEnds255) {
  HeadlessPc machine{CharKey('x'), BreakKey()};
  Console& con = machine.con;
  con.Write("prompt ");
  // The first read takes x, which ReadKey does not echo, and the second meets the break. That is
  // why ^C stands right behind the prompt.
  auto halt = RunUntilHalt([&] {
    con.ReadKey();
    con.ReadKey();
  });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(halt->ExitCode, 255);
  EXPECT_EQ(halt->Report, "");
  EXPECT_EQ(machine.Row(1), "prompt ^C");
  EXPECT_EQ(con.WhereRow(), 2);
}

TEST(Console, CtrlBreakAtOutput) {
  HeadlessPc machine;
  Console& con = machine.con;
  // The break is raised before the output starts, and it is noticed before any character is put
  // down: the row holds ^C and nothing of the text.
  machine.host.RaiseBreak();
  auto halt = RunUntilHalt([&] { con.Write("never"); });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(halt->ExitCode, 255);
  EXPECT_EQ(machine.Row(1), "^C");
}

// Each console draws on its own PC and reads its own keys: nothing of one
// machine (screen, cursor, colours, output path, a pending scan code, a
// Ctrl+Break) reaches the other.
TEST(Console, TwoMachinesSideBySide) {
  HeadlessPc left{ExtendedKey(scan::F1), CharKey('l')};
  HeadlessPc right{CharKey('r'), BreakKey()};
  left.con.SetTextColor(14);
  left.con.DirectVideo = false;
  left.con.GoToXY(10, 5);
  left.con.Write("left");
  right.con.Write("right");
  EXPECT_EQ(left.con.ReadKey(), 0) << "F1 comes as 0, its scan code waiting";

  // At this point left still owes the scan code of F1. Were that state shared between consoles,
  // this read would give 59 instead of r.
  EXPECT_EQ(right.con.ReadKey(), 'r') << "the other machine's pending scan code is not this one's";
  EXPECT_EQ(left.con.ReadKey(), scan::F1);
  EXPECT_EQ(left.con.ReadKey(), 'l');
  // Nine blanks, since the text started in column 10.
  EXPECT_EQ(left.Row(5), "         left");
  EXPECT_EQ(left.Row(1), "");
  EXPECT_EQ(right.Row(1), "right");
  EXPECT_EQ(right.Row(5), "");
  EXPECT_EQ(right.con.WhereCol(), 6);
  EXPECT_EQ(right.AttrAt(1, 1), MakeAttr(7, 0)) << "the other console's colours stay its own";
  EXPECT_TRUE(right.con.DirectVideo);

  const auto halt = RunUntilHalt([&] { right.con.ReadKey(); });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(right.Row(1), "right^C");
  EXPECT_EQ(left.Row(6), "") << "the break is shown on its own machine only";
  left.con.Write("!");
  EXPECT_EQ(left.Row(5), "         left!") << "and the other goes on";
}

TEST(Beep, Tone440For200Ms) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.Beep();
  // Two entries, 440 and then 0, with 200 ms of delay in all.
  EXPECT_EQ(machine.host.Tones(), (std::vector<unsigned>{440, 0}));
  EXPECT_EQ(machine.host.TotalDelay(), std::chrono::milliseconds(200));
}

class WriteAtPaths : public ::testing::TestWithParam<bool> {};

TEST_P(WriteAtPaths, WritesAtThePositionInTheCurrentColours) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.DirectVideo = GetParam();
  con.SetColors(14, 4);
  EXPECT_EQ(con.TextAttr(), MakeAttr(14, 4));
  // a, b and c take columns 78 to 80 and d goes to column 1 of row 4, which leaves the cursor in
  // column 2.
  con.WriteAt(78, 3, "abcd");
  EXPECT_EQ(machine.Row(3).substr(77), "abc");
  EXPECT_EQ(machine.Row(4), "d") << "wraps after column 80";
  EXPECT_EQ(machine.AttrAt(78, 3), MakeAttr(14, 4));
  EXPECT_EQ(con.WhereCol(), 2);
  EXPECT_EQ(con.WhereRow(), 4);
  con.SetColors(15, 0);
  // An empty text still moves the cursor to the position given.
  con.WriteAt(5, 10, "");
  EXPECT_EQ(con.WhereCol(), 5);
  EXPECT_EQ(con.WhereRow(), 10);
}

INSTANTIATE_TEST_SUITE_P(DirectAndBios, WriteAtPaths, ::testing::Bool());

}  // namespace
}  // namespace tolvik
