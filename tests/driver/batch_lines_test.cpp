/*
 * Checks that SplitBatchLines turns the raw bytes of a batch file into separate lines of UTF-8
 * text, with DOS or host line ends, the Ctrl-Z end mark and code page 437 characters.
 */
#include "driver/batch_lines.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/host_text.h"

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitBatchLines, TakesDosAndHostLineEnds) {
  EXPECT_EQ(SplitBatchLines("CLS\r\nCD \\\r\n"), (Lines{"CLS", "CD \\"}));
  EXPECT_EQ(SplitBatchLines("CLS\nCD \\"), (Lines{"CLS", "CD \\"}));
  // A final line end closes the last line and adds no empty one, while an empty line in between is
  // kept.
  EXPECT_EQ(SplitBatchLines("A\r\n\r\nB\r\n"), (Lines{"A", "", "B"}));
  EXPECT_EQ(SplitBatchLines(""), Lines{});
}

TEST(SplitBatchLines, StopsAtCtrlZ) {
  // The literal is split in two because the E and C of ECHO are hex digits and would be taken into
  // the \x1A escape.
  EXPECT_EQ(SplitBatchLines("CLS\r\n\x1A"
                            "ECHO junk\r\n"),
            (Lines{"CLS"}));
}

TEST(SplitBatchLines, KeepsACarriageReturnInsideALine) { EXPECT_EQ(SplitBatchLines("A\rB\r\n"), (Lines{"A\rB"})); }

TEST(SplitBatchLines, TurnsTypedCodePage437IntoTheHostsUtf8) {
  EXPECT_EQ(SplitBatchLines("ECHO caf\x82\r\nCD C:\\home\\jos\x82\r\n"),
            (Lines{"ECHO caf\xC3\xA9", "CD C:\\home\\jos\xC3\xA9"}));
}

// Two code page 437 bytes that happen to form UTF-8 are still two characters.
TEST(SplitBatchLines, EveryPairThatIsUtf8AsBytesIsCodePage437) {
  // These ranges cover the well-formed two-byte UTF-8 sequences, 30 * 64 = 1920 pairs. C3 A9, for
  // one, would be a single é as UTF-8 but has to come out as two characters.
  for (int lead = 0xC2; lead <= 0xDF; ++lead) {
    for (int next = 0x80; next <= 0xBF; ++next) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(next)};
      std::string host;
      AppendUtf8(host, Cp437ToUnicode(static_cast<std::uint8_t>(lead)));
      AppendUtf8(host, Cp437ToUnicode(static_cast<std::uint8_t>(next)));
      ASSERT_EQ(SplitBatchLines("ARGS " + pair + "\r\n"), Lines{"ARGS " + host}) << lead << " " << next;
    }
  }
}

}  // namespace
}  // namespace tolvik
