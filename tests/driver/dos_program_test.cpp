// Commands on DOS drives against a machine in memory: which program starts,
// with what, and what the user sees when DOSBox cannot run.

#include "driver/dos_program.h"

#include <gtest/gtest.h>

#include "driver/batch_interpreter.h"
#include "support/fake_host.h"

namespace tolvik {
namespace {

// Gives the tests one DOS drive, D:, and one host drive, E:, on a FakeHost that records what would
// have been run. Programs for DOSBox land in host.programs and shell lines in host.commands, so a
// test can tell which way a command went.
class DosProgram : public ::testing::Test {
 protected:
  DosProgram() {
    host.AddProgram("/usr/bin/dosbox");
    host.AddProgram("/usr/bin/vim");
    host.AddDirectory("/srv/dos/GAMES");
    host.AddDirectory("/srv/host");
    session.drives.Map('D', "/srv/dos");
    session.drives.MarkDos('D');
    session.drives.Map('E', "/srv/host");
    // A DOSBox that starts: it carries out the autoexec, which leaves the mark.
    host.program = [this](const ProgramRun& run) {
      // The file is what counts as a start. The return value alone would not do, as a DOSBox
      // without a display may also end with 0.
      host.AddFile(run.dir + "/STARTED");
      return 0;
    };
  }

  // Takes the lines a launch script would hold; a drive change or CD lasts for the lines after it.
  void Run(const std::vector<std::string>& lines) { RunBatchScript(lines, session, host); }

