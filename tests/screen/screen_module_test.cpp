/*
 * Runs the screen helpers against a HeadlessPc, whose adapter, key queue and screen the tests set
 * up and read back. The display tests pick an adapter, let DetectDisplay give a class and
 * InitCursorShapes work out the shapes, and only then apply them to the cursor. The key tests
 * queue KeyEvents and check what ReadBiosKey or ReadChoice makes of them. The rest covers the
 * tone, upper-casing and positioned writes.
 */
#include "screen/screen_module.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::RunUntilHalt;

struct DisplayCase {
  const char* what;
  Adapter adapter;
  // An empty value leaves what SetAdapter set up.
  std::optional<std::uint16_t> crtPort;  // poked into the BIOS data area when set
  std::optional<std::uint8_t> egaInfo;
  std::uint8_t expectedClass;
  CursorLines normal;
  CursorLines insert;
};

// googletest finds this by argument-dependent lookup, so a failure shows the row's name instead of
// raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.what; }

class DisplayTable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTable, ClassAndCursorShapes) {
  const DisplayCase& c = GetParam();
  HeadlessPc machine;
  Console& con = machine.con;
  VirtualBios& bios = machine.pc.Bios();
  bios.SetAdapter(c.adapter);
  // Poked after SetAdapter, so that the row's own value is the one that stands.
  if (c.crtPort) bios.PokeWord(VirtualBios::CrtPortOffset, *c.crtPort);
  if (c.egaInfo) bios.PokeByte(VirtualBios::EgaInfoOffset, *c.egaInfo);
  // Left over from an earlier call: answers a careless call would take for a VGA or an EGA.
  con.BiosRegs.AX = 0x001A;
  con.BiosRegs.BX = 0x0003;
  const CursorShape before = machine.Screen().Shape;

  EXPECT_EQ(DetectDisplay(con), c.expectedClass);
  InitCursorShapes(con);
  EXPECT_EQ(con.DisplayClass, c.expectedClass);
  EXPECT_EQ(con.NormalCursor.Start, c.normal.Start);
  EXPECT_EQ(con.NormalCursor.End, c.normal.End);
  EXPECT_EQ(con.InsertCursor.Start, 0);
  EXPECT_EQ(con.InsertCursor.End, c.insert.End);
  EXPECT_EQ(machine.Screen().Shape, before) << "working out the shapes leaves the cursor alone";

  // Needs the shapes InitCursorShapes stored: for "vga" the cursor becomes 0 to 14 here, then 13
  // to 14 again.
  SetInsertCursor(con);
  EXPECT_EQ(machine.Screen().Shape, (CursorShape{0, c.insert.End}));
  SetNormalCursor(con);
  EXPECT_EQ(machine.Screen().Shape, (CursorShape{c.normal.Start, c.normal.End}));
}

// A VGA or an active EGA gives class 3 or 2; otherwise the CRT port decides, even against the
// adapter. The last two rows pin the boundary: a Cga with port 0x3D0 is class 1, with 0x3CF class
// 0.
INSTANTIATE_TEST_SUITE_P(
    EveryAdapter, DisplayTable,
    ::testing::Values(
        DisplayCase{"vga", Adapter::Vga, {}, {}, 3, {13, 14}, {0, 14}},
        DisplayCase{"vga_whatever_the_data_area_says", Adapter::Vga, 0x3B4, 0x08, 3, {13, 14}, {0, 14}},
        DisplayCase{"active_ega", Adapter::ActiveEga, {}, {}, 2, {11, 12}, {0, 12}},
        DisplayCase{"ega_beside_mono", Adapter::EgaBesideMono, {}, {}, 0, {11, 12}, {0, 12}},
        DisplayCase{"ega_beside_colour", Adapter::EgaBesideMono, 0x3D4, {}, 1, {6, 7}, {0, 7}},
        DisplayCase{"cga", Adapter::Cga, {}, {}, 1, {6, 7}, {0, 7}},
        DisplayCase{"mono", Adapter::Mono, {}, {}, 0, {11, 12}, {0, 12}},
        DisplayCase{"silent_bios_colour_port", Adapter::Silent, 0x3D4, {}, 1, {6, 7}, {0, 7}},
        DisplayCase{"silent_bios_mono_port", Adapter::Silent, 0x3B4, {}, 0, {11, 12}, {0, 12}},
        DisplayCase{"port_3d0_is_colour", Adapter::Cga, 0x3D0, {}, 1, {6, 7}, {0, 7}},
        DisplayCase{"port_3cf_is_mono", Adapter::Cga, 0x3CF, {}, 0, {11, 12}, {0, 12}}),
    [](const ::testing::TestParamInfo<DisplayCase>& case_info) { return std::string(case_info.param.what); });

TEST(ReadBiosKey, ControlKeysComeWithoutACharacter) {
  struct Case {
    const char* what;
    KeyEvent key;
    std::uint8_t ch, code;
  };
  const std::vector<Case> cases{
      {"Tab", {9, 0x0F}, 0, 9},        {"Ctrl+I", {9, 0x17}, 0, 9},    {"Backspace", {8, 0x0E}, 0, 8},
      {"Ctrl+H", {8, 0x23}, 0, 8},     {"Enter", {13, 0x1C}, 0, 13},   {"Ctrl+M", {13, 0x32}, 0, 13},
      {"ESC", {27, 0x01}, 0, 27},      {"a", {97, 0x1E}, 97, 97},      {"F1", {0, 59}, 0, 59},
      {"Ctrl+A", {1, 0x1E}, 1, 1},     {"Ctrl+J", {10, 0x24}, 10, 10}, {"e acute", {0x82, 0}, 0x82, 0x82},
      {"Alt+X", {0, 0x2D}, 0, 0x2D},
  };
  for (const Case& c : cases) {
    HeadlessPc machine{c.key};
    Console& con = machine.con;
    // No row expects 0xFF, so an output left unwritten fails.
    std::uint8_t ch = 0xFF, code = 0xFF;
    ReadBiosKey(con, ch, code);
    EXPECT_EQ(ch, c.ch) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

// Console::ReadKey hands out F1 in two calls, 0 and then 59. ReadBiosKey in between must take the
// next queued key and leave the 59 waiting.
TEST(ReadBiosKey, DoesNotSeeTheConsolesPendingScanCode) {
  HeadlessPc machine{FKey(1), CharKey('a', 0x1E)};
  Console& con = machine.con;
  EXPECT_EQ(con.ReadKey(), 0);
  std::uint8_t ch = 0, code = 0;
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

// An extended key reaches ReadChoice as 0 and then its scan code, each judged alone. F1 beeps for
// 0 and for 59; ExtendedKey(89) beeps for 0, then 89 is accepted as 'Y'.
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
  // The hex escape ends at Y because that is no hex digit; a letter from A to F there would be
  // read as part of it.
  EXPECT_EQ(ReadChoice(con, "\x1bYN"), c.expected);
  EXPECT_EQ(machine.host.Beeps(), c.beeps);
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
  EXPECT_EQ(machine.Row(1), "") << "nothing is echoed";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadChoiceTable,
    ::testing::Values(ChoiceCase{"lower_y", {CharKey('y')}, 'Y', 0},
                      ChoiceCase{"esc", {EscKey()}, 27, 0},
                      ChoiceCase{"x_beeps_and_waits", {CharKey('X'), CharKey('n')}, 'N', 1},
                      ChoiceCase{"f1_beeps_twice", {FKey(1), CharKey('Y')}, 'Y', 2},
                      ChoiceCase{"shift_f6_is_the_code_of_y", {ExtendedKey(89)}, 'Y', 1},
                      ChoiceCase{"alt_f7_is_the_code_of_n", {ExtendedKey(110)}, 'N', 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& case_info) { return std::string(case_info.param.what); });

// With an empty set both keys are refused with a beep, and only running out of keys ends the wait.
TEST(ReadChoice, AllowedCharactersAreUpperCasedAndAnEmptySetNeverAccepts) {
  HeadlessPc machine{CharKey('n')};
  Console& con = machine.con;
  EXPECT_EQ(ReadChoice(con, "yn"), 'N');
  machine.host.Push({CharKey('a'), CharKey('b')});
  EXPECT_THROW(ReadChoice(con, ""), KeysExhausted);
  EXPECT_EQ(machine.host.Beeps(), 2);
}

TEST(Beep, Tone440For200Ms) {
  HeadlessPc machine;
  Console& con = machine.con;
  Beep(con);
  // The list must close with 0: a Beep that leaves 440 as its last tone fails.
  EXPECT_EQ(machine.host.Tones(), (std::vector<unsigned>{440, 0}));
  EXPECT_EQ(machine.host.TotalDelay(), std::chrono::milliseconds(200));
}

// The characters ` { @ [ sit just outside a-z and A-Z, so a range off by one shows up; bytes above
// 127 must stay as they are.
TEST(UpperCaseString, OnlyAToZChange) {
  std::string s = "abc xyz`{@[AZ\x84\xE4\x81";
  UpperCaseString(s);
  EXPECT_EQ(s, "ABC XYZ`{@[AZ\x84\xE4\x81");
  std::string empty;
  UpperCaseString(empty);
  EXPECT_EQ(empty, "");
  PString<80> p("c:\\dos\\\x94l");
  UpperCaseString(p);
  EXPECT_EQ(p, "C:\\DOS\\\x94L");
}

class WriteAtPaths : public ::testing::TestWithParam<bool> {};

TEST_P(WriteAtPaths, WritesAtThePositionInTheCurrentColours) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.DirectVideo = GetParam();
  SetColors(con, 14, 4);
  EXPECT_EQ(con.TextAttr(), MakeAttr(14, 4));
  // a, b and c fill columns 78 to 80 of row 3; d lands in column 1 of row 4, leaving the cursor at
  // column 2.
  WriteAt(con, 78, 3, "abcd");
  EXPECT_EQ(machine.Row(3).substr(77), "abc");
  EXPECT_EQ(machine.Row(4), "d") << "wraps after column 80";
  EXPECT_EQ(machine.AttrAt(78, 3), MakeAttr(14, 4));
  EXPECT_EQ(con.WhereCol(), 2);
  EXPECT_EQ(con.WhereRow(), 4);
  SetColors(con, 15, 0);
  // Writing nothing must still move the cursor.
  WriteAt(con, 5, 10, "");
  EXPECT_EQ(con.WhereCol(), 5);
  EXPECT_EQ(con.WhereRow(), 10);
}

// Runs with DirectVideo false and true; both must give the same cells and cursor.
INSTANTIATE_TEST_SUITE_P(DirectAndBios, WriteAtPaths, ::testing::Bool());

}  // namespace
}  // namespace tolvik
