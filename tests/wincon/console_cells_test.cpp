#include "wincon/console_cells.h"

#include <gtest/gtest.h>

#include "base/host_path.h"

namespace tolvik::console {
namespace {

TEST(ConsoleCells, AttributesAreThePcColoursWithoutBlink) {
  struct Case {
    std::uint8_t attr;
    bool colours;
    std::uint16_t console;
  } const cases[] = {
      {0x07, true, 0x07},  // light grey on black
      {0x1F, true, 0x1F},  // white on blue: the console numbers colours as the PC
      {0x4E, true, 0x4E},  // yellow on red
      {0x9E, true, 0x1E},  // the blink bit shows nothing
      {0x70, false, 0x07 | ReverseVideo},
      {0x0F, false, 0x07},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleAttributeOf(c.attr, c.colours), c.console) << int{c.attr};
}

TEST(ConsoleCells, GlyphsAreCodePage437s) {
  EXPECT_EQ(ConsoleGlyphOf('A'), u'A');
  EXPECT_EQ(ConsoleGlyphOf(0xC9), u'\u2554');  // the double frame's corner
  EXPECT_EQ(ConsoleGlyphOf(0xB0), u'\u2591');
  EXPECT_EQ(ConsoleGlyphOf(0x01), u'\u263A');
}

// The start folder as Windows gives it keeps its drive; a Unix one is on C:.
TEST(ConsoleCells, HostPathsReadAsDosPaths) {
  EXPECT_EQ(DosPathOf("Z:/tmp/menus"), "Z:\\tmp\\menus");
  EXPECT_EQ(DosPathOf("D:/"), "D:\\");
  EXPECT_EQ(DosPathOf("/home/ann"), "C:\\home\\ann");
  EXPECT_EQ(DosPathOf("/"), "C:\\");
}

}  // namespace
}  // namespace tolvik::console