  testing::FakeHost host;
  DosSession session;
};

// The user's file is given second, because DOSBox reads the -conf files in order and a later
// setting replaces an earlier one. The arguments are a list, not a shell line, so the paths need
// no quotes.
TEST_F(DosProgram, DosBoxRunsWithTheGeneratedConfigurationThenTheUsersOwnAndTheFolderGoes) {
  session.dosbox.extraConf = "/home/ann/my.conf";
  Run({"D:", "CD \\GAMES", "CHESS", "MENU"});
  ASSERT_EQ(host.programs.size(), 1u);
  // The record outlives the run, so its paths can still be compared after the folder they name has
  // been removed.
  const ProgramRun& run = host.programs[0];
  EXPECT_EQ(run.argv, (std::vector<std::string>{"/usr/bin/dosbox", "-conf", run.dir + "/dosbox.conf", "-conf",
                                                "/home/ann/my.conf"}));
  EXPECT_EQ(run.startMark, run.dir + "/STARTED");
  EXPECT_GT(run.startSeconds, 0) << "a DOSBox that hangs before its autoexec is stopped";
  EXPECT_EQ(run.outputLog, run.dir + "/dosbox.log") << "its messages never land over the menu";
  EXPECT_TRUE(host.privateFolders.empty()) << "the private folder is removed";
  EXPECT_FALSE(host.IsDirectory(run.dir));
  EXPECT_EQ(host.errors, "");
  EXPECT_EQ(host.pauses, 0);
}

// The same command goes three ways by drive: on E: it runs in the mapped folder, on C: in the
// root, as no directory was set for it, and on D: it goes to DOSBox although the host has a vim.
TEST_F(DosProgram, HostDrivesStillRunThroughTheShell) {
  Run({"E:", "VIM a", "C:", "VIM b", "D:", "VIM c"});
  EXPECT_EQ(host.commands,
            (std::vector<testing::FakeHost::Ran>{{"/srv/host", "'/usr/bin/vim' a"}, {"/", "'/usr/bin/vim' b"}}));
  EXPECT_EQ(host.programs.size(), 1u) << "VIM c is a DOS program on D:";
}

TEST_F(DosProgram, ADosBoxNamedInTheOptionsIsUsedAndABareNameIsLookedUpOnThePath) {
  host.AddProgram("/opt/emu/bin/dosbox-x");
  session.dosbox.program = "/opt/emu/bin/dosbox-x";
  Run({"D:", "GO"});
  // The relative entry comes first but yields nothing; the name is found through the absolute one,
  // so both runs start the same program.
  host.searchPath = "relative/bin:/opt/emu/bin";
  session.dosbox.program = "dosbox-x";
  Run({"D:", "GO"});
  ASSERT_EQ(host.programs.size(), 2u);
  EXPECT_EQ(host.programs[0].argv[0], "/opt/emu/bin/dosbox-x");
  EXPECT_EQ(host.programs[1].argv[0], "/opt/emu/bin/dosbox-x");
}

TEST_F(DosProgram, AnEmptyCommandStartsNothing) {
  // Once CALL and the blanks are taken off, no command is left, and DOSBox is not started for
  // nothing.
  Run({"D:", "CALL  "});
  EXPECT_TRUE(host.programs.empty());
}

// One way for DOSBox to fail: arrange changes a new host and session before the script runs, and
// says is the complete error text expected, not a part of it.
struct FailureCase {
  const char* what;
  std::function<void(testing::FakeHost&, DosSession&)> arrange;
  const char* says;
};

TEST_F(DosProgram, WhenDosBoxCannotRunOneLineSaysWhyTheUserReadsItAndTheScriptGoesOn) {
  // The cases fail at different stages: finding the program, finding a display, making the private
  // folder, and the start itself. In the third one the fake has no action for the program, so the
  // mark is never written.
  const FailureCase cases[] = {
      {"missing from the path", [](testing::FakeHost& h, DosSession&) { h.searchPath = "/usr/local/bin"; },
       "menu: DOSBox runs the programs of DOS drive D: and 'dosbox' was not found; install the package dosbox or "
       "set --dosbox PROGRAM\n"},
      {"the named program is not there",
       [](testing::FakeHost&, DosSession& s) { s.dosbox.program = "/nowhere/dosbox"; },
       "menu: DOSBox runs the programs of DOS drive D: and '/nowhere/dosbox' was not found; install the package "
       "dosbox or set --dosbox PROGRAM\n"},
      {"it ends without carrying out its autoexec", [](testing::FakeHost& h, DosSession&) { h.program = nullptr; },
       "menu: DOSBox (/usr/bin/dosbox) did not start; give it a display (SDL_VIDEODRIVER), or set --dosbox "
       "PROGRAM\n"},
      {"no display to show the DOS screen on",
       [](testing::FakeHost&, DosSession& s) { s.dosbox.screen = DosBoxScreen::None; },
       "menu: DOSBox runs the programs of DOS drive D: and needs a display, but DISPLAY and WAYLAND_DISPLAY are not "
       "set; connect with ssh -X, or set SDL_VIDEODRIVER=caca to have the DOS screen drawn in this terminal\n"},
      {"no private folder", [](testing::FakeHost& h, DosSession&) { h.privateFolderFails = true; },
       "menu: cannot make a private folder for DOSBox: No space left on device\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, since errors, pauses and commands add up on a host.
    testing::FakeHost failing;
    failing.AddProgram("/usr/bin/dosbox");
    failing.AddProgram("/usr/bin/vim");
    DosSession s;
    s.drives.Map('D', "/srv/dos");
    s.drives.MarkDos('D');
    c.arrange(failing, s);
    // The script must get past the failed GO to VIM on C: and then to MENU, which is what gives
    // MenuAgain.
    EXPECT_EQ(RunBatchScript({"D:", "GO", "C:", "VIM", "MENU"}, s, failing), ScriptEnd::MenuAgain);
    EXPECT_EQ(failing.errors, c.says);
    EXPECT_EQ(failing.pauses, 1) << "once, with --pause or without";
    // This holds even in the first case, where the changed search path no longer reaches vim: a
    // name that is not found is still handed to the shell.
    EXPECT_EQ(failing.commands.size(), 1u) << "the script goes on";
    // Empty both when the folder was removed again and when none was made.
    EXPECT_TRUE(failing.privateFolders.empty());
  }
}

TEST_F(DosProgram, PauseFollowsADosProgramWhenAsked) {
  // One DOS program gives one pause; the MENU line adds none.
  session.pauseAfterCommand = true;
  Run({"D:", "GO", "MENU"});
  EXPECT_EQ(host.pauses, 1);
  EXPECT_EQ(host.programs.size(), 1u);
}

// DOSBox's messages go to its log; when it did not start, their last lines
// are shown (not the blank ones at the end, and a CR LF as one line end).
TEST_F(DosProgram, ADosBoxThatDidNotStartShowsTheEndOfItsLog) {
  // Returns 0 without writing the mark, so the run counts as not started and the log is read.
  host.program = [this](const ProgramRun& run) {
    std::string log;
    // Odd lines end in CR LF and even ones in LF, so both kinds stand next to each other in the
    // log.
    for (int i = 1; i <= 12; ++i) log += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    // Adds an empty line and one of blanks at the end. If they counted, fewer of the real lines
    // would fit.
    host.texts[run.outputLog] = log + "\n  \n";
    return 0;
  };
  Run({"D:", "GO"});
  // Eight lines are shown: of 12, those from 5 on. The words about the end of the messages are
  // added when there are some; the earlier case without a log ends after PROGRAM.
  EXPECT_EQ(host.errors,
            "menu: DOSBox (/usr/bin/dosbox) did not start; give it a display (SDL_VIDEODRIVER), or set --dosbox "
            "PROGRAM; the end of its messages:\n  line 5\n  line 6\n  line 7\n  line 8\n  line 9\n  line 10\n"
            "  line 11\n  line 12\n");
  EXPECT_EQ(host.pauses, 1);
}

// Drawn in letters (SDL_VIDEODRIVER=caca), DOSBox needs the terminal for
// its picture: no log, and a line first on how to leave it.
TEST_F(DosProgram, DrawnInTheTerminalDosBoxKeepsItAndTheUserIsToldHowToLeave) {
  session.dosbox.screen = DosBoxScreen::Terminal;
  Run({"D:", "GO"});
  ASSERT_EQ(host.programs.size(), 1u);
  // An empty name means that the output is not redirected, so the picture reaches the terminal.
  EXPECT_EQ(host.programs[0].outputLog, "");
  EXPECT_EQ(host.errors, "menu: DOSBox draws the DOS screen in this terminal; Ctrl+F9 ends it\n");
}

// A non-empty SDL_VIDEODRIVER decides first: aalib gives Terminal even though DISPLAY is :0.
// Without it, either display variable gives Window, and neither gives None. A variable set to an
// empty string counts as not set.
TEST(DosBoxScreen, TheEnvironmentTellsWhereDosBoxShowsTheScreen) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* sdl;
    DosBoxScreen screen;
  };
  for (const Case& c :
       {Case{":0", nullptr, nullptr, DosBoxScreen::Window}, Case{nullptr, "wayland-0", nullptr, DosBoxScreen::Window},
        Case{"", "", nullptr, DosBoxScreen::None}, Case{nullptr, nullptr, nullptr, DosBoxScreen::None},
        Case{nullptr, nullptr, "caca", DosBoxScreen::Terminal}, Case{":0", nullptr, "aalib", DosBoxScreen::Terminal},
        Case{nullptr, nullptr, "dummy", DosBoxScreen::Window},  // the user's own choice
        Case{nullptr, nullptr, "", DosBoxScreen::None}}) {
    // The null pointers need the dash, since a std::string cannot be built from null. In a failure
    // message it also tells an unset variable from an empty one.
    SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-") + " " +
                 (c.sdl ? c.sdl : "-"));
    EXPECT_EQ(DosBoxScreenOf(c.display, c.wayland, c.sdl), c.screen);
  }
}

}  // namespace
}  // namespace tolvik
