// Names found on the host ignoring case: which spelling wins when several
// are there, with the usual ones tried before the directory is read.

#include "hostfs/name_lookup.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace tolvik {
namespace {

struct LookupCase {
  const char* name;
  std::vector<std::string> files;
  const char* asked;
  std::optional<std::string> found;
};

class NameNoCase : public ::testing::TestWithParam<LookupCase> {};

TEST_P(NameNoCase, FindsTheSpellingThatWins) {
  testing::ScratchDir dir;
  for (const std::string& file : GetParam().files) dir.Write(file, "");
  EXPECT_EQ(FindNameNoCase(dir.Path(), GetParam().asked), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameNoCase,
    ::testing::Values(LookupCase{"exact_before_lower_case", {"vim", "VIM", "Vim"}, "VIM", "VIM"},
                      LookupCase{"lower_case_before_others", {"Vim", "vIM", "vim"}, "VIM", "vim"},
                      LookupCase{"any_other_spelling", {"Vim"}, "VIM", "Vim"},
                      // Twins in either order of making: the same one, by byte order.
                      LookupCase{"twins_made_in_one_order", {"Main.Mnu", "mAin.mnu"}, "MAIN.mnu", "Main.Mnu"},
                      LookupCase{"twins_made_in_the_other", {"mAin.mnu", "Main.Mnu"}, "MAIN.mnu", "Main.Mnu"},
                      LookupCase{"none", {"vi"}, "VIM", std::nullopt},
                      LookupCase{"not_the_directory_itself", {"a"}, ".", std::nullopt},
                      LookupCase{"not_a_path", {"a"}, "A/B", std::nullopt}),
    [](const ::testing::TestParamInfo<LookupCase>& param) { return std::string(param.param.name); });

TEST(NameNoCaseLink, ALinkToNothingIsStillAnEntry) {
  testing::ScratchDir dir;
  ASSERT_EQ(symlink("/no/such/target", (dir.Path() + "/vim").c_str()), 0);
  EXPECT_EQ(FindNameNoCase(dir.Path(), "VIM"), "vim");
}

}  // namespace
}  // namespace tolvik
