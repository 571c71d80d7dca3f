/*
 * Tests loading, saving, creating, finding and erasing menu files by comparing real files in a
 * scratch directory, byte for byte, with 512-byte records built from fields. The fixture shares
 * one MenuState: a load fills the entry table and the list and leaves the file's name in MenuFile,
 * and a save, which takes no name, writes the table back under it. So a test must load, even in
 * vain, before it saves. Failures come in two forms: a false result, or a program halt caught by
 * RunUntilHalt, whose code and report are then checked.
 */
#include "menus/menu_files.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "base/host_path.h"
#include "menus/menu_state.h"
#include "support/fault_injection.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using namespace testing;

// The assertion ends this helper alone, not the calling test. Root is not held back by mode bits,
// so when the tests run as root a refusal has to come from the code under test.
void MakeReadOnly(const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0444), 0); }

class MenuFiles : public ::testing::Test {
 protected:
  // Takes the entry's raw memory, so comparing it with a file record also proves that MenuEntry
  // has the record's size and layout. Entries are numbered from 1.
  std::string EntryBytes(std::uint8_t n) const {
    return std::string(reinterpret_cast<const char*>(&menu.EntryTable[n]), sizeof(MenuEntry));
  }

  std::vector<std::string> ListTexts() const {
    std::vector<std::string> texts;
    for (std::uint8_t i = 1; i <= menu.List.Count; ++i) texts.push_back(menu.List.GetAt(i).Str());
    return texts;
  }

  // A list that a failed load must leave alone.
  void PrefillList() {
    // One list item against a count of 7: the two differ on purpose, so a test can tell a count
    // reset to 0 from one left alone, and a cleared list from an untouched one.
    menu.List.Append("old item");
    menu.EntryCount = 7;
  }

  // Tests write through dir but load by bare name, so the two must meet in the same directory.
  // Declared before menus, it is also destroyed after it.
  ScratchDir dir;
  MenuState menus;  // a fresh start's
  // A reference, not a copy: what a test changes here is what SaveMenu(menus) writes. It must stay
  // declared after menus.
  CurrentMenu& menu = menus.Menu;
};

const std::string Chess = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE", true, "Level:"));
const std::string Tools = RecordBytes(SubmenuRecord("Tools", "TOOLS.MNU"));

TEST_F(MenuFiles, FileWithoutWholeRecordIsNoMenu) {
  // An empty file, a piece of a record, and a record one byte short of 512.
  for (std::size_t length : {0, 100, 511}) {
    SCOPED_TRACE(length);
    dir.Write("MAIN.MNU", Chess.substr(0, length));
    PrefillList();
    EXPECT_FALSE(LoadMenu(menus, "MAIN.MNU"));
    EXPECT_EQ(menu.EntryCount, 0);
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"old item"}) << "the caller clears the list";
    EXPECT_FALSE(menus.MenuFile.IsOpen());
    // PrefillList appends, so without this the next round would start with two items.
    menu.List.Clear();
  }
}

TEST_F(MenuFiles, OpenFailuresGiveFalse) {
  std::filesystem::create_directory(dir.File("DIR.MNU"));
  dir.Write("RO.MNU", Chess);
  MakeReadOnly(dir.File("RO.MNU"));
  // The read-only file is refused although loading only reads it: a menu that cannot be written
  // back does not count as loadable.
  for (const char* name : {"MISSING.MNU", "DIR.MNU", "RO.MNU", ""}) {
    SCOPED_TRACE(name);
    PrefillList();
    EXPECT_FALSE(LoadMenu(menus, name));
    EXPECT_EQ(menu.EntryCount, 0);
    EXPECT_EQ(menu.List.Count, 1);
    EXPECT_FALSE(menus.MenuFile.IsOpen());
    menu.List.Clear();
  }
}

TEST_F(MenuFiles, LoadsRecordsInFileOrder) {
  dir.Write("MAIN.MNU", Chess + Tools);
  // The old item and the 7 must be replaced, not added to: a successful load gives 2 entries and 2
  // texts, not 9 and 3.
  PrefillList();
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  EXPECT_EQ(menu.EntryCount, 2);
  EXPECT_EQ(EntryBytes(1), Chess);
  EXPECT_EQ(EntryBytes(2), Tools);
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Chess", "Tools"}));
  EXPECT_FALSE(menus.MenuFile.IsOpen());
  // The name outlives the closing of the file, and SaveMenu depends on that.
  EXPECT_EQ(menus.MenuFile.Name(), "MAIN.MNU");
}

TEST_F(MenuFiles, HostNameInLowerCaseIsFound) {
  dir.Write("main.mnu", Chess);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  EXPECT_EQ(menu.EntryCount, 1);
}

TEST_F(MenuFiles, IncompleteLastRecordEndsWithReadError) {
  // 1000 bytes are one whole record and 488 bytes of the second, 24 short. One whole record is
  // enough to pass as a menu, so the fault shows only while reading and halts instead of giving
  // false.
  dir.Write("MAIN.MNU", (Chess + Tools).substr(0, 1000));
  const auto halt = RunUntilHalt([&] { LoadMenu(menus, "MAIN.MNU"); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 100);
  EXPECT_EQ(halt->Report, "Runtime error 100");
  // The count goes up before a record is read and its text is listed after, so the halt leaves 2
  // entries against 1 text.
  EXPECT_EQ(menu.EntryCount, 2) << "the second record was being read";
  EXPECT_EQ(EntryBytes(1), Chess);
  EXPECT_EQ(ListTexts(), std::vector<std::string>{"Chess"});
  EXPECT_FALSE(menus.MenuFile.IsOpen()) << "the file is not left open as the program ends";
}

TEST_F(MenuFiles, TwentyFourRecordsFillTheTable) {
  std::string bytes;
  for (int i = 1; i <= 24; ++i) bytes += RecordBytes(CommandRecord("E" + std::to_string(i), 'C', "\\", "X"));
  dir.Write("MAIN.MNU", bytes);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  EXPECT_EQ(menu.EntryCount, 24);
  EXPECT_EQ(menu.List.GetAt(24).Str(), "E24");
}

// The size is asked once an open, as DOS keeps it in the handle: a longer
// menu costs one read a record and nothing more.
TEST_F(MenuFiles, ALoadAsksTheSizeOnceAndReadsEachRecordOnce) {
  std::map<int, std::pair<int, int>> calls;  // records: stat and read calls
  for (const int records : {1, 24}) {
    std::string bytes;
    for (int i = 1; i <= records; ++i) bytes += Chess;
    dir.Write("MAIN.MNU", bytes);
    // Made after the file is written, so that only the load's own calls are counted.
    const FileFaults counted;
    ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
    calls[records] = {counted.Calls(FileCall::Stat), counted.Calls(FileCall::Read)};
  }
  // Compared with each other rather than with a fixed number: what matters is that the stat calls
  // do not grow with the records.
  EXPECT_EQ(calls[24].first, calls[1].first);
  EXPECT_EQ(calls[1].second, 1);
  EXPECT_EQ(calls[24].second, 24);
}

TEST_F(MenuFiles, MoreThanTwentyFourRecordsAreADamagedFile) {
  std::string bytes;
  for (int i = 1; i <= 25; ++i) bytes += RecordBytes(CommandRecord("E" + std::to_string(i), 'C', "\\", "X"));
  // Whole records beyond the table, and a piece of a record beyond it.
  for (const std::string& file : {bytes, bytes.substr(0, 24 * 512 + 100)}) {
    SCOPED_TRACE(file.size());
    dir.Write("MAIN.MNU", file);
    menu.EntryTable[1].Description = "kept";
    PrefillList();
    const auto halt = RunUntilHalt([&] { LoadMenu(menus, "MAIN.MNU"); });
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->ExitCode, 100);
    EXPECT_EQ(halt->Report, "Runtime error 100");
    EXPECT_FALSE(menus.MenuFile.IsOpen());
    EXPECT_EQ(dir.Read("MAIN.MNU"), file);
    // True for 12800 only; 12388 leaves a remainder of 100. For that file the test fixes the halt
    // and the unchanged file, but not what the load had already put into the table and list.
    if (file.size() % 512 == 0) {
      EXPECT_EQ(menu.EntryCount, 7) << "refused before anything changed";
      EXPECT_EQ(ListTexts(), std::vector<std::string>{"old item"});
      EXPECT_EQ(menu.EntryTable[1].Description.Str(), "kept");
    }
    menu.List.Clear();
  }
}

TEST_F(MenuFiles, SavedFileEqualsTheRecordTable) {
  // Built from record fields, not from MenuEntry, so the expected bytes do not depend on the type
  // being tested. The third record shows what an entry's unset fields must look like on disk.
  const std::string expected =
      MenuBytes({CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE", true, "Level:"),
                 SubmenuRecord("Tools", "TOOLS.MNU"), CommandRecord("", 'A', "\\", "", false, "")});
  // Fails because the file is missing, but still sets the name that SaveMenu uses below.
  ASSERT_FALSE(LoadMenu(menus, "MAIN.MNU"));
  MenuEntry chess;
  chess.Description = "Chess";
  chess.Drive = 'D';
  chess.Path = "\\GAMES\\CHESS";
  chess.Command = "CHESS.EXE";
  chess.AskParams = 1;
  chess.ParamPrompt = "Level:";
  MenuEntry tools;
  tools.IsSubmenu = 1;
  tools.Description = "Tools";
  tools.Path = "TOOLS.MNU";
  MenuEntry bare;
  bare.Drive = 'A';
  bare.Path = "\\";
  menu.EntryTable[1] = chess;
  menu.EntryTable[2] = tools;
  menu.EntryTable[3] = bare;
  menu.EntryCount = 3;
  SaveMenu(menus);
  EXPECT_EQ(dir.Read("MAIN.MNU"), expected);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"MAIN.MNU"});
  EXPECT_FALSE(menus.MenuFile.IsOpen());
}

TEST_F(MenuFiles, EveryByteSurvivesALoadAndASave) {
  RecordFields fields = CommandRecord("Editor", 'C', "\\UTIL", "ED.EXE");
  fields.Reserved = ReservedPattern();
  std::string bytes = RecordBytes(fields) + Tools;
  // Tails of earlier, longer values behind the length bytes, and a
  // non-zero Boolean other than 1.
  bytes[record::Description + 1 + 6 + 3] = 'Z';
  bytes[record::Command + 80] = '!';
  // The second record starts at 512. The 7 must come back as 7, not be turned into 1.
  bytes[512 + record::IsSubmenu] = 7;
  dir.Write("MAIN.MNU", bytes);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  SaveMenu(menus);
  EXPECT_EQ(dir.Read("MAIN.MNU"), bytes);
}

TEST_F(MenuFiles, SavingNoEntriesLeavesAnEmptyFile) {
  dir.Write("MAIN.MNU", Chess);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  menu.EntryCount = 0;
  SaveMenu(menus);
  EXPECT_TRUE(dir.Exists("MAIN.MNU"));
  EXPECT_EQ(dir.Read("MAIN.MNU"), "");
  // Saving and loading are not symmetrical here: an empty menu can be saved, but the file it
  // leaves is no menu to LoadMenu.
  EXPECT_FALSE(LoadMenu(menus, "MAIN.MNU"));
}

TEST_F(MenuFiles, SaveReplacesALowerCaseHostFile) {
  dir.Write("main.mnu", Chess + Tools);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  menu.EntryCount = 1;
  SaveMenu(menus);
  // The save keeps the host's spelling. Writing to MAIN.MNU instead would leave two files on a
  // host that tells case apart.
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"main.mnu"});
  EXPECT_EQ(dir.Read("main.mnu"), Chess);
}

TEST_F(MenuFiles, ReadOnlyMenuIsNeitherLoadedNorSaved) {
  dir.Write("MAIN.MNU", Chess);
  MakeReadOnly(dir.File("MAIN.MNU"));
  EXPECT_FALSE(LoadMenu(menus, "MAIN.MNU"));
  // The refused load left a count of 0; one blank entry gives the save bytes that differ from
  // Chess, so a write that slipped through would show.
  menu.EntryTable[1] = MenuEntry{};
  menu.EntryCount = 1;
  const auto halt = RunUntilHalt([&] { SaveMenu(menus); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 5);
  EXPECT_EQ(halt->Report, "Runtime error 5");
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"MAIN.MNU"});
}

TEST_F(MenuFiles, FailedSaveLeavesThePreviousFileWhole) {
  const std::string old = Chess + Tools;
  dir.Write("MAIN.MNU", old);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  menu.EntryTable[3] = menu.EntryTable[1];
  menu.EntryCount = 3;
  std::optional<ProgramHalt> halt;
  {
    // Three records make 1536 bytes, and the fault strikes at 700, inside the second. The block
    // ends the fault before the folder is checked.
    WriteFailureAfter fault(700);
    halt = RunUntilHalt([&] { SaveMenu(menus); });
  }
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 101);
  EXPECT_EQ(halt->Report, "Runtime error 101");
  EXPECT_EQ(dir.Read("MAIN.MNU"), old);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"MAIN.MNU"}) << "the temporary file is removed";
}

TEST_F(MenuFiles, SaveFailingWithAnIoErrorIsReportedAsSuch) {
  dir.Write("MAIN.MNU", Chess);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  std::optional<ProgramHalt> halt;
  {
    WriteFailureAfter fault(0, EIO);
    halt = RunUntilHalt([&] { SaveMenu(menus); });
  }
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 101);
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"MAIN.MNU"});
}

TEST_F(MenuFiles, CreateMenuFileLeavesAnEmptyFile) {
  dir.Write("OLD.MNU", Chess);
  CreateMenuFile(menus, "NEW.MNU");
  // The second call meets an existing menu and empties it without a halt, so a caller that wants
  // to keep a file has to ask FileExists first.
  CreateMenuFile(menus, "OLD.MNU");
  EXPECT_EQ(dir.Read("NEW.MNU"), "");
  EXPECT_EQ(dir.Read("OLD.MNU"), "") << "an existing file is cut to length 0";
  dir.Write("RO.MNU", Chess);
  MakeReadOnly(dir.File("RO.MNU"));
  const auto halt = RunUntilHalt([&] { CreateMenuFile(menus, "RO.MNU"); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 5);
  EXPECT_EQ(dir.Read("RO.MNU"), Chess);
}

TEST_F(MenuFiles, FileExistsFindsPlainFilesOnly) {
  dir.Write("GAMES.MNU", "");
  dir.Write("tools.mnu", "");
  dir.Write("RO.MNU", "");
  MakeReadOnly(dir.File("RO.MNU"));
  dir.Write(".HIDDEN.MNU", "");
  std::filesystem::create_directory(dir.File("DIR.MNU"));
  struct Case {
    const char* name;
    bool exists;
  };
  // Case does not matter and wildcards work, but "GAMES" does not stand for GAMES.MNU. RO.MNU
  // exists here although LoadMenu would refuse it; directories, dot files and the empty name do
  // not count.
  for (const Case& c :
       {Case{"GAMES.MNU", true}, Case{"games.mnu", true}, Case{"TOOLS.MNU", true}, Case{"RO.MNU", true},
        Case{"*.MNU", true}, Case{"G?MES.MNU", true}, Case{"*.*", true}, Case{"X*.MNU", false}, Case{"GAMES", false},
        Case{"MAIN.MNU", false}, Case{"DIR.MNU", false}, Case{".HIDDEN.MNU", false}, Case{"", false}}) {
    EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
  }
}

TEST_F(MenuFiles, WildcardFindsNoMenuWhereThereIsNone) {
  dir.Write("README.TXT", "");
  std::filesystem::create_directory(dir.File("SUB.MNU"));
  EXPECT_FALSE(FileExists("*.MNU"));
  EXPECT_TRUE(FileExists("*.TXT"));
}

TEST_F(MenuFiles, EraseMenuFile) {
  dir.Write("GONE.MNU", Chess);
  dir.Write("lower.mnu", Chess);
  EraseMenuFile(menus, "GONE.MNU");
  EraseMenuFile(menus, "LOWER.MNU");
  EXPECT_TRUE(DirectoryNames().empty());
  EraseMenuFile(menus, "NEVER.MNU");  // missing: already erased

  std::filesystem::create_directory(dir.File("DIR.MNU"));
  const auto halt = RunUntilHalt([&] { EraseMenuFile(menus, "DIR.MNU"); });
  ASSERT_TRUE(halt) << "every other failure still ends the program";
  // The code itself is left open, since hosts differ in the error for unlinking a directory; only
  // report and exit code must agree.
  EXPECT_EQ(halt->Report, "Runtime error " + std::to_string(halt->ExitCode));
  EXPECT_TRUE(dir.Exists("DIR.MNU"));
}

TEST(BareFileName, OnlyNamesInTheStartDirectory) {
  // Dots alone do not disqualify a name: "..." and "A..B" pass, and only exactly "." and ".." are
  // refused below, beside names with a slash, backslash or colon.
  for (const char* name : {"MAIN.MNU", "GAMES.MNU", ".MNU", "()TEMP.BAT", "A..B", "...", ""})
    EXPECT_TRUE(IsBareFileName(name)) << name;
  for (const char* name : {".", "..", "../X.MNU", "/tmp/x.MNU", "C:X.MNU", "SUB\\X.MNU", "SUB/X.MNU", "C:"})
    EXPECT_FALSE(IsBareFileName(name)) << name;
}

// A menu whose submenu entry names a file outside the start directory: the
// name is refused by every operation, and the file it names stays as it is.
class ForeignName : public MenuFiles, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MenuFiles::SetUp();
    std::filesystem::create_directory(dir.File("SUB"));
    // The directory's own last name, so that "../" + base leads out of it and straight back in.
    const std::string base = std::filesystem::path(dir.Path()).filename().string();
    // Each name reaches a real file, which an unguarded open would find.
    const std::pair<std::string, std::string> cases[] = {
        {"../" + base + "/X.MNU", "X.MNU"},
        {dir.File("X.MNU"), "X.MNU"},
        {"C:X.MNU", "X.MNU"},
        {DosPathOf(dir.Path()) + "\\X.MNU", "X.MNU"},
        {"SUB\\X.MNU", "SUB/X.MNU"},
        {"SUB/X.MNU", "SUB/X.MNU"},
        {"..", ""},
        {".", ""},
    };
    // The parameter is an index into cases, and target is the real file behind the name, relative
    // to dir. It is empty for ".." and ".", which name directories.
    std::tie(name, target) = cases[GetParam()];
    ASSERT_LE(name.size(), 79u);
    if (!target.empty()) dir.Write(target, Chess);
    dir.Write("MAIN.MNU", RecordBytes(SubmenuRecord("Away", name)));
    ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
    // Taken from the loaded entry, so the tests use the name as it comes out of a menu file.
    stored = menu.EntryTable[1].Path.Str();
    ASSERT_EQ(stored, name);
  }

  void ExpectUntouched() {
    EXPECT_EQ(dir.Read("MAIN.MNU"), RecordBytes(SubmenuRecord("Away", name)));
    if (!target.empty()) {
      EXPECT_EQ(dir.Read(target), Chess);
    }
    EXPECT_FALSE(dir.Exists("()MENU.$$$"));
  }

  void ExpectAccessDenied(const std::function<void()>& fn) {
    const auto halt = RunUntilHalt(fn);
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->ExitCode, 5);
    EXPECT_EQ(halt->Report, "Runtime error 5");
  }

  std::string name, target, stored;
};

TEST_P(ForeignName, IsNeverOpenedCreatedOrErased) {
  SCOPED_TRACE(name);
  EXPECT_FALSE(LoadMenu(menus, stored));
  EXPECT_EQ(menu.EntryCount, 0);
  // The refused load reset the count to 0; with 1 the save has a record to write.
  menu.EntryCount = 1;
  ExpectAccessDenied([this] { SaveMenu(menus); });  // the refused name, not the parent's file
  ExpectAccessDenied([this] { CreateMenuFile(menus, stored); });
  ExpectAccessDenied([this] { EraseMenuFile(menus, stored); });
  ExpectUntouched();
}

// Range leaves out its end, so this gives 0 to 7, one for each of the eight cases in SetUp. A new
// case needs a higher end.
INSTANTIATE_TEST_SUITE_P(Names, ForeignName, ::testing::Range(0, 8));

}  // namespace
}  // namespace tolvik
