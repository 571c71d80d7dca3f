#include "editor/line_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor_fixture.h"
#include "screen/console.h"
#include "screen/cursor_shapes.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::Play;

struct ParseCase {
  std::string text;
  std::optional<long> value;  // nullopt: no number
};

class ParseLineNumberCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLineNumberCases, ReadsOnlyTheWrittenForm) {
  EXPECT_EQ(ParseLineNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Accepted, ParseLineNumberCases,
                         ::testing::Values(ParseCase{"2", 2},        // plain decimal
                                           ParseCase{"24", 24},      // two digits
                                           ParseCase{" 2", 2},       // leading blanks are skipped
                                           ParseCase{"   7", 7},     // any number of them
                                           ParseCase{"+3", 3},       // one plus sign
                                           ParseCase{"-1", -1},      // a minus sign: a number, out of range later
                                           ParseCase{"0", 0},        // a number, out of range later
                                           ParseCase{"007", 7},      // leading zeros
                                           ParseCase{"$2", 2},       // hexadecimal
                                           ParseCase{"$a", 10},      // hex letters in lower case
                                           ParseCase{"$1F", 31},     // and upper case
                                           ParseCase{" -$2", -2}));  // blanks, sign, then the hex form

INSTANTIATE_TEST_SUITE_P(Refused, ParseLineNumberCases,
                         ::testing::Values(ParseCase{"", std::nullopt},     // an empty field
                                           ParseCase{"  ", std::nullopt},   // empty after the blanks
                                           ParseCase{"2 ", std::nullopt},   // nothing may follow the digits
                                           ParseCase{"0x", std::nullopt},   // no C-style prefix
                                           ParseCase{"0x1", std::nullopt},  // not even with digits
                                           ParseCase{"x", std::nullopt},    // a letter
                                           ParseCase{"1a", std::nullopt},   // hex letters need the "$"
                                           ParseCase{"$", std::nullopt},    // "$" needs digits
                                           ParseCase{"$g", std::nullopt},   // not a hex digit
                                           ParseCase{"$-2", std::nullopt},  // the sign comes before the "$"
                                           ParseCase{"+", std::nullopt},    // a sign alone
                                           ParseCase{"+-2", std::nullopt},  // one sign only
                                           ParseCase{"- 2", std::nullopt},  // no blank after the sign
                                           ParseCase{"2$", std::nullopt},   // "$" only in front
                                           ParseCase{"\t2", std::nullopt},  // only blanks are skipped
                                           ParseCase{std::string("1\0", 2), std::nullopt}));  // a stray zero character

TEST(ParseLineNumber, LongInputDoesNotOverflow) {
  const std::optional<long> decimal = ParseLineNumber(std::string(400, '9'));
  ASSERT_TRUE(decimal.has_value());
  EXPECT_GT(*decimal, 24);
  const std::optional<long> hex = ParseLineNumber("$" + std::string(400, 'F'));
  ASSERT_TRUE(hex.has_value());
  EXPECT_GT(*hex, 24);
  const std::optional<long> negative = ParseLineNumber("-" + std::string(400, '9'));
  ASSERT_TRUE(negative.has_value());
  EXPECT_LT(*negative, 1);
}

class AskLineNumberTest : public ::testing::Test {
 protected:
  void SetUp() override { InitCursorShapes(con); }
  HeadlessPc machine;
  Console& con = machine.con;
};

TEST_F(AskLineNumberTest, WritesTheQuestionAndTakesTheField) {
  Play(machine.host, "3\n");
  const std::optional<std::uint8_t> line = AskLineNumber(con, "Which line?", 4);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, 3);
  EXPECT_EQ(machine.Row(1), "Which line?");
  EXPECT_EQ(machine.Row(2), "Specify a number between 1 and 4:3") << "the field stands right after the colon";
  EXPECT_EQ(machine.host.Beeps(), 0);
  EXPECT_TRUE(con.DirectVideo) << "left as the field editor leaves it";
}

struct AnswerCase {
  std::string keys;
  std::uint8_t line;
};

class AskLineNumberAccepts : public AskLineNumberTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AskLineNumberAccepts, WithThreeEntries) {
  Play(machine.host, GetParam().keys);
  const std::optional<std::uint8_t> line = AskLineNumber(con, "Which line?", 4);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, GetParam().line);
  EXPECT_EQ(machine.host.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskLineNumberAccepts,
                         ::testing::Values(AnswerCase{"$2\n", 2}, AnswerCase{" 2\n", 2}, AnswerCase{"1\n", 1},
                                           AnswerCase{"4\n", 4}, AnswerCase{"04\n", 4}));

TEST_F(AskLineNumberTest, RefusedAnswersBeepAndAskBothLinesAgain) {
  // "2 ", 0, 5, x and an empty field, then an answer that fits.
  Play(machine.host, "2 \n0\n5\nx\n\n2\n");
  const std::optional<std::uint8_t> line = AskLineNumber(con, "Which line?", 4);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, 2);
  EXPECT_EQ(machine.host.Beeps(), 5);
  const char* const expected[] = {
      "Which line?", "Specify a number between 1 and 4:2", "Which line?", "Specify a number between 1 and 4:0",
      "Which line?", "Specify a number between 1 and 4:5", "Which line?", "Specify a number between 1 and 4:x",
      "Which line?", "Specify a number between 1 and 4:",  "Which line?", "Specify a number between 1 and 4:2"};
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(machine.Row(row), expected[row - 1]) << "row " << row;
}

TEST_F(AskLineNumberTest, EscLeavesWithNoLine) {
  Play(machine.host, "2\x1b");
  EXPECT_FALSE(AskLineNumber(con, "Which line?", 4).has_value());
  EXPECT_EQ(machine.host.Beeps(), 0);
}

TEST_F(AskLineNumberTest, AnyOtherEndingKeyConfirms) {
  machine.host.Push({CharKey('3'), FKey(1)});
  const std::optional<std::uint8_t> line = AskLineNumber(con, "Which line?", 4);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, 3);
}

}  // namespace
}  // namespace tolvik
