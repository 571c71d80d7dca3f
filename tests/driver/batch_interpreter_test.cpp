/*
 * Runs short batch scripts through RunBatchScript against a fake host and checks what came of
 * them: the commands started and their directories, the printed text, screen clears, pauses and
 * the way the script ended. The fake host records these for the tests to compare. The session
 * carries the drives and the echo, pause and lock settings, and it outlives a script, so a second
 * Run in the same test goes on from the state the first one left.
 */
#include "driver/batch_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/launch_contract.h"
#include "driver/dos_messages.h"
#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

using testing::FakeHost;
using Ran = FakeHost::Ran;

class BatchInterpreterTest : public ::testing::Test {
 protected:
  // C: covers the host's root and starts in the menus folder, while D: is /srv/games and starts at
  // its own root. No directory entry is made for /srv/games/Chess or /usr, yet tests change into
  // them, so they have to count as existing through the entries below them.
  BatchInterpreterTest() {
    host.AddDirectory("/home/ann/menus");
    host.AddFile("/home/ann/menus/notes.txt");
    host.AddProgram("/home/ann/menus/trace");
    host.AddProgram("/usr/bin/vim");
    host.AddProgram("/usr/bin/date");
    host.AddDirectory("/usr/local/bin");
    host.AddProgram("/srv/games/Chess/chess");
    session.drives.SetDir('C', {"home", "ann", "menus"});
    session.drives.Map('D', "/srv/games");
  }

  ScriptEnd Run(const std::vector<std::string>& lines) { return RunBatchScript(lines, session, host); }
  std::string Where() const { return session.drives.DosPath(session.drives.Current()); }

  FakeHost host;
  DosSession session;
};

// CD \CHESS on D: leads to /srv/games/Chess, where CHESS is found as chess. Its full path is
// quoted and the parameters follow as written. MENU ends the script at once, so the VIM line after
// it leaves no second entry in commands.
TEST_F(BatchInterpreterTest, CommandFormRunsTheCommandInItsDirectoryAndStartsTheLoopAgain) {
  const ScriptEnd end =
      Run({"ECHO=OFF", "D:", "CD \\CHESS", "CHESS /L 3", "C:", "CD C:\\home\\ann\\menus", "MENU", "VIM never-reached"});
  EXPECT_EQ(end, ScriptEnd::MenuAgain);
  EXPECT_EQ(host.commands, (std::vector<Ran>{{"/srv/games/Chess", "'/srv/games/Chess/chess' /L 3"}}));
  EXPECT_EQ(Where(), "C:\\home\\ann\\menus");
  EXPECT_EQ(host.output, "");
}

TEST_F(BatchInterpreterTest, LeavingFormClearsGoesToTheRootAndFinishes) {
  EXPECT_EQ(Run({"CLS", "CD \\"}), ScriptEnd::Finished);
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(Where(), "C:\\");
  EXPECT_EQ(host.output, "") << "echo is off for the whole loop";
  EXPECT_TRUE(host.commands.empty());
}

