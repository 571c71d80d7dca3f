// The whole driver on this machine, through its seam: real folders, real
// scripts run by /bin/sh, and a stand-in for the shell that writes the
// launch scripts as the shell does.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "driver/dos_messages.h"
#include "driver/options.h"
#include "driver/outside_loop.h"
#include "support/fake_shell.h"
#include "support/planned_shell_host.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using testing::PlannedShellHost;
using testing::Visit;

// Writes one line per run into trace.txt where it runs: its directory and its arguments.
constexpr const char* TraceProgram = "#!/bin/sh\nprintf '%s|%s\\n' \"$(pwd)\" \"$*\" >> trace.txt\n";

// Works with real folders and real shell runs; the planned visits alone take the place of a user.
// A test writes the menu and its programs, plans the visits, and judges by the trace files, the
// starts and the DOS messages in host.output.
class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() : home(folder.MakeDir("home")) {}

  void WriteMainMenu(const std::vector<MenuEntry>& entries) {
    std::ofstream out(home + "/MAIN.MNU", std::ios::binary);
    for (const MenuEntry& entry : entries) out.write(reinterpret_cast<const char*>(&entry), sizeof entry);
  }

  // Without arguments C: is the one drive given a directory, and it starts in home.
  // HoldStartFolder comes before the loop, which goes back to that folder for each visit.
  int RunMenu(const std::vector<std::string>& args = {}) {
    const DriverOptions options = ParseOptions(args);
    EXPECT_EQ(options.action, DriverOptions::Action::Run) << options.error;
    DosSession session;
    session.drives.SetDir('C', SplitHostPath(home));
    std::string error;
    EXPECT_EQ(host.HoldStartFolder(home), "");
    EXPECT_TRUE(MapDrives(options.drives, home, host, session.drives, error)) << error;
    return RunOutsideLoop(session, host);
  }

  // Declared before home, which is made from it in the constructor.
  testing::ScratchDir folder;
  std::string home;
  PlannedShellHost host;
};

TEST_F(EndToEnd, AnUpperCaseEntryRunsInItsDirectoryAndTheShellComesBack) {
  const std::string work = folder.MakeDir("work/data");
  folder.Write("work/data/trace", TraceProgram, true);
  // The entry is in upper case while the folder and the program are in lower case on disk, so both
  // must be found without regard to case.
  WriteMainMenu({testing::CommandEntry('C', testing::UpperDosDir(work), "TRACE", true)});
  host.plan = {Visit::Choose(1, "some lower-case Words -x"), Visit::Leave()};

  EXPECT_EQ(RunMenu(), 0);
  // The parameters keep their case, unlike the stored path and command.
  EXPECT_EQ(folder.Read("work/data/trace.txt"), work + "|some lower-case Words -x\n");
  EXPECT_EQ(host.starts, (std::vector<std::string>{home, home}));
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(host.output, "");
}

TEST_F(EndToEnd, TheLeavingFormEndsTheLoopWithZero) {
  host.plan = {Visit::Leave()};
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(host.starts.size(), 1u);
  // The loop's own folder, private, and gone with the loop.
  ASSERT_EQ(host.folders.size(), 1u);
  // The mode was noted while the folder existed. It is compared whole, so extra bits such as
  // setgid would fail too.
  EXPECT_EQ(host.folderModes[0], S_IFDIR | 0700) << host.folders[0];
  EXPECT_FALSE(std::filesystem::exists(host.folders[0]));
  // The launch script goes into the loop's own folder and not beside the menu files.
  EXPECT_FALSE(folder.Exists("home/()TEMP.BAT"));
}

TEST_F(EndToEnd, EscAtTheWelcomeScreenLeavesTheStaleScriptUnrun) {
  folder.Write("home/trace", TraceProgram, true);
  // A script left from an earlier run. If the loop picked it up, TRACE would write trace.txt in
  // home, and the test looks for that file.
  folder.Write("home/()TEMP.BAT", "ECHO=OFF\r\nTRACE stale\r\nMENU\r\n");
  host.plan = {Visit::EscWelcome()};
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_FALSE(folder.Exists("home/trace.txt"));
  EXPECT_TRUE(folder.Exists("home/()TEMP.BAT")) << "the menu folder is not the loop's: nothing there is touched";
}

