/*
 * Checks that StartScreen wipes earlier text and colours, leaving white on black in opposite
 * corners and the cursor at the top left.
 */
#include "screen/start_screen.h"

#include <gtest/gtest.h>

#include "screen/console.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;

TEST(StartScreen, WhiteOnBlackClearedOnTheBiosPath) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.SetTextColor(14);
  con.SetTextBackground(4);
  con.Write("old");
  // Set beforehand, so the last check shows that StartScreen itself turns it off.
  con.DirectVideo = true;
  StartScreen(con);
  EXPECT_EQ(machine.Row(1), "");
  EXPECT_EQ(machine.AttrAt(1, 1), MakeAttr(15, 0));
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(15, 0));
  EXPECT_EQ(con.WhereCol(), 1);
  EXPECT_EQ(con.WhereRow(), 1);
  EXPECT_FALSE(con.DirectVideo);
}

}  // namespace
}  // namespace tolvik
