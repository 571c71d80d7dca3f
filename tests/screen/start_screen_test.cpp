#include "screen/start_screen.h"

#include <gtest/gtest.h>

#include "screen/console.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;

TEST(StartScreen, WhiteOnBlackClearedOnTheBiosPath) {
  HeadlessPc machine;
  SetTextColor(14);
  SetTextBackground(4);
  Write("old");
  DirectVideo = true;
  StartScreen();
  EXPECT_EQ(machine.Row(1), "");
  EXPECT_EQ(machine.AttrAt(1, 1), MakeAttr(15, 0));
  EXPECT_EQ(machine.AttrAt(80, 25), MakeAttr(15, 0));
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 1);
  EXPECT_FALSE(DirectVideo);
}

}  // namespace
}  // namespace tolvik
