// Menu files written elsewhere, by hand or by another program: length bytes
// above their fields, names that are not bare, bytes that would end a line
// of the launch script, and menu files that are no files.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "base/program_halt.h"
#include "base/version.h"
#include "shell_fixture.h"
#include "shell_session.h"
#include "support/within_time.h"

namespace tolvik {
namespace {

using namespace testing;

std::string WithLengthByte(std::string record, std::size_t field, std::uint8_t length) {
  record[field] = static_cast<char>(length);
  return record;
}

using HostileMenu = Shell;

// A submenu entry whose file name is not bare: Enter is a key without a
// meaning, F5 deletes the entry alone, F3 works as for any entry.
TEST_F(HostileMenu, ForeignSubmenuNameIsNeverTouched) {
  std::filesystem::create_directory(dir.File("SUB"));
  dir.Write("SUB/X.MNU", Chess);
  const std::string menu = Editor + RecordBytes(SubmenuRecord("Away", "SUB\\X.MNU"));
  dir.Write("MAIN.MNU", menu);
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), EnterKey(), EscKey()});
    const ProgramHalt end = session.Run();
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_EQ(session.host.Beeps(), 1);
    EXPECT_EQ(session.Row(2, 1), "Main menu.") << "the menu stays";
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
  }
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), FKey(3), EscKey(), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(dir.Read("MAIN.MNU"), menu) << "modified and saved with nothing changed";
  }
  EXPECT_EQ(dir.Read("SUB/X.MNU"), Chess);
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), FKey(5), CharKey('Y'), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
  }
  EXPECT_EQ(dir.Read("MAIN.MNU"), Editor) << "the entry is gone";
  EXPECT_EQ(dir.Read("SUB/X.MNU"), Chess);
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"()TEMP.BAT", "MAIN.MNU", "SUB"}));
}

// A length byte of 255 reads as the field's size wherever the text is used,
// and the record's bytes go back to the file as they came.
TEST_F(HostileMenu, LengthByteAboveTheFieldReadsAsItsSize) {
  const std::string title(80, 'T');
  const std::string main = WithLengthByte(RecordBytes(SubmenuRecord(title, "SUB.MNU")), record::Description, 255);
  dir.Write("MAIN.MNU", main);
  Session session;
  session.host.Push({EnterKey(), CharKey(' '), EscKey(), EscKey()});
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 0);
  const std::size_t missing = session.WaitShowing(1, "The definition file for the menu \"" + title.substr(0, 46));
  EXPECT_EQ(session.Row(missing, 2), title.substr(0, 34) + "\" was not found.");
  EXPECT_EQ(dir.Read("MAIN.MNU"), main);
  EXPECT_EQ(dir.Read("SUB.MNU"), "");
}

TEST_F(HostileMenu, EveryStringFieldOfACommandIsReadAtItsSize) {
  RecordFields fields = CommandRecord(std::string(80, 'D'), 'C', "\\" + std::string(78, 'P'), std::string(80, 'C'),
                                      true, std::string(80, 'Q'));
  std::string bytes = RecordBytes(fields);
  for (std::size_t field : {record::Description, record::Path, record::Command, record::ParamPrompt})
    bytes = WithLengthByte(bytes, field, 255);
  dir.Write("MAIN.MNU", bytes);
  Session session;
  session.host.Push(EnterKey());
  TypeLine(session.host, "x");
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.Row(0, 2), std::string(80, 'D'));
  EXPECT_EQ(session.Row(0, 3), "");
  EXPECT_EQ(session.Row(1, 1), std::string(80, 'Q'));
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "ECHO=OFF\r\nC:\r\nCD \\" + std::string(78, 'P') + "\r\n" + std::string(80, 'C') +
                                        " x\r\nC:\r\nCD " + DosPathOf(dir.Path()) + "\r\nMENU\r\n");
  EXPECT_EQ(dir.Read("MAIN.MNU"), bytes);
}

struct NameCase {
  const char* title;
  std::string name;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.title; }
};

