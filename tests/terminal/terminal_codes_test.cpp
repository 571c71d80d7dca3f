// Code page 437 glyphs, the PC colours on a terminal, the terminal's
// declared key strings, and where the screen meets the terminal.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/cp437.h"
#include "terminal/pc_colors.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_layout.h"

namespace tolvik {
namespace {

// Bytes below 32 and 0x7F have pictures on the PC and are no control codes here: 0x01 is a face,
// 0x7F a house. Byte 0 shows as a plain blank, while 0xFF is the no-break space, which keeps it
// apart from byte 32.
TEST(Cp437, GlyphsAreThoseThePcShows) {
  EXPECT_EQ(Cp437ToUnicode(0xC4), U'\u2500');  // the horizontal line of the menu boxes
  EXPECT_EQ(Cp437ToUnicode(0xDA), U'\u250C');
  EXPECT_EQ(Cp437ToUnicode(0xCD), U'\u2550');
  EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'\u2302');
  EXPECT_EQ(Cp437ToUnicode(0x82), U'\u00E9');
  EXPECT_EQ(Cp437ToUnicode(0xE1), U'\u00DF');
  EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(Cp437ToUnicode('A'), U'A');
}

// The loop starts at 1 because bytes 0 and 32 both give a plain blank, and the way back can name
// only one of them, which must be 32.
TEST(Cp437, EveryGlyphLeadsBackToItsByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    // The message prints the int, since a std::uint8_t would be streamed as a character.
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(b)), b) << byte;
  }
}

// Several characters may lead to one byte: 0xE1 becomes sharp s, yet beta leads to 0xE1 too. So
// character to byte and back need not return the same character, though byte to character and back
// does from 1 up.
TEST(Cp437, CharactersWithoutAByteHaveNone) {
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);        // the euro sign came later
  EXPECT_EQ(UnicodeToCp437(U'\u00C0'), std::nullopt);        // nor has the PC a capital A grave
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::uint8_t{0xE1});  // beta stands in for sharp s
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(c >= 32 && c < 127) << byte;
    if (byte >= 32 && byte < 127) {
      EXPECT_EQ(c, static_cast<char>(byte));
    }
  }
  EXPECT_EQ(Cp437ToAscii(0xC4), '-');
  EXPECT_EQ(Cp437ToAscii(0xBA), '|');
  EXPECT_EQ(Cp437ToAscii(0xDA), '+');
  EXPECT_EQ(Cp437ToAscii(0xDB), '#');
  EXPECT_EQ(Cp437ToAscii(0x82), 'e');
}

// Colors is the number the terminal offers, 0 for none. Expected holds foreground, background,
// bold and reverse, in that order, with -1 where no colour is to be set.
struct ColorCase {
  std::uint8_t Fg, Bg;
  int Colors;
  TerminalColor Expected;
};

// The casts to int make the numbers readable, as a std::uint8_t would print as a character.
void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << int{c.Fg} << " on " << int{c.Bg} << " with " << c.Colors << " colours";
}

class PcColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(PcColors, MapToTheTerminalsOwn) {
  const ColorCase& c = GetParam();
  EXPECT_EQ(TerminalColorOf(MakeAttr(c.Fg, c.Bg), c.Colors), c.Expected);
}

// The PC counts blue as 1 and red as 4, the terminal red as 1 and blue as 4, so those two bits
// change places and the bright bit 8 stays. Yellow 14 is 8+4+2 and becomes 8+1+2 = 11; brown 6
// becomes 3. With 8 colours the bright bit turns into bold, so 14 gives 3 and bold.
INSTANTIATE_TEST_SUITE_P(
    Colors, PcColors,
    ::testing::Values(ColorCase{14, 4, 256, {11, 1, false, false}},  // yellow on red, the highlight
                      ColorCase{15, 0, 16, {15, 0, false, false}},   // white on black, every screen
                      ColorCase{1, 6, 16, {4, 3, false, false}},     // blue on brown: the orders differ
                      ColorCase{3, 5, 16, {6, 5, false, false}},     // cyan on magenta
                      ColorCase{7, 1, 16, {7, 4, false, false}},     // light grey on blue
                      ColorCase{8, 0, 16, {8, 0, false, false}},     // dark grey
                      ColorCase{14, 4, 8, {3, 1, true, false}},      // bright by bold with 8 colours
                      ColorCase{9, 2, 8, {4, 2, true, false}}, ColorCase{6, 0, 8, {3, 0, false, false}},
                      ColorCase{14, 4, 0, {-1, -1, true, true}},  // no colour: reverse for the bar
                      ColorCase{7, 0, 0, {-1, -1, false, false}}));

