// The DOS path core over a file system in memory: the two ways of taking
// "." and "..", and what both share.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/ascii.h"
#include "base/dos_levels.h"
#include "base/search_path.h"

namespace tolvik {
namespace {

using Parts = std::vector<std::string>;

// Folders /srv, /srv/Games, /srv/Games/Chess and the file /srv/Games/readme.
class MemoryLookup final : public DirectoryLookup {
 public:
  // Gives the name as stored, not as asked, so GAMES comes back as Games. A path that is no key of
  // the map, a file's included, holds no entries.
  std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) override {
    auto it = entries_.find(dir);
    if (it == entries_.end()) return std::nullopt;
    for (const std::string& entry : it->second)
      if (EqualNoCase(entry, name)) return entry;
    return std::nullopt;
  }
  // Only folders are keys of the map, which is why the empty Chess has an entry of its own while
  // readme has none.
  bool IsDirectory(const std::string& path) override { return entries_.count(path) != 0; }

 private:
  std::map<std::string, std::set<std::string>> entries_ = {
      {"/srv", {"Games"}}, {"/srv/Games", {"Chess", "readme"}}, {"/srv/Games/Chess", {}}};
};

struct WalkCase {
  const char* name;
  const char* path;
  Parts start;
  DotLevels dots;
  bool found;
  Parts parts;
};

class ResolveLevelsTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ResolveLevelsTest, Walk) {
  const WalkCase& c = GetParam();
  MemoryLookup lookup;
  Parts parts = c.start;
  // parts goes in as the levels already walked below /srv and comes out as the levels reached, so
  // it is checked after a failed walk too.
  EXPECT_EQ(ResolveLevels("/srv", parts, DosLevels(c.path), c.dots, lookup), c.found);
  EXPECT_EQ(parts, c.parts);
}

// A doubled or trailing separator makes no level: the first case yields just Games and Chess. In
// GAMES\GO\X the walk stops at GO, leaving Games. InPlace takes ".." by dropping the last level,
// which fails at the top and behind a file. ToHost appends the dots unread, so README\.. succeeds
// with all its levels; GAMES after "..\." fails because this lookup knows no folder by a path with
// dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveLevelsTest,
    ::testing::Values(
        WalkCase{"CaseIgnored", "GAMES\\\\chess/", {}, DotLevels::InPlace, true, {"Games", "Chess"}},
        WalkCase{"MissingLevelKeepsWhatWasFound", "GAMES\\GO\\X", {}, DotLevels::InPlace, false, {"Games"}},
        WalkCase{"InPlaceDotDotDrops", "CHESS\\..\\.\\CHESS", {"Games"}, DotLevels::InPlace, true, {"Games", "Chess"}},
        WalkCase{"InPlaceNothingAboveTheTop", "..", {}, DotLevels::InPlace, false, {}},
        WalkCase{
            "InPlaceNoClimbingOutOfAFile", "README\\..", {"Games"}, DotLevels::InPlace, false, {"Games", "readme"}},
        WalkCase{"ToHostKeepsDots", "..\\.\\GAMES", {}, DotLevels::ToHost, false, {"..", "."}},
        WalkCase{
            "ToHostLeavesAFileToTheHost", "README\\..", {"Games"}, DotLevels::ToHost, true, {"Games", "readme", ".."}}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

TEST(JoinHostPath, EmptyFolderIsTheCurrentOneAndTheRootTakesNoSecondSlash) {
  EXPECT_EQ(JoinHostPath("", "A"), "A");
  EXPECT_EQ(JoinHostPath("/", "A"), "/A");
  EXPECT_EQ(JoinHostPath("/srv", "A"), "/srv/A");
  EXPECT_EQ(JoinHostPath("/", Parts{}), "/");
  EXPECT_EQ(JoinHostPath("/srv", Parts{"Games", "Chess"}), "/srv/Games/Chess");
}

// An empty entry in a Unix search path means the current folder, so dropping one would change
// where programs are found. Two colons side by side, or one at either end, each give such an
// entry.
TEST(SearchPathEntries, EmptyEntriesStay) {
  EXPECT_EQ(SearchPathEntries("/usr/bin::bin"), (Parts{"/usr/bin", "", "bin"}));
  EXPECT_EQ(SearchPathEntries(":/bin:"), (Parts{"", "/bin", ""}));
  EXPECT_EQ(SearchPathEntries(""), (Parts{""}));
}

}  // namespace
}  // namespace tolvik
