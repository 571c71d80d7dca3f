/*
 * Feeds typed paths to NormalizePath, which rewrites them in place, and compares the stored form.
 * The letters a to z become capitals, a missing leading backslash is added and one trailing
 * backslash goes. A lone backslash is both root and trailing, and it has to survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/prompt_text.h"

namespace tolvik {
namespace {

struct PathCase {
  std::string answer;
  std::string stored;
  const char* why;
};

class NormalizePathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(NormalizePathCases, GivesTheStoredForm) {
  // The capacity decides the last case: 79 letters fill the string, so the backslash put in front
  // leaves room for only 78.
  PString<79> path(GetParam().answer);
  NormalizePath(path);
  EXPECT_EQ(path.Str(), GetParam().stored) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizePathCases,
    ::testing::Values(PathCase{"dos\\", "\\DOS", "upper case, root in front, trailing backslash dropped"},
                      PathCase{"c:\\dos", "\\C:\\DOS", "a drive letter is not recognised, hence the warning"},
                      PathCase{"", "\\", "empty is the root directory"},
                      PathCase{"\\", "\\", "the root stays as it is"},
                      PathCase{"\\games\\\\", "\\GAMES\\", "only one trailing backslash is dropped"},
                      PathCase{"\\Utils\\Zip", "\\UTILS\\ZIP", "a path from the root only changes case"},
                      PathCase{"d\x84r", "\\D\x84R", "national letters keep their case"},
                      PathCase{std::string(79, 'a'), "\\" + std::string(78, 'A'), "the added backslash cuts to 79"}));

}  // namespace
}  // namespace tolvik
