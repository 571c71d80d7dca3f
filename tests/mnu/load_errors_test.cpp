// load refuses every kind of mistake at its line, and then writes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mnu/mnu_fixture.h"
#include "support/test_names.h"

namespace tolvik::mnu::test {
namespace {

struct Mistake {
  const char* what;
  std::string dump;
  std::string expected;  // the whole first message
  bool goodMenuAfter = true;
};

void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.what; }

const std::string Top = "[[menu]]\nfile = 'MAIN.MNU'\n[[menu.entry]]\n";

std::vector<Mistake> Mistakes() {
  return {
      {"TOML syntax", Top + "description = 'Open\n",
       "menus.toml:4: Error while parsing literal string: control characters other than TAB (U+0009) are explicitly "
       "prohibited"},
      {"unknown key at the top", "title = 'x'\n" + Top,
       "menus.toml:1: unknown key 'title'; a dump holds [[menu]] tables"},
      {"unknown key in an entry", Top + "descripton = 'x'\n",
       "menus.toml:4: unknown key 'descripton' in [[menu.entry]]"},
      {"no menu at all", "# nothing\n", "menus.toml:1: no [[menu]] table: nothing to write", false},
      {"menu without file", "[[menu]]\n", "menus.toml:1: [[menu]] without file = 'NAME.MNU'"},
      {"file outside the folder", "[[menu]]\nfile = '..\\MAIN.MNU'\n",
       "menus.toml:2: file '..\\MAIN.MNU' is not a plain file name in the menu folder"},
      {"file that is no menu file", "[[menu]]\nfile = 'README'\n",
       "menus.toml:2: file 'README' does not end in .MNU, as every menu file does"},
      {"the same file twice", "[[menu]]\nfile = 'MAIN.MNU'\n[[menu]]\nfile = 'main.mnu'\n",
       "menus.toml:4: main.mnu is described twice; first at line 2"},
      {"a 25th entry",
       "[[menu]]\nfile = 'MAIN.MNU'\n" +
           [] {
             std::string s;
             for (int i = 0; i < 25; ++i) s += "[[menu.entry]]\ndescription = 'x'\n";
             return s;
           }(),
       "menus.toml:51: a 25th entry: a menu holds at most 24"},
      {"submenu and path", Top + "submenu = 'A.MNU'\npath = '\\'\n",
       "menus.toml:5: an entry has submenu or path, not both"},
      {"description too long", Top + "description = '" + std::string(81, 'x') + "'\n",
       "menus.toml:4: description is 81 characters long; 80 fit"},
      {"path too long", Top + "path = '" + std::string(80, 'x') + "'\n",
       "menus.toml:4: path is 80 characters long; 79 fit"},
      {"drive of two letters", Top + "drive = 'CD'\n", "menus.toml:4: drive is 2 characters long; 1 fits"},
      {"character outside code page 437", Top + "command = 'EURO €'\n",
       "menus.toml:4: command holds U+20AC, which code page 437 does not have"},
      {"a number for a text", Top + "command = 42\n", "menus.toml:4: command must be a string"},
      {"a letter where a key stands", Top + "\xC3\xA9 = 1\n",
       "menus.toml:4: a character beyond ASCII outside quotes and comments, where TOML has none"},
      {"ask_params not a boolean", Top + "ask_params = 'yes'\n", "menus.toml:4: ask_params must be true or false"},
      {"raw past the record", Top + "raw = { 511 = '0102' }\n",
       "menus.toml:4: offset 512 lies past the record's 512 bytes"},
      {"raw key no offset", Top + "raw = { x = '01' }\n",
       "menus.toml:4: raw key 'x' is no offset in the record (0 to 511)"},
      {"raw bytes not hex", Top + "raw = { 326 = '1' }\n",
       "menus.toml:4: raw bytes must be a string of hex digits, two a byte"},
      {"raw over a shown text", Top + "description = 'Hello'\nraw = { 3 = '41' }\n",
       "menus.toml:5: raw offset 3 is part of description, which its key writes"},
      {"raw flag on a command entry", Top + "raw = { 0 = '02' }\n",
       "menus.toml:4: raw offset 0 holds a flag above 1 only, on an entry whose submenu key sets it"},
  };
}

class LoadMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(LoadMistake, IsReportedAtItsLineAndNothingIsWritten) {
  TempFolder folder;
  const std::vector<MenuEntry> before = {CommandEntry("Before", 'C', "\\", "LS")};
  WriteMenu(folder, "MAIN.MNU", before);
  // A good menu beside the mistake is not written either.
  const Mistake& mistake = GetParam();
  const Outcome load =
      Load(mistake.dump + (mistake.goodMenuAfter ? "\n[[menu]]\nfile = 'OTHER.MNU'\n" : ""), folder.Path());
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err.substr(0, load.err.find('\n')), mistake.expected);
  EXPECT_NE(load.err.find("mnu: nothing written"), std::string::npos);
  const std::map<std::string, std::string> files = FilesOf(folder.Path());
  EXPECT_EQ(files.size(), 1u);
  EXPECT_EQ(files.at("MAIN.MNU"), MenuBytes(before));
}

INSTANTIATE_TEST_SUITE_P(Mistakes, LoadMistake, ::testing::ValuesIn(Mistakes()),
                         [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.what); });

TEST(Load, EveryMistakeOfTheFileIsReported) {
  TempFolder folder;
  const Outcome load = Load(Top + "drive = 'CD'\ncommand = 7\n", folder.Path());
  EXPECT_EQ(load.err,
            "menus.toml:4: drive is 2 characters long; 1 fits\n"
            "menus.toml:5: command must be a string\n"
            "mnu: nothing written\n");
}

TEST(Load, ReadOnlyMenuFileStopsTheWholeLoad) {
  TempFolder folder;
  WriteMenu(folder, "TOOLS.MNU", {CommandEntry("Kept", 'C', "\\", "LS")});
  const std::string kept = FilesOf(folder.Path()).at("TOOLS.MNU");
  folder.Write("TOOLS.MNU", kept);
  ASSERT_EQ(::chmod((folder.Path() + "/TOOLS.MNU").c_str(), 0444), 0);
  const Outcome load = Load(Top + "description = 'New'\n[[menu]]\nfile = 'TOOLS.MNU'\n", folder.Path());
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err.substr(0, load.err.find('\n')), "menus.toml:5: TOOLS.MNU is read-only in " + folder.Path());
  EXPECT_EQ(FilesOf(folder.Path()).size(), 1u) << "MAIN.MNU was written";
}

// A folder that ignores case, as on Windows, cannot tell the two spellings
// apart by name.
#ifndef _WIN32
TEST(Load, ReplacesExistingMenusUnderTheirOwnSpelling) {
  TempFolder folder;
  WriteMenu(folder, "main.mnu", {CommandEntry("Old", 'C', "\\", "LS")});
  const Outcome load = Load(Top + "description = 'New'\n", folder.Path());
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_TRUE(folder.Exists("main.mnu"));
  EXPECT_FALSE(folder.Exists("MAIN.MNU"));
  EXPECT_EQ(FilesOf(folder.Path()).at("MAIN.MNU").substr(1, 4), std::string("\x03New", 4));
}
#endif

}  // namespace
}  // namespace tolvik::mnu::test