// In the xterm layout the F-key numbers run in blocks of twelve: kf13 is 12+1, Shift-F1; kf30 is
// 24+6, Ctrl-F6; kf55 is 48+7, Alt-F7. In names such as kUP5 and kDC3 the last digit is the
// modifier: 3 for Alt, 5 for Ctrl.
TEST(DeclaredKeys, NameTheKeysAndModifiersOfTheirCapabilities) {
  const std::map<std::string, std::string> xterm = {
      {"kf1", "\x1bOP"},      {"kf13", "\x1b[1;2P"}, {"kf18", "\x1b[17;2~"}, {"kf30", "\x1b[17;5~"},
      {"kf55", "\x1b[18;3~"}, {"kcuu1", "\x1bOA"},   {"kUP5", "\x1b[1;5A"},  {"kDC3", "\x1b[3;3~"},
      {"kbs", "\x7f"},        {"kcbt", "\x1b[Z"},
  };
  // The pointer returned belongs to the map's string, so the map must outlive the call and stay
  // unchanged.
  auto lookup = [&](const char* name) -> const char* {
    auto it = xterm.find(name);
    return it == xterm.end() ? nullptr : it->second.c_str();
  };
  const std::vector<DeclaredKey> keys = DeclaredKeys(lookup, FunctionKeyLayout::Xterm);
  std::map<std::string, NamedPress> bySequence;
  for (const DeclaredKey& key : keys) bySequence[key.Sequence] = key.Press;
  const Modifiers shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
  // The size is checked before the lookups below, because operator[] adds an entry for a sequence
  // that is missing.
  EXPECT_EQ(bySequence.size(), 9u);  // all but the single byte of kbs
  EXPECT_EQ(bySequence["\x1bOP"], (NamedPress{PcKey::F1, {}}));
  EXPECT_EQ(bySequence["\x1b[1;2P"], (NamedPress{PcKey::F1, shift}));
  EXPECT_EQ(bySequence["\x1b[17;2~"], (NamedPress{PcKey::F6, shift}));
  EXPECT_EQ(bySequence["\x1b[17;5~"], (NamedPress{PcKey::F6, ctrl}));
  EXPECT_EQ(bySequence["\x1b[18;3~"], (NamedPress{PcKey::F7, alt}));
  EXPECT_EQ(bySequence["\x1bOA"], (NamedPress{PcKey::Up, {}}));
  EXPECT_EQ(bySequence["\x1b[1;5A"], (NamedPress{PcKey::Up, ctrl}));
  EXPECT_EQ(bySequence["\x1b[3;3~"], (NamedPress{PcKey::Del, alt}));
  EXPECT_EQ(bySequence["\x1b[Z"], (NamedPress{PcKey::BackTab, {}}));
}

// On this console the number less ten is the shifted key: kf11 is Shift-F1, kf13 Shift-F3. kf21 is
// past twenty and gives no key, so two remain of three.
TEST(DeclaredKeys, TheLinuxConsolesShiftKeysAreItsElevenToTwenty) {
  const std::map<std::string, std::string> console = {{"kf11", "\x1b[23~"}, {"kf13", "\x1b[25~"}, {"kf21", "\x1b[99~"}};
  auto lookup = [&](const char* name) -> const char* {
    auto it = console.find(name);
    // terminfo's tigetstr has two answers for no string, null and (char*)-1. The test above uses
    // null, this one -1, and neither may be read as a string.
    return it == console.end() ? reinterpret_cast<const char*>(-1) : it->second.c_str();
  };
  const std::vector<DeclaredKey> keys = DeclaredKeys(lookup, LayoutOfTerminal("linux"));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].Press, (NamedPress{PcKey::F1, Modifiers{true, false, false}}));
  EXPECT_EQ(keys[1].Press, (NamedPress{PcKey::F3, Modifiers{true, false, false}}));
  EXPECT_EQ(LayoutOfTerminal("xterm-256color"), FunctionKeyLayout::Xterm);
  EXPECT_EQ(LayoutOfTerminal("rxvt-unicode-256color"), FunctionKeyLayout::Vt220);
}

// Column and row count from 1, column first. The text does not wrap, so it must fit in its row.
void Put(TextScreen& screen, int col, int row, const std::string& text, std::uint8_t attr = MakeAttr(15, 0)) {
  for (char c : text) screen.At(col++, row) = Cell{static_cast<std::uint8_t>(c), attr};
}

TEST(RowAfterScreen, ACleanedScreenLeavesTheCursorAtTheTop) {
  TextScreen screen;
  EXPECT_EQ(RowAfterScreen(screen), 1);
}

// The lowest row with text decides, however many blank rows lie above it: 12 gives 13.
TEST(RowAfterScreen, TextBelowTheCursorPushesItDown) {
  TextScreen screen;
  Put(screen, 1, 2, "Main menu.");
  Put(screen, 3, 12, "Help");
  EXPECT_EQ(RowAfterScreen(screen), 13);
}

