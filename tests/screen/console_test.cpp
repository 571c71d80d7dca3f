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
  void SetUp() override { DirectVideo = GetParam(); }
  HeadlessPc machine;
};

TEST_P(ConsolePaths, WrapsAtColumn80AndScrollsBelowRow25) {
  SetTextColor(14);
  SetTextBackground(4);
  GoToXY(79, 1);
  Write("abc");
  EXPECT_EQ(machine.Row(1).substr(78), "ab");
  EXPECT_EQ(machine.Row(2), "c");
  EXPECT_EQ(machine.AttrAt(1, 2), MakeAttr(14, 4));

  GoToXY(1, 25);
  Write("last");
  WriteLn();
  EXPECT_EQ(machine.Row(24), "last");
  EXPECT_EQ(machine.Row(25), "");
  EXPECT_EQ(machine.AttrAt(40, 25), MakeAttr(14, 4)) << "a scrolled-in row takes the current colours";
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 25);

  GoToXY(1, 25);
  Write(std::string(80, 'x'));
  EXPECT_EQ(machine.Row(24), std::string(80, 'x')) << "writing the bottom-right cell scrolls";
  EXPECT_EQ(WhereRow(), 25);
}

TEST_P(ConsolePaths, ControlCharacters) {
  Write("ab\b");
  EXPECT_EQ(WhereCol(), 2);
  EXPECT_EQ(machine.Row(1), "ab") << "backspace erases nothing";
  Write("\b\b\b");
  EXPECT_EQ(WhereCol(), 1) << "not past column 1";
  Write("xyz\rQ\n");
  EXPECT_EQ(machine.Row(1), "Qyz");
  EXPECT_EQ(WhereCol(), 2);
  EXPECT_EQ(WhereRow(), 2);
  Write("\a");
  EXPECT_EQ(machine.host.Beeps(), 1);
  EXPECT_EQ(machine.host.TotalDelay(), std::chrono::milliseconds(200));
}

TEST_P(ConsolePaths, WriteCharInPlaceFillsTheBottomRightCellWithoutScrolling) {
  GoToXY(1, 24);
  Write("above");
  SetTextColor(14);
  SetTextBackground(4);
  GoToXY(80, 25);
  WriteCharInPlace('!');
  EXPECT_EQ(machine.Screen().At(80, 25).Ch, '!');
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(14, 4));
  EXPECT_EQ(machine.Row(24), "above") << "nothing scrolled";
  EXPECT_EQ(WhereCol(), 80);
  EXPECT_EQ(WhereRow(), 25);

  GoToXY(3, 24);
  WriteCharInPlace('X');
  WriteCharInPlace('Y');
  EXPECT_EQ(machine.Row(24), "abYve") << "the cursor stays, so the second overwrites the first";
  EXPECT_EQ(WhereCol(), 3);
}

INSTANTIATE_TEST_SUITE_P(DirectAndBios, ConsolePaths, ::testing::Bool());

TEST(Console, ClearToEolAndGoToXY) {
  HeadlessPc machine;
  Write("hello world");
  GoToXY(6, 1);
  ClearToEol();
  EXPECT_EQ(machine.Row(1), "hello");
  EXPECT_EQ(WhereCol(), 6);
  GoToXY(81, 1);
  GoToXY(1, 26);
  GoToXY(0, 3);
  EXPECT_EQ(WhereCol(), 6) << "positions off the screen are ignored";
  EXPECT_EQ(WhereRow(), 1);
  WriteNumber(-42);
  EXPECT_EQ(machine.Row(1), "hello-42");
}

TEST(Console, ClearScreenUsesCurrentColours) {
  HeadlessPc machine;
  Write("x");
  SetTextColor(15);
  SetTextBackground(1);
  ClearScreen();
  EXPECT_EQ(machine.Row(1), "");
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(15, 1));
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 1);
}

TEST(Console, ExtendedKeyGivesZeroThenScanCode) {
  HeadlessPc machine{FKey(1), CharKey('a')};
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_THROW(ReadKey(), KeysExhausted);
}

TEST(Console, ReadLine) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    std::size_t max;
    std::string expected;
    std::string echoed;
  };
  const std::vector<Case> cases = {
      {"plain", {CharKey('a'), CharKey('b'), EnterKey()}, 80, "ab", "ab"},
      {"backspace", {CharKey('a'), CharKey('b'), BackspaceKey(), CharKey('c'), EnterKey()}, 80, "ac", "ac"},
      {"esc clears all", {CharKey('a'), CharKey('b'), EscKey(), CharKey('z'), EnterKey()}, 80, "z", "z"},
      {"beyond max dropped", {CharKey('a'), CharKey('b'), CharKey('c'), EnterKey()}, 2, "ab", "ab"},
      {"extended keys ignored", {FKey(1), CharKey('q'), ExtendedKey(scan::Left), EnterKey()}, 80, "q", "q"},
  };
  for (const Case& c : cases) {
    HeadlessPc machine;
    for (const KeyEvent& k : c.keys) machine.host.Push(k);
    EXPECT_EQ(ReadLine(c.max), c.expected) << c.name;
    EXPECT_EQ(machine.Row(1), c.echoed) << c.name;
    EXPECT_EQ(WhereRow(), 2) << c.name;
    EXPECT_EQ(WhereCol(), 1) << c.name;
  }
}

TEST(Console, CtrlBreakAtInputWritesCaretCAndEnds255) {
  HeadlessPc machine{CharKey('x'), BreakKey()};
  Write("prompt ");
  auto halt = RunUntilHalt([] {
    ReadKey();
    ReadKey();
  });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(halt->ExitCode, 255);
  EXPECT_EQ(halt->Report, "");
  EXPECT_EQ(machine.Row(1), "prompt ^C");
  EXPECT_EQ(WhereRow(), 2);
}

TEST(Console, CtrlBreakAtOutput) {
  HeadlessPc machine;
  machine.host.RaiseBreak();
  auto halt = RunUntilHalt([] { Write("never"); });
  ASSERT_TRUE(halt.has_value());
  EXPECT_EQ(halt->ExitCode, 255);
  EXPECT_EQ(machine.Row(1), "^C");
}

}  // namespace
}  // namespace tolvik
