/*
 * Checks how the DOS layer finds host files whose names differ from the DOS name in case, and
 * which names a wildcard search reports. Opening goes through RecordFile and TextFile, searching
 * through FindFirst; both are tried on real files in a scratch folder, since the outcome depends
 * on the spellings found on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/dos_files.h"
#include "dos/dos_names.h"
#include "scratch_files.h"
#include "support/scratch_dir.h"

namespace tolvik::dos {
namespace {

namespace fs = std::filesystem;
using tolvik::testing::ScratchDir;

TEST(DosNames, LookupIgnoresCaseAndCreationKeepsTheGivenName) {
  ScratchDir dir;
  dir.Write("main.mnu", "abcd");
  fs::create_directory(dir.File("Sub"));
  dir.Write("Sub/tools.mnu", "wxyz");

  RecordFile f;
  f.Assign("MAIN.MNU");
  ASSERT_EQ(f.Reset(4), Ok);
  std::array<char, 4> rec{};
  EXPECT_EQ(f.Read(rec.data()), Ok);
  EXPECT_EQ(std::string(rec.data(), 4), "abcd");
  EXPECT_EQ(f.Close(), Ok);

  f.Assign("sub\\TOOLS.MNU");
  EXPECT_EQ(f.Reset(4), Ok) << "directory parts are found without regard to case too";
  EXPECT_EQ(f.Close(), Ok);

  // This spelling is not on disk, yet lookup settles on main.mnu, so the folder still holds only
  // that file and Sub.
  f.Assign("Main.Mnu");
  ASSERT_EQ(f.Rewrite(4), Ok);
  EXPECT_EQ(f.Close(), Ok);
  EXPECT_EQ(dir.Read("main.mnu"), "") << "an existing file is emptied, not doubled";
  EXPECT_EQ(EntriesIn(dir), 2u);

  f.Assign("New.Mnu");
  ASSERT_EQ(f.Rewrite(4), Ok);
  EXPECT_EQ(f.Close(), Ok);
  EXPECT_TRUE(dir.Exists("New.Mnu")) << "a new file bears the name as given";
}

#ifndef _WIN32  // a folder that ignores case holds one of the spellings
// Both names match A.MNU without regard to case. Taking whichever match the folder lists first
// could empty a.mnu, so the exact spelling has to be preferred.
TEST(DosNames, ExactSpellingWinsOverOthers) {
  ScratchDir dir;
  dir.Write("a.mnu", "lower");
  dir.Write("A.MNU", "upper");
  TextFile t;
  t.Assign("A.MNU");
  ASSERT_EQ(t.Rewrite(), Ok);
  EXPECT_EQ(t.Close(), Ok);
  EXPECT_EQ(dir.Read("A.MNU"), "");
  EXPECT_EQ(dir.Read("a.mnu"), "lower");
}
#endif

TEST(DosNames, NamesAreCutTo79Characters) {
  RecordFile f;
  // Assign drops what goes beyond the limit, here the last 21 characters.
  f.Assign(std::string(100, 'x'));
  EXPECT_EQ(f.Name(), std::string(79, 'x'));
}

TEST(DosSearch, WildcardsPlainFilesOnly) {
  ScratchDir dir;
  dir.Write("main.mnu", "");
  dir.Write("Tools.MNU", "");
  dir.Write("readme", "");
  dir.Write(".hidden.mnu", "");
  dir.Write("ro.txt", "");
  MakeReadOnly(dir, "ro.txt");
  fs::create_directory(dir.File("dir.dat"));

  struct Case {
    const char* pattern;
    std::uint8_t attr;
    std::uint16_t expected;
    const char* found;
  };
  // A question mark needs a character to stand for, so *.TXT? misses ro.txt. The directory comes
  // up only when DirectoryAttr is among the attributes. A folder part that is missing or is a
  // plain file gives PathNotFound, while a pattern that fits nothing in an existing folder gives
  // NoMoreFiles.
  const std::array<Case, 13> cases{{
      {"MAIN.MNU", 32, Ok, "main.mnu"},
      {"*.MNU", 32, Ok, "Tools.MNU"},  // the hidden file does not count, name order puts "T" before "m"
      {"t?OLS.mnu", 32, Ok, "Tools.MNU"},
      {"?AIN.*", 32, Ok, "main.mnu"},
      {"README.*", 32, Ok, "readme"},  // ".*" takes a name without an extension too
      {"RO.TXT", 32, Ok, "ro.txt"},    // read-only files are plain files
      {"*.TXT?", 32, NoMoreFiles, ""},
      {"MAIN", 32, NoMoreFiles, ""},
      {"DIR.DAT", 32, NoMoreFiles, ""},
      {"DIR.*", 32 | DirectoryAttr, Ok, "dir.dat"},
      {".HIDDEN.MNU", 32, NoMoreFiles, ""},
      {"NODIR\\*.*", 32, PathNotFound, ""},
      {"MAIN.MNU\\*.*", 32, PathNotFound, ""},
  }};
  for (const Case& c : cases) {
    std::string found;
    EXPECT_EQ(FindFirst(c.pattern, c.attr, found), c.expected) << c.pattern;
    if (c.expected == Ok) {
      EXPECT_EQ(found, c.found) << c.pattern;
    }
    // The form that hands back no name must give the same code.
    EXPECT_EQ(FindFirst(c.pattern, c.attr), c.expected) << c.pattern;
  }
}

}  // namespace
}  // namespace tolvik::dos