// A cursor still on the row of the text moves on to row 6. One already on the blank row 6 stays
// there, so no empty line is added.
TEST(RowAfterScreen, ACursorAfterTextGoesToTheNextRow) {
  TextScreen screen;
  Put(screen, 1, 5, "^C");
  screen.CursorCol = 3;
  screen.CursorRow = 5;
  EXPECT_EQ(RowAfterScreen(screen), 6);
  screen.CursorCol = 1;
  screen.CursorRow = 6;  // after the line end
  EXPECT_EQ(RowAfterScreen(screen), 6);
}

// A space on red is visible, so the background counts as well as the character.
TEST(RowAfterScreen, AColouredBlankCountsAsText) {
  TextScreen screen;
  for (int col = 1; col <= ScreenCols; ++col) screen.At(col, 4) = Cell{' ', MakeAttr(14, 4)};
  EXPECT_EQ(RowAfterScreen(screen), 5);
}

// The result can be 26, one more than the screen has, so it must not be used as a row of the
// TextScreen unchecked.
TEST(RowAfterScreen, TextOnTheLastRowLeavesTheRowBelowTheScreen) {
  TextScreen screen;
  Put(screen, 1, 25, "x");
  EXPECT_EQ(RowAfterScreen(screen), 26);
}

// Top is the first screen row that the terminal shows, counted from 1.
struct WindowCase {
  const char* Name;
  int TerminalRows;
  int CursorRow;
  int Top;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.Name; }

class TopRowShown24 : public ::testing::TestWithParam<WindowCase> {};

// With 24 rows only a cursor on row 25 moves the window: 25 - 24 + 1 = 2. Otherwise the top stays
// 1, also where the terminal has rows to spare.
TEST_P(TopRowShown24, FollowsTheCursor) {
  TextScreen screen;
  screen.CursorRow = GetParam().CursorRow;
  EXPECT_EQ(TopRowShown(screen, GetParam().TerminalRows), GetParam().Top);
}

INSTANTIATE_TEST_SUITE_P(Window, TopRowShown24,
                         ::testing::Values(WindowCase{"25 rows show all, cursor at the top", 25, 1, 1},
                                           WindowCase{"25 rows show all, cursor at the bottom", 25, 25, 1},
                                           WindowCase{"more rows show all", 40, 25, 1},
                                           WindowCase{"24 rows, cursor on row 1: rows 1 to 24", 24, 1, 1},
                                           WindowCase{"24 rows, cursor on row 24: rows 1 to 24", 24, 24, 1},
                                           WindowCase{"24 rows, cursor on row 25: rows 2 to 25", 24, 25, 2}));

// Rows come first, then columns. The message names the same limits, so the two must change
// together.
TEST(TerminalSize, EightyByTwentyFourIsLargeEnoughAndLessIsNot) {
  EXPECT_TRUE(TerminalLargeEnough(24, 80));
  EXPECT_TRUE(TerminalLargeEnough(25, 80));
  EXPECT_FALSE(TerminalLargeEnough(23, 80));
  EXPECT_FALSE(TerminalLargeEnough(24, 79));
  EXPECT_NE(TooSmallMessage.find("80 x 24"), std::string_view::npos);
  EXPECT_NE(TooSmallMessage.find("press ESC to leave"), std::string_view::npos);
}

// The message must fit on one line of 80. At 20 the first line ends after 14 characters because
// the next word would not fit, and the blank at the cut is dropped. A word longer than the width
// is cut hard, "abcdefgh" at 3 into 3, 3 and 2.
TEST(WrapText, CutsAtBlanksWithinTheWidth) {
  EXPECT_EQ(WrapText(TooSmallMessage, 80), std::vector<std::string>{std::string(TooSmallMessage)});
  const std::vector<std::string> lines = WrapText(TooSmallMessage, 20);
  ASSERT_GT(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 20u) << line;
  EXPECT_EQ(lines[0], "Tolvik needs a");
  EXPECT_EQ(WrapText("abcdefgh", 3), (std::vector<std::string>{"abc", "def", "gh"}));
}

// Each style is tried with shapes ending in 14 and in 7: starting at 0 gives the block, starting
// one before the end the underline.
TEST(CursorStyle, InsertIsABlockAndNormalAnUnderline) {
  EXPECT_EQ(CursorStyleOf(CursorShape{0, 14}), BlockCursorStyle);
  EXPECT_EQ(CursorStyleOf(CursorShape{0, 7}), BlockCursorStyle);
  EXPECT_EQ(CursorStyleOf(CursorShape{13, 14}), UnderlineCursorStyle);
  EXPECT_EQ(CursorStyleOf(CursorShape{6, 7}), UnderlineCursorStyle);
}

}  // namespace
}  // namespace tolvik
