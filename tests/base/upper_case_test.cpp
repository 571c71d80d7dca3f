/*
 * Checks that upper-casing changes only a to z, in a std::string and a PString alike, leaving code
 * page 437 letters such as 84h and 94h alone.
 */
#include "base/upper_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvik {
namespace {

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

}  // namespace
}  // namespace tolvik
