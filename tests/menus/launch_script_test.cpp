/*
 * Compares the batch file that WriteLaunchScript builds from a MenuState, an entry number and a
 * parameter text. A number from 1 up gives seven lines: echo off, the entry's drive, folder and
 * command, then the home drive, the home folder and MENU. Number 0 gives the two lines for
 * leaving. HomeDir and HomeDrive come from SetUp or, in the tests of the start directory, from
 * ReadHomeDir.
 */
#include "menus/launch_script.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/host_path.h"
#include "menus/menu_entry.h"
#include "menus/menu_state.h"
#include "support/fault_injection.h"
#include "support/headless_pc.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using namespace testing;

// Ends each line with CR LF, the last one too, as the script does.
std::string DosLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class LaunchScript : public ::testing::Test {
 protected:
  void SetUp() override {
    menus.HomeDir = "C:\\SHELL";
    menus.HomeDrive = 'C';
  }
  void SetEntry(std::uint8_t n, char drive, std::string_view path, std::string_view command, bool ask) {
    MenuEntry& entry = menu.EntryTable[n];
    // Resets the slot first, so a case in a loop cannot inherit a field from the case before it.
    entry = MenuEntry{};
    entry.Drive = drive;
    entry.Path = path;
    entry.Command = command;
    entry.AskParams = ask ? 1 : 0;
    // The count only grows: setting entry 1 again leaves a count of 2 as it is.
    if (menu.EntryCount < n) menu.EntryCount = n;
  }

  std::string Script() const { return dir.Read("()TEMP.BAT"); }

  ScratchDir dir;
  MenuState menus;  // a fresh start's
  // Refers into menus, so it has to be declared after it.
  CurrentMenu& menu = menus.Menu;
};

TEST_F(LaunchScript, CommandForm) {
  const std::string chess = "ECHO=OFF\r\nD:\r\nCD \\GAMES\\CHESS\r\nCHESS.EXE /L 3\r\nC:\r\nCD C:\\SHELL\r\nMENU\r\n";
  // Entry 1 is filled as well, so a script built from the wrong slot would show its drive and
  // command.
  SetEntry(1, 'A', "\\", "OTHER", false);
  SetEntry(2, 'D', "\\GAMES\\CHESS", "CHESS.EXE", true);
  WriteLaunchScript(menus, 2, "/L 3");
  EXPECT_EQ(Script(), chess);
}

TEST_F(LaunchScript, IsWrittenInOneCallAndNotFlushedToTheDiskSinceTheDriverReadsItAtOnce) {
  SetEntry(1, 'C', "\\", "TRUE", false);
  // Has to exist before the write whose file calls it counts.
  FileFaults faults;
  WriteLaunchScript(menus, 1, "");
  EXPECT_EQ(faults.Calls(FileCall::Sync), 0);
  EXPECT_EQ(faults.Calls(FileCall::Write), 1);
  EXPECT_NE(Script().find("TRUE\r\n"), std::string::npos);
}

TEST_F(LaunchScript, LineFourAndThree) {
  const std::string command80(80, 'C');
  const std::string params80(80, 'p');
  struct Case {
    const char* what;
    std::string path, command;
    bool ask;
    std::string params;
    std::string line3, line4;
  };
  // An entry that asks gets its command, one space and the answer, so an empty answer still leaves
  // "EDIT " with the space. The answer is cut to 80 characters but the joined line is not: 80 + 1
  // + 80 = 161.
  const Case cases[] = {
      {"asked, empty answer", "\\DOS", "EDIT", true, "", "CD \\DOS", "EDIT "},
      {"not asked", "\\DOS", "EDIT", false, "IGNORED", "CD \\DOS", "EDIT"},
      {"root path", "\\", "COMMAND /C X.BAT", false, "", "CD \\", "COMMAND /C X.BAT"},
      {"80 + 80 gives 161, unshortened", "\\", command80, true, params80, "CD \\", command80 + " " + params80},
      {"parameters cut to 80", "\\", "X", true, params80 + "tail", "CD \\", "X " + params80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEntry(1, 'E', c.path, c.command, c.ask);
    WriteLaunchScript(menus, 1, c.params);
    EXPECT_EQ(Script(), DosLines({"ECHO=OFF", "E:", c.line3, c.line4, "C:", "CD C:\\SHELL", "MENU"}));
  }
}

TEST_F(LaunchScript, ShellStartedAtTheRoot) {
  menus.HomeDir = "C:\\";
  SetEntry(1, 'D', "\\GAMES", "GO", false);
  WriteLaunchScript(menus, 1, "");
  EXPECT_EQ(Script(), DosLines({"ECHO=OFF", "D:", "CD \\GAMES", "GO", "C:", "CD C:\\", "MENU"}));
}

TEST_F(LaunchScript, LeavingFormIsElevenBytes) {
  // Longer than the new script, so leftover bytes would show if the old file were overwritten
  // without being shortened.
  dir.Write("()TEMP.BAT", std::string(300, 'x'));
  SetEntry(1, 'D', "\\GAMES", "GO", true);
  WriteLaunchScript(menus, 0, "ignored");
  EXPECT_EQ(Script(), "CLS\r\nCD \\\r\n");
  // "CLS" with its line end is 5 bytes and "CD \" with its own is 6.
  EXPECT_EQ(Script().size(), 11u) << "an earlier script is replaced; no end-of-file byte";
}

TEST_F(LaunchScript, HomeComesFromTheCurrentDirectory) {
  ReadHomeDir(menus);
  EXPECT_EQ(menus.HomeDir.Str(), DosPathOf(dir.Path()));
  EXPECT_EQ(menus.HomeDir.Str().substr(0, 3), "C:\\");
  EXPECT_EQ(menus.HomeDrive, 'C');
}

TEST_F(LaunchScript, GoesIntoTheFolderTheDriverNamed) {
  const std::string folder = dir.MakeDir("loop");
  SetEntry(1, 'D', "\\GAMES", "GO", false);
  // A folder set here takes the place of the current directory for the script; the contents stay
  // the same.
  menus.ScriptFolder = folder;
  WriteLaunchScript(menus, 0, "");
  menus.ScriptFolder.clear();
  EXPECT_EQ(dir.Read("loop/()TEMP.BAT"), "CLS\r\nCD \\\r\n");
  EXPECT_FALSE(dir.Exists("()TEMP.BAT")) << "not in the menu folder";
}

TEST_F(LaunchScript, AParameterLineNeverCarriesALineEnd) {
  SetEntry(1, 'D', "\\GAMES", "GO", true);
  // The length is given because std::string would otherwise stop at the zero byte inside the text.
  // The literal is split after \x1A because the d and e that follow are hex digits and would be
  // read as part of the escape.
  WriteLaunchScript(menus, 1,
                    std::string("a\nb\rc\x1A"
                                "d\0e",
                                10));
  EXPECT_EQ(Script(), DosLines({"ECHO=OFF", "D:", "CD \\GAMES", "GO abcde", "C:", "CD C:\\SHELL", "MENU"}));
}

// Folders of names that Windows cannot hold, or that chdir(), which takes
// the ANSI code page there, cannot reach: Unix alone.
#ifndef _WIN32
// The start directory goes into the script in code page 437, as every text.
TEST_F(LaunchScript, HomeIsWrittenInCodePage437) {
  const std::string folder = dir.MakeDir("jos\xC3\xA9 \xE2\x95\x9A");
  ASSERT_EQ(chdir(folder.c_str()), 0);
  ReadHomeDir(menus);
  // Each UTF-8 sequence in the folder name becomes a single byte: C3 A9 turns into 82, and E2 95
  // 9A into C8.
  EXPECT_EQ(menus.HomeDir.Str(), DosPathOf(dir.Path()) + "\\jos\x82 \xC8");
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
}

// A start directory that cannot be written into the script as it is named
// is refused: never cut, never written raw.
TEST_F(LaunchScript, HomeThatCannotBeWrittenIsRefused) {
  // Each step adds a slash and 60 characters until the path is longer than 255, so it is refused
  // for its total length while each single name stays short.
  std::string deep = dir.Path();
  while (deep.size() <= 255) deep += "/" + std::string(60, 'd');
  std::filesystem::create_directories(deep);
  for (const std::string& folder : {dir.MakeDir("menus\ntouch INJECTED"), dir.MakeDir("euro \xE2\x82\xAC"),
                                    dir.MakeDir("cr\r"), dir.MakeDir("eof\x1A"), deep,
                                    // Back from the script, these would be "x/y" and "menus".
                                    dir.MakeDir("x\\y"), dir.MakeDir("menus ")}) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const auto halt = RunUntilHalt([&] { ReadHomeDir(menus); });
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->ExitCode, 2);
    // rfind with position 0 asks whether the report begins with this text. One folder name
    // contains a line feed, which must not split the report in two.
    EXPECT_EQ(halt->Report.rfind("tolvik: cannot start in \"", 0), 0u) << halt->Report;
    EXPECT_EQ(halt->Report.find('\n'), std::string::npos) << "one line";
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }
}
#endif  // _WIN32

TEST_F(LaunchScript, WriteFailureEndsTheProgram) {
  SetEntry(1, 'D', "\\GAMES", "GO", false);
  // Declared outside the block because the write fault lasts only inside it, while the result is
  // checked afterwards.
  std::optional<ProgramHalt> halt;
  {
    WriteFailureAfter fault(10);
    halt = RunUntilHalt([&] { WriteLaunchScript(menus, 1, ""); });
  }
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 101);
  EXPECT_EQ(halt->Report, "Runtime error 101");
}

}  // namespace
}  // namespace tolvik
