// Menu files written elsewhere, by hand or by another program: length bytes
// above their fields, names that are not bare, bytes that would end a line
// of the launch script.

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "support/shell_globals.h"
#include "shell_session.h"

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
  const std::string main =
      WithLengthByte(RecordBytes(SubmenuRecord(title, "SUB.MNU")), record::Description, 255);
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
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "ECHO=OFF\r\nC:\r\nCD \\" + std::string(78, 'P') + "\r\n" +
                                        std::string(80, 'C') + " x\r\nC:\r\nCD " + DosPathOf(dir.Path()) +
                                        "\r\nMENU\r\n");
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
                                           NameCase{"ControlCode", "A\x01.MNU"},
                                           NameCase{"Wildcard", "M*.MNU"},
                                           NameCase{"DriveLetter", "C:MAIN.MNU"},
                                           NameCase{"Parent", ".."},
                                           NameCase{"Here", "."},
                                           NameCase{"Pipe", "A|B.MNU"}),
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

}  // namespace
}  // namespace tolvik
