// UTF-8 or not, from the locale names of the environment alone.

#include "terminal/utf8_locale.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// One row of the table. The three values stand in the order in which they are asked, and nullptr
// means a variable that is not set. The name ends up in the test's own name, so it must be unique
// in the table and hold only letters, digits and underscores.
struct LocaleCase {
  const char* name;
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
  bool utf8;
};

class Utf8LocaleName : public ::testing::TestWithParam<LocaleCase> {};

// The first value that is neither null nor empty decides alone: with "C" in lcAll the answer is
// false, though both later values end in UTF-8.
TEST_P(Utf8LocaleName, IsToldByTheFirstLocaleSet) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(Utf8Locale(c.lcAll, c.lcCtype, c.lang), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8LocaleName,
    ::testing::Values(LocaleCase{"c_utf8", "C.UTF-8", nullptr, nullptr, true},
                      LocaleCase{"lower_case_without_dash", nullptr, nullptr, "en_GB.utf8", true},
                      LocaleCase{"with_modifier", nullptr, "de_DE.UTF-8@euro", nullptr, true},
                      LocaleCase{"lc_all_before_the_rest", "C", "en_US.UTF-8", "en_US.UTF-8", false},
                      LocaleCase{"lc_ctype_before_lang", nullptr, "POSIX", "en_US.UTF-8", false},
                      LocaleCase{"empty_values_are_skipped", "", "", "C.UTF-8", true},
                      LocaleCase{"latin1", nullptr, nullptr, "de_DE.ISO-8859-1", false},
                      LocaleCase{"no_codeset", nullptr, nullptr, "en_US", false},
                      LocaleCase{"utf8_elsewhere_in_the_name", nullptr, nullptr, "utf8", false},
                      LocaleCase{"nothing_set", nullptr, nullptr, nullptr, false}),
    [](const ::testing::TestParamInfo<LocaleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvik
