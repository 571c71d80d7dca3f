#include "driver/batch_lines.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitBatchLines, TakesDosAndHostLineEnds) {
  EXPECT_EQ(SplitBatchLines("CLS\r\nCD \\\r\n"), (Lines{"CLS", "CD \\"}));
  EXPECT_EQ(SplitBatchLines("CLS\nCD \\"), (Lines{"CLS", "CD \\"}));
  EXPECT_EQ(SplitBatchLines("A\r\n\r\nB\r\n"), (Lines{"A", "", "B"}));
  EXPECT_EQ(SplitBatchLines(""), Lines{});
}

TEST(SplitBatchLines, StopsAtCtrlZ) {
  EXPECT_EQ(SplitBatchLines("CLS\r\n\x1A" "ECHO junk\r\n"), (Lines{"CLS"}));
}

TEST(SplitBatchLines, KeepsACarriageReturnInsideALine) {
  EXPECT_EQ(SplitBatchLines("A\rB\r\n"), (Lines{"A\rB"}));
}

TEST(SplitBatchLines, TurnsTypedCodePage437IntoTheHostsUtf8) {
  EXPECT_EQ(SplitBatchLines("ECHO caf\x82\r\nCD C:\\home\\jos\x82\r\n"),
            (Lines{"ECHO caf\xC3\xA9", "CD C:\\home\\jos\xC3\xA9"}));
}

}  // namespace
}  // namespace tolvik