// Enter on a submenu entry whose name is not bare is a key without a
// meaning: a beep, and the menu stays. No file is opened or made, and the
// save that a first-entry dialog would end with never comes.
class NotBareName : public HostileMenu, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NotBareName, EnterBeepsAndTheMenuStays) {
  const std::string main = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES", "CHESS.EXE")) +
                           RecordBytes(SubmenuRecord("Away", GetParam().name));
  dir.Write("MAIN.MNU", main);
  Session session;
  session.host.Push({ExtendedKey(scan::Down), EnterKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Beeps(), 1);
  EXPECT_EQ(session.Row(1, 1), "Main menu.");
  EXPECT_EQ(dir.Read("MAIN.MNU"), main) << "6 entries must not become 1";
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"()TEMP.BAT", "MAIN.MNU"}));
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
}

INSTANTIATE_TEST_SUITE_P(Names, NotBareName,
                         ::testing::Values(NameCase{"TheMenuFileFollowedByNul", std::string("MAIN.MNU\0", 9)},
                                           NameCase{"NulInside", std::string("X\0/MAIN.MNU", 11)},
                                           NameCase{"ControlCode", "A\x01.MNU"}, NameCase{"Wildcard", "M*.MNU"},
                                           NameCase{"DriveLetter", "C:MAIN.MNU"}, NameCase{"Parent", ".."},
                                           NameCase{"UpAndOver", "../MAIN.MNU"},
                                           NameCase{"HostAbsolute", "/tmp/MAIN.MNU"}, NameCase{"DosRoot", "\\MAIN.MNU"},
                                           NameCase{"Here", "."}, NameCase{"Pipe", "A|B.MNU"}),
                         [](const ::testing::TestParamInfo<NameCase>& param) { return param.param.title; });

struct LineCase {
  const char* title;
  char drive;
  std::string path;
  std::string command;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.title; }
};

// A command whose drive, path or command would end or split a line of the
// launch script is never launched: the script would run something else.
class LineBreakingCommand : public HostileMenu, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineBreakingCommand, EnterBeepsAndTheMenuStays) {
  const LineCase& c = GetParam();
  dir.Write("MAIN.MNU", RecordBytes(CommandRecord("Bad", c.drive, c.path, c.command)));
  Session session;
  session.host.Push({EnterKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Beeps(), 1);
  EXPECT_EQ(session.Row(1, 1), "Main menu.");
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
}

INSTANTIATE_TEST_SUITE_P(Fields, LineBreakingCommand,
                         ::testing::Values(LineCase{"LineFeedInCommand", 'C', "\\", "LS\nTOUCH INJECTED"},
                                           LineCase{"CarriageReturnInPath", 'C', "\\TMP\rX", "LS"},
                                           LineCase{"CtrlZInCommand", 'C', "\\", "LS\x1A"},
                                           LineCase{"NulInPath", 'C', std::string("\\A\0B", 4), "LS"},
                                           LineCase{"NulDrive", '\0', "\\", "LS"},
                                           LineCase{"LineFeedDrive", '\n', "\\", "LS"}),
                         [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.title; });

// What a menu file's name stands for when it is no file: a directory, a
// FIFO, a device, or the owner's link to one, here or in another folder.
enum class Special { Directory, Fifo, FifoElsewhere, NullLink, ZeroLink, Device };

// Where the name is met: the top menu, a submenu entered, a new submenu's name.
enum class Role { TopMenu, Submenu, NewSubmenu };

struct SpecialCase {
  Special kind;
  Role role;
  std::string Title() const {
    static const char* const Kinds[] = {"Directory",     "Fifo",          "LinkToAFifoElsewhere",
                                        "LinkToDevNull", "LinkToDevZero", "DeviceNode"};
    static const char* const Roles[] = {"AsTopMenu", "AsSubmenu", "AsNewSubmenu"};
    return std::string(Kinds[static_cast<int>(kind)]) + Roles[static_cast<int>(role)];
  }
  friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.Title(); }
};