// Directory changes: each case starts at C:\home\ann\menus with D: at its root,
// and ends by asking CD where the current drive stands.
std::string Repeat(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct DirCase {
  const char* what;
  std::vector<std::string> lines;
  std::string output;  // everything printed, the final "CD" answer included
  // GoogleTest uses this to print a parameter, so a failure shows the case's label and not its raw
  // contents.
  friend void PrintTo(const DirCase& c, std::ostream* os) { *os << c.what; }
};

class DirectoryChanges : public BatchInterpreterTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(DirectoryChanges, FollowDos) {
  // The parameter is const, so the lines are copied before the closing CD is added; a CD without
  // words prints the current directory.
  std::vector<std::string> lines = GetParam().lines;
  lines.push_back("CD");
  Run(lines);
  EXPECT_EQ(host.output, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryChanges,
    ::testing::Values(DirCase{"upper case finds each level", {"CD \\USR\\LOCAL\\BIN"}, "C:\\usr\\local\\bin\n"},
                      DirCase{"both separators", {"CD /usr\\LOCAL/bin/"}, "C:\\usr\\local\\bin\n"},
                      DirCase{"relative to the drive's directory", {"CD \\USR", "CD local"}, "C:\\usr\\local\n"},
                      DirCase{"dot dot and dot", {"CD \\USR\\LOCAL", "CD ..\\.\\LOCAL\\..", "CD.."}, "C:\\\n"},
                      DirCase{"no blank before a backslash", {"CD\\USR"}, "C:\\usr\n"},
                      DirCase{"CHDIR is CD", {"CHDIR \\USR"}, "C:\\usr\n"},
                      DirCase{"a named drive changes that drive only", {"CD D:\\CHESS"}, "C:\\home\\ann\\menus\n"},
                      DirCase{"each drive keeps its directory",
                              {"D:", "CD CHESS", "C:", "CD \\USR", "CD D:", "D:"},
                              "D:\\Chess\nD:\\Chess\n"},
                      DirCase{"a missing directory", {"CD \\NOWHERE"}, "Invalid directory\nC:\\home\\ann\\menus\n"},
                      DirCase{"a file is no directory",
                              {"CD NOTES.TXT", "CD NOTES.TXT\\.."},
                              "Invalid directory\nInvalid directory\nC:\\home\\ann\\menus\n"},
                      DirCase{"no parent above a root", {"CD \\", "CD .."}, "Invalid directory\nC:\\\n"},
                      DirCase{"an unmapped drive",
                              {"Q:", "CD Q:\\X", "CD Q:", "1:"},
                              Repeat(InvalidDriveMessage, 4) + "C:\\home\\ann\\menus\n"},
                      DirCase{"a drive letter in either case", {"d:", "cd chess"}, "D:\\Chess\n"}),
    [](const auto& case_info) { return testing::CaseName(case_info.index, case_info.param.what); });

TEST_F(BatchInterpreterTest, CommandsRunInTheCurrentDirectoryOfTheCurrentDrive) {
  // CD D:\CHESS moves D: while C: stays current, so VIM a still runs in the menus folder; the
  // change shows only once D: is entered.
  Run({"CD D:\\CHESS", "VIM a", "D:", "VIM b", "C:", "CD \\USR", "VIM c"});
  EXPECT_EQ(host.commands, (std::vector<Ran>{{"/home/ann/menus", "'/usr/bin/vim' a"},
                                             {"/srv/games/Chess", "'/usr/bin/vim' b"},
                                             {"/usr", "'/usr/bin/vim' c"}}));
}

TEST_F(BatchInterpreterTest, AFailingCommandDoesNotStopTheScript) {
  // Both commands get this status. The name that is not found is passed on as written, the found
  // one as a quoted path, and MENU is still reached.
  host.commandStatus = 127;
  EXPECT_EQ(Run({"NOSUCHPROGRAM x", "DATE", "MENU"}), ScriptEnd::MenuAgain);
  EXPECT_EQ(host.commands,
            (std::vector<Ran>{{"/home/ann/menus", "NOSUCHPROGRAM x"}, {"/home/ann/menus", "'/usr/bin/date'"}}));
}

TEST_F(BatchInterpreterTest, EchoShowsLinesWithThePromptUntilSwitchedOff) {
  // A line is shown before it takes effect: ECHO ON is not seen, ECHO=OFF is, and the first CD has
  // the old directory in its prompt. The @ hides CLS without stopping it, and the blank line and
  // the label print nothing. The last ECHO, standing alone, prints the state.
  Run({"ECHO ON", "CD \\USR", "@CLS", "  ", ":LABEL", "REM a remark", "ECHO=OFF", "CD \\", "ECHO"});
  EXPECT_EQ(host.output,
            "C:\\home\\ann\\menus>CD \\USR\n"
            "C:\\usr>REM a remark\n"
            "C:\\usr>ECHO=OFF\n"
            "ECHO is off\n");
  EXPECT_EQ(host.clears, 1);
  EXPECT_FALSE(session.echoOn);
}

TEST_F(BatchInterpreterTest, EchoSwitchLastsIntoTheNextScript) {
  Run({"@echo on"});
  Run({"CLS"});
  EXPECT_EQ(host.output, "C:\\home\\ann\\menus>CLS\n");
}

TEST_F(BatchInterpreterTest, EchoWithWordsIsACommand) {
  host.AddProgram("/usr/bin/echo");
  Run({"ECHO Hello, World"});
  EXPECT_EQ(host.commands, (std::vector<Ran>{{"/home/ann/menus", "'/usr/bin/echo' Hello, World"}}));
}

TEST_F(BatchInterpreterTest, MenuWithWordsAfterItStillStartsTheLoop) {
  EXPECT_EQ(Run({"menu again"}), ScriptEnd::MenuAgain);
  EXPECT_EQ(Run({"MENUS"}), ScriptEnd::Finished) << "another program's name";
}

TEST_F(BatchInterpreterTest, PauseFollowsEachCommandWhenAsked) {
  session.pauseAfterCommand = true;
  Run({"ECHO=OFF", "C:", "CD \\", "DATE", "VIM", "MENU"});
  // DATE and VIM count; the echo switch, the drive change, CD and MENU bring no pause.
  EXPECT_EQ(host.pauses, 2);
}

// Which lines start their program without /bin/sh: only one that the
// driver found, with words that mean nothing more to /bin/sh, locked or not.
struct RouteCase {
  const char* name;
  bool locked;
  std::string line;
  std::vector<std::string> words;  // none: the line goes to /bin/sh
};

class CommandRoute : public BatchInterpreterTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(CommandRoute, IsDirectOnlyForAFoundProgramWithPlainWords) {
  session.locked = GetParam().locked;
  Run({GetParam().line});
  // An entry in commands is made on both routes, so foundPrograms alone tells them apart. The size
  // check also guards the call to back() below, which needs a non-empty list.
  ASSERT_EQ(host.commands.size(), 1u);
  if (GetParam().words.empty()) {
    EXPECT_TRUE(host.foundPrograms.empty()) << host.commands.back().line;
  } else {
    EXPECT_EQ(host.foundPrograms, (std::vector<std::vector<std::string>>{GetParam().words}));
  }
}

// With the shell locked, what follows ParamMark is split at blanks and passed on literally: a;b,
// $HOME and 'c become three words, and the double blank adds none. The star in DATE * stands
// before the mark and so belongs to the command itself, which still sends the line to /bin/sh.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandRoute,
    ::testing::Values(RouteCase{"found", false, "VIM", {"/usr/bin/vim"}},
                      RouteCase{
                          "found_with_words", false, "CALL VIM -R notes.txt", {"/usr/bin/vim", "-R", "notes.txt"}},
                      RouteCase{"variable", false, "VIM $HOME", {}},
                      RouteCase{"redirection", false, "DATE > out.txt", {}},
                      RouteCase{"sequence", false, "DATE; VIM", {}}, RouteCase{"not_found", false, "TOUCH x", {}},
                      // A quoted path in the menu's own command is no program the driver found or checked.
                      RouteCase{"quoted_path_not_found", false, "'/usr/bin/vim' x", {}},
                      RouteCase{"quoted_path_not_found_locked", true, "'/usr/bin/vim' x", {}},
                      RouteCase{"locked_typed_words",
                                true,
                                std::string("VIM -R") + ParamMark + " a;b  $HOME 'c",
                                {"/usr/bin/vim", "-R", "a;b", "$HOME", "'c"}},
                      RouteCase{"locked_command_with_syntax", true, std::string("DATE *") + ParamMark + "x", {}}),
    [](const ::testing::TestParamInfo<RouteCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvik
