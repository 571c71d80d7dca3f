// The checks a terminfo string passes before the display uses it: padding
// taken out, and only strings that read their numbers as numbers expanded.

#include "terminal/capability_check.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvik {
namespace {

struct PaddingCase {
  std::string Value;
  std::string Sent;
};

void PrintTo(const PaddingCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.Value); }

class Padding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, IsTakenOutAndNothingElse) { EXPECT_EQ(StripPadding(GetParam().Value), GetParam().Sent); }

INSTANTIATE_TEST_SUITE_P(Strings, Padding,
                         ::testing::Values(PaddingCase{"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
                                           PaddingCase{"$<100000>\x1b[K", "\x1b[K"},
                                           PaddingCase{"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
                                           PaddingCase{"a$<2*/>b$<1.5*>c", "abc"}, PaddingCase{"$<$<5>>", "$<>"},
                                           PaddingCase{"$<x>", "$<x>"}, PaddingCase{"$<>", "$<>"},
                                           PaddingCase{"$<5", "$<5"}, PaddingCase{"$<1.2.3>", "$<1.2.3>"},
                                           PaddingCase{"", ""}));

struct NumbersCase {
  std::string Value;
  int Count;
  bool Safe;
};

void PrintTo(const NumbersCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.Value) << " with " << c.Count;
}

class Numbers : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(Numbers, AreReadOnlyAsNumbersAndOnlyThoseGiven) {
  EXPECT_EQ(ExpandsWithNumbers(GetParam().Value, GetParam().Count), GetParam().Safe);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, Numbers,
    ::testing::Values(
        // The entries' own forms.
        NumbersCase{"\x1b[%i%p1%d;%p2%dH", 2, true}, NumbersCase{"\x1b=%p1%' '%+%c%p2%' '%+%c", 2, true},
        NumbersCase{"%p1%c\x1b[%p2%{1}%-%db", 2, true},
        NumbersCase{"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 1, true},
        NumbersCase{"\x1b[%p1%d q", 1, true}, NumbersCase{"%p1%Pa%ga%03d%p1%:-3x%%", 1, true},
        NumbersCase{"%p1%{-1}%*%d", 1, true}, NumbersCase{"plain text", 0, true},
        // A number read as a string or a length: the library would follow it as a pointer.
        NumbersCase{"%p1%c%p2%c%p1%s", 2, false}, NumbersCase{"%p1%l%d", 1, false}, NumbersCase{"%p1%:-10s", 1, false},
        // Parameters that are not given.
        NumbersCase{"\x1b[%i%p1%d;%p2%dH", 1, false}, NumbersCase{"%p9%d", 2, false}, NumbersCase{"%p0%d", 2, false},
        // Fields without end, and what the language does not have.
        NumbersCase{"%p1%99999d", 1, false}, NumbersCase{"%p1%1.9999d", 1, false},
        NumbersCase{"%{99999999}%d", 1, false}, NumbersCase{"%p1%d%", 1, false}, NumbersCase{"%z", 1, false},
        NumbersCase{"%{12", 1, false}, NumbersCase{"%'a", 1, false}, NumbersCase{"%P", 1, false},
        NumbersCase{"%p", 1, false}));

}  // namespace
}  // namespace tolvik