// A folder of the owner's outside the start folder.
class OtherFolder {
 public:
  OtherFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tolvik-other-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~OtherFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  OtherFolder(const OtherFolder&) = delete;
  OtherFolder& operator=(const OtherFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// False when this machine cannot make it (a device node needs root).
bool MakeSpecial(const std::string& path, Special kind, const std::string& other) {
  switch (kind) {
    case Special::Directory:
      return mkdir(path.c_str(), 0755) == 0;
    case Special::Fifo:
      return mkfifo(path.c_str(), 0666) == 0;
    case Special::FifoElsewhere:
      return mkfifo((other + "/PIPE").c_str(), 0666) == 0 && symlink((other + "/PIPE").c_str(), path.c_str()) == 0;
    case Special::NullLink:
      return symlink("/dev/null", path.c_str()) == 0;
    case Special::ZeroLink:
      return symlink("/dev/zero", path.c_str()) == 0;
    case Special::Device:
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;  // as /dev/zero
  }
  return false;
}

// What the name is, so that a test can tell it was left alone.
std::string WhatIs(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "a link to " + std::filesystem::read_symlink(path).string();
  return "mode " + std::to_string(st.st_mode) + ", size " + std::to_string(st.st_size);
}

class SpecialMenuFile : public HostileMenu, public ::testing::WithParamInterface<SpecialCase> {};

// The name opens no menu, at once: the welcome screen for the top menu, the
// missing-menu screen for a submenu. The save that follows the first dialog
// cannot make it a menu file and ends with the report for a denied access,
// as does a new submenu's file; nothing is waited on and nothing changes.
TEST_P(SpecialMenuFile, OpensNoMenuAtOnceAndIsNeverWritten) {
  const SpecialCase& c = GetParam();
  const OtherFolder other;
  ASSERT_FALSE(other.Path().empty());
  const std::string name = c.role == Role::TopMenu ? "MAIN.MNU" : c.role == Role::Submenu ? "GAMES.MNU" : "NEW.MNU";
  const std::string main = c.role == Role::Submenu ? Chess + Games : Chess;
  if (c.role != Role::TopMenu) dir.Write("MAIN.MNU", main);
  if (!MakeSpecial(dir.File(name), c.kind, other.Path())) GTEST_SKIP() << "this machine cannot make it";
  const std::string before = WhatIs(dir.File(name));

  const std::optional<std::string> seen = WithinTime(10, [&c] {
    Session session;
    std::size_t wait = 0;  // the screen to show
    switch (c.role) {
      case Role::TopMenu:
        session.host.Push({CharKey(' '), EscKey()});
        break;
      case Role::Submenu:
        session.host.Push({ExtendedKey(scan::Down), EnterKey(), CharKey(' '), EscKey()});
        wait = 2;
        break;
      case Role::NewSubmenu:
        session.host.Push(FKey(2));
        TypeSubmenuEntry(session.host, "New", "new", 2);
        wait = 1;
        break;
    }
    const ProgramHalt end = session.Run();
    return session.Row(wait, 1) + "\n" + end.Report;
  });
  ASSERT_TRUE(seen.has_value()) << "the program waited on " << before;
  const std::string screens[] = {"Welcome to Tolvik " TOLVIK_VERSION "!",
                                 "The definition file for the menu \"My games\" was not found.",
                                 "New menu entry definition."};
  EXPECT_EQ(*seen, screens[static_cast<int>(c.role)] + "\n" + RuntimeErrorReport(5));
  EXPECT_EQ(WhatIs(dir.File(name)), before);
  std::set<std::string> expected{name};
  if (c.role != Role::TopMenu) {
    EXPECT_TRUE(dir.Read("MAIN.MNU") == main) << "the main menu changed";
    expected.insert("MAIN.MNU");
  }
  EXPECT_EQ(DirectoryNames(), expected) << "no temporary file, no script";
}

std::vector<SpecialCase> SpecialCases() {
  std::vector<SpecialCase> cases;
  for (Role role : {Role::TopMenu, Role::Submenu, Role::NewSubmenu})
    for (Special kind : {Special::Directory, Special::Fifo, Special::FifoElsewhere, Special::NullLink,
                         Special::ZeroLink, Special::Device})
      cases.push_back({kind, role});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialMenuFile, ::testing::ValuesIn(SpecialCases()),
                         [](const ::testing::TestParamInfo<SpecialCase>& param) { return param.param.Title(); });

}  // namespace
}  // namespace tolvik
