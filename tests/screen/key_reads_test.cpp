/*
 * Checks two ways of reading a key without echo. ReadBiosKey takes a whole key at once and splits
 * it into a character and a code, while ReadChoice waits for one of a set of characters and beeps
 * at whatever else it reads. Keys are queued on a headless PC, which also counts the beeps.
 */
#include "screen/key_reads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::RunUntilHalt;

TEST(ReadBiosKey, ControlKeysComeWithoutACharacter) {
  struct Case {
    const char* what;
    KeyEvent key;
    std::uint8_t ch, code;
  };
  const std::vector<Case> cases{
      {"Tab", {9, 0x0F}, 0, 9},      {"Ctrl+I", {9, 0x17}, 0, 9},    {"Backspace", {8, 0x0E}, 0, 8},
      {"Ctrl+H", {8, 0x23}, 0, 8},   {"Enter", {13, 0x1C}, 0, 13},   {"Ctrl+M", {13, 0x32}, 0, 13},
      {"ESC", {27, 0x01}, 0, 27},    {"a", {97, 0x1E}, 97, 97},      {"F1", {0, 59}, 0, 59},
      {"Ctrl+A", {1, 0x1E}, 1, 1},   {"Ctrl+J", {10, 0x24}, 10, 10}, {"e acute", {0x82, 0}, 0x82, 0x82},
      {"Alt+X", {0, 0x2D}, 0, 0x2D},
  };
  for (const Case& c : cases) {
    HeadlessPc machine{c.key};
    Console& con = machine.con;
    // Neither value is expected in any case, so an output left unwritten would show.
    std::uint8_t ch = 0xFF, code = 0xFF;
    ReadBiosKey(con, ch, code);
    EXPECT_EQ(ch, c.ch) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

TEST(ReadBiosKey, DoesNotSeeTheConsolesPendingScanCode) {
  HeadlessPc machine{FKey(1), CharKey('a', 0x1E)};
  Console& con = machine.con;
  EXPECT_EQ(con.ReadKey(), 0);
  std::uint8_t ch = 0, code = 0;
  // Takes the next key from the machine, past the 59 that the console still owes.
  ReadBiosKey(con, ch, code);
  EXPECT_EQ(ch, 'a');
  EXPECT_EQ(code, 'a');
  EXPECT_EQ(con.ReadKey(), 59) << "the console still holds F1's scan code";
}

TEST(ReadBiosKey, CtrlBreakEndsTheProgram) {
  HeadlessPc machine{BreakKey(), CharKey('a')};
  Console& con = machine.con;
  std::uint8_t ch = 0, code = 0;
  const auto halt = RunUntilHalt([&] { ReadBiosKey(con, ch, code); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 255);
  EXPECT_EQ(machine.Row(1), "^C");
}

struct ChoiceCase {
  const char* what;
  std::vector<KeyEvent> keys;
  char expected;
  int beeps;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class ReadChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReadChoiceTable, EscYesNo) {
  const ChoiceCase& c = GetParam();
  HeadlessPc machine;
  Console& con = machine.con;
  for (KeyEvent k : c.keys) machine.host.Push(k);
  // The escape ends at Y, which is no hex digit. A letter from A to F right behind it would be
  // read as part of the number.
  EXPECT_EQ(ReadChoice(con, "\x1bYN"), c.expected);
  EXPECT_EQ(machine.host.Beeps(), c.beeps);
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
  EXPECT_EQ(machine.Row(1), "") << "nothing is echoed";
}

// An extended key is read as two characters, 0 and then its scan code, each judged by itself. F1
// gives 0 and 59, both refused, hence two beeps. Shift+F6 gives 0 and 89, the code of Y, so one
// beep and then a match. Alt+F7 gives 110, a small n, which is upper-cased to N.
INSTANTIATE_TEST_SUITE_P(Keys, ReadChoiceTable,
                         ::testing::Values(ChoiceCase{"lower_y", {CharKey('y')}, 'Y', 0},
                                           ChoiceCase{"esc", {EscKey()}, 27, 0},
                                           ChoiceCase{"x_beeps_and_waits", {CharKey('X'), CharKey('n')}, 'N', 1},
                                           ChoiceCase{"f1_beeps_twice", {FKey(1), CharKey('Y')}, 'Y', 2},
                                           ChoiceCase{"shift_f6_is_the_code_of_y", {ExtendedKey(89)}, 'Y', 1},
                                           ChoiceCase{"alt_f7_is_the_code_of_n", {ExtendedKey(110)}, 'N', 1}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& case_info) {
                           // gtest accepts only letters, digits and underscores here, and each
                           // name must be unique.
                           return std::string(case_info.param.what);
                         });

TEST(ReadChoice, AllowedCharactersAreUpperCasedAndAnEmptySetNeverAccepts) {
  HeadlessPc machine{CharKey('n')};
  Console& con = machine.con;
  EXPECT_EQ(ReadChoice(con, "yn"), 'N');
  // Both keys are refused with a beep before the queue runs dry. The accepted n above made none,
  // so the count is 2.
  machine.host.Push({CharKey('a'), CharKey('b')});
  EXPECT_THROW(ReadChoice(con, ""), KeysExhausted);
  EXPECT_EQ(machine.host.Beeps(), 2);
}

}  // namespace
}  // namespace tolvik