TEST_F(EndToEnd, TheErrorStopEndsWithOne) {
  folder.Write("home/trace", TraceProgram, true);
  folder.Write("home/()TEMP.BAT", "ECHO=OFF\r\nTRACE stale\r\nMENU\r\n");
  host.plan = {Visit::Fail(1)};
  // The status with which the shell failed becomes the loop's own result, and the old script is
  // not run after it.
  EXPECT_EQ(RunMenu(), 1);
  EXPECT_FALSE(folder.Exists("home/trace.txt"));
}

// The script goes on after each failed line. G: is refused, so C: stays current; CD \GAMES then
// fails on C:, which gives the second message; TRACE still runs, in home.
TEST_F(EndToEnd, AnUnmappedDriveIsReportedAndTheLoopStillReturns) {
  folder.Write("home/trace", TraceProgram, true);
  WriteMainMenu({testing::CommandEntry('G', "\\GAMES", "TRACE", false)});
  host.plan = {Visit::Choose(1), Visit::Leave()};

  EXPECT_EQ(RunMenu(), 0);
  // DOS stays on C: in the start directory and runs the command there.
  EXPECT_EQ(host.output, std::string(InvalidDriveMessage) + std::string(InvalidDirectoryMessage));
  // Nothing follows the bar because the entry was chosen without parameters.
  EXPECT_EQ(folder.Read("home/trace.txt"), home + "|\n");
  EXPECT_EQ(host.starts, (std::vector<std::string>{home, home}));
}

TEST_F(EndToEnd, AMappedDriveReachesItsFolder) {
  const std::string chess = folder.MakeDir("games/Chess");
  folder.Write("games/Chess/trace", TraceProgram, true);
  WriteMainMenu({testing::CommandEntry('G', "\\CHESS", "TRACE", true)});
  host.plan = {Visit::Choose(1, "/L 3"), Visit::Leave()};

  // The drive letter may be given in lower case. The folder is relative to home, and \CHESS finds
  // Chess inside it.
  EXPECT_EQ(RunMenu({"--drive", "g=../games"}), 0);
  EXPECT_EQ(folder.Read("games/Chess/trace.txt"), chess + "|/L 3\n");
  EXPECT_EQ(host.output, "");
  EXPECT_EQ(host.starts, (std::vector<std::string>{home, home}));
}

TEST_F(EndToEnd, ACommandOnTheSearchPathRunsAndItsStatusDoesNotStopTheScript) {
  // The system's false ends with status 1. The script must still reach its MENU line, which brings
  // the second start.
  WriteMainMenu({testing::CommandEntry('C', "\\", "FALSE", false)});
  host.plan = {Visit::Choose(1), Visit::Leave()};
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(host.starts.size(), 2u);
}

TEST_F(EndToEnd, AProgramNameThatShellWouldExpandStaysOneName) {
  // The quote, the dollar sign and the semicolon would each change the line if the name reached
  // /bin/sh unquoted: HOME would be filled in and x would be a second command.
  const std::string odd = "it's$HOME;x";
  folder.Write("home/" + odd, TraceProgram, true);
  WriteMainMenu({testing::CommandEntry('C', testing::UpperDosDir(home), "IT'S$HOME;X", true)});
  // The shell replaces the first word by expanded and takes a b as one argument; the trace joins
  // them with a blank.
  host.plan = {Visit::Choose(1, "$(echo expanded) 'a b'"), Visit::Leave()};
  EXPECT_EQ(RunMenu(), 0);
  // The parameters are the user's own shell words and are read as such.
  EXPECT_EQ(folder.Read("home/trace.txt"), home + "|expanded a b\n");
}

}  // namespace
}  // namespace tolvik
