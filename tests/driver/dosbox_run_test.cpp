// DOS drives with the real DOSBox, run headless: no display, no sound, and
// no keyboard, so the DOS programs here wait for no key. Skipped where
// DOSBox is not installed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "driver/dos_options.h"
#include "driver/options.h"
#include "driver/outside_loop.h"
#include "support/planned_shell_host.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

namespace fs = std::filesystem;
using testing::Visit;

// The DOSBox on PATH, or empty.
std::string InstalledDosBox() {
  // Walks PATH from the left and takes the first executable dosbox. An unset PATH is read as
  // /usr/bin.
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const fs::path candidate = fs::path(dirs.substr(0, colon)) / "dosbox";
    // A relative or empty entry is passed over, as its meaning would change with the current
    // directory. With bin:/usr/bin the first candidate is bin/dosbox, which is skipped, and the
    // second is tried.
    if (candidate.is_absolute() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    // Drops the entry and its colon. At the last entry there is no colon, so the rest goes and the
    // loop ends.
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
  }
  return {};
}

// Appends its working directory and its arguments, joined by blanks, so a test can read back where
// and how it was run.
constexpr const char* TraceProgram = "#!/bin/sh\nprintf '%s|%s\\n' \"$(pwd)\" \"$*\" >> trace.txt\n";
// Writes its first three parameters into PARAMS.TXT where it runs.
constexpr const char* WriteParams = "@ECHO OFF\r\nECHO %1 %2 %3>PARAMS.TXT\r\n";

// Runs the real menu loop over scratch folders, with the user's visits planned in advance. The
// tests write a menu file, set host.plan, call RunMenu and then read what the programs left on
// disk. The environment is changed for the whole process, so the destructor puts it back.
class DosBoxRun : public ::testing::Test {
 protected:
  DosBoxRun() : home(folder.MakeDir("home")), dos(folder.MakeDir("dos")), run(folder.MakeDir("run")) {
    // The private folder goes where the test can see that it is removed again.
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Kept apart from an empty value: an unset variable has to be unset again, not set to nothing.
    if (old) oldRuntimeDir = old;
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  }
  ~DosBoxRun() override {
    if (oldRuntimeDir)
      setenv("XDG_RUNTIME_DIR", oldRuntimeDir->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }

  // DOSBox headless, and stopped should it ever hang.
  std::string HeadlessDosBox(const std::string& dosbox, const std::string& video = "dummy") {
    // Writes a script that is passed as --dosbox. The SDL variables are set inside it, so they
    // reach DOSBox but not the driver. exec leaves no extra shell behind, and "$@" hands on the
    // driver's arguments unchanged, blanks included.
    return folder.Write(
        "bin/dosbox",
        "#!/bin/sh\nSDL_VIDEODRIVER=" + video + " SDL_AUDIODRIVER=dummy exec timeout 30 '" + dosbox + "' \"$@\"\n",
        true);
  }

  // Writes the records as they lie in memory, one after the other, and replaces a menu that was
  // there.
  void WriteMainMenu(const std::vector<MenuEntry>& entries) {
    std::ofstream out(home + "/MAIN.MNU", std::ios::binary);
    for (const MenuEntry& entry : entries) out.write(reinterpret_cast<const char*>(&entry), sizeof entry);
  }

  // Sets up a session from the options, then runs the loop and returns its status. Drive folders
  // are taken relative to home, so D=../dos means the dos folder beside it. C: starts in home,
  // which is where the menu files are.
  int RunMenu(const std::vector<std::string>& args) {
    const DriverOptions options = ParseOptions(args);
    EXPECT_EQ(options.action, DriverOptions::Action::Run) << options.error;
    DosSession session;
    session.drives.SetDir('C', SplitHostPath(home));
    session.dosbox = DosBoxSettingsFrom(options, home);
    std::string error;
    EXPECT_EQ(host.HoldStartFolder(home), "");
    EXPECT_TRUE(MapDrives(options.drives, home, host, session.drives, error)) << error;
    return RunOutsideLoop(session, host);
  }

  // True once the loop has cleaned up after itself, as the private folders are made in run.
  bool RunFolderIsEmpty() const { return fs::is_empty(run); }

  // Must stay the first member: the paths below are made from it in the constructor, and members
  // are initialized in the order they are declared.
  testing::ScratchDir folder;
  std::string home, dos, run;
  std::optional<std::string> oldRuntimeDir;
  testing::PlannedShellHost host;
};

TEST_F(DosBoxRun, ADosEntryRunsInDosBoxAHostEntryInTheShellAndTheMenuComesBack) {
  const std::string dosbox = InstalledDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): DOSBox runs skipped";
  // The folder's name does not fit eight plus three, so DOSBox has to reach it by its short name.
  folder.Write("dos/Long Folder Name/WRITE.BAT", WriteParams);
  const std::string work = folder.MakeDir("work");
  folder.Write("work/trace", TraceProgram, true);
  WriteMainMenu({testing::CommandEntry('D', "\\LONG FOLDER NAME", "WRITE", true),
                 testing::CommandEntry('C', testing::UpperDosDir(work), "TRACE", true)});
  // What the user typed, in code page 437: "é" is 130.
  host.plan = {Visit::Choose(1, "one /x:2 caf\x82"), Visit::Choose(2, "on the host"), Visit::Leave()};

  EXPECT_EQ(RunMenu({"--dos-drive", "D=../dos", "--dosbox", HeadlessDosBox(dosbox)}), 0);
  // The batch file writes %1 %2 %3, which are one, /x:2 and the word with byte 82; that byte must
  // come through unchanged. ECHO ends the line in CR LF.
  EXPECT_EQ(folder.Read("dos/Long Folder Name/PARAMS.TXT"), "one /x:2 caf\x82\r\n") << host.errors;
  EXPECT_EQ(folder.Read("work/trace.txt"), work + "|on the host\n");
  // Three visits: one for each entry and one to leave.
  EXPECT_EQ(host.starts, (std::vector<std::string>{home, home, home})) << "the menu came back each time";
  EXPECT_EQ(host.errors, "");
  EXPECT_EQ(host.pauses, 0);
  EXPECT_TRUE(RunFolderIsEmpty()) << "the private folder is removed";
  EXPECT_FALSE(fs::exists(home + "/.dosbox")) << "nothing of DOSBox's own settings is written";
}

TEST_F(DosBoxRun, TheDemosDosProgramRunsAndTheMenuComesBack) {
  const std::string dosbox = InstalledDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): DOSBox runs skipped";
  // The demo is written straight into home, so D=DOS below finds its DOS folder there.
  const std::string demo = "'" + std::string(MAKE_DEMO_MENU_PROGRAM) + "' '" + home + "'";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  // The greeting entry of the demo's main menu; /Q: no key to wait for here.
  host.plan = {Visit::Choose(4, "/Q Ann Lee"), Visit::Leave()};
  EXPECT_EQ(RunMenu({"--dos-drive", "D=DOS", "--dosbox", HeadlessDosBox(dosbox)}), 0);
  // The switch is used up by the program, and the two words after it are the name it greets.
  EXPECT_EQ(folder.Read("home/DOS/GREET/GREETED.TXT"), "Ann Lee\r\n") << host.errors;
  EXPECT_EQ(host.starts.size(), 2u);
}

TEST_F(DosBoxRun, ADosBoxThatCannotStartIsToldByTheMissingMarkThoughItEndsWithZero) {
  const std::string dosbox = InstalledDosBox();
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): DOSBox runs skipped";
  folder.Write("dos/WRITE.BAT", WriteParams);
  WriteMainMenu({testing::CommandEntry('D', "\\", "WRITE", false)});
  host.plan = {Visit::Choose(1), Visit::Leave()};
  // SDL knows no driver of this name, so DOSBox gives up before its autoexec and the mark stays
  // missing.
  const std::string program = HeadlessDosBox(dosbox, "no-such-display");
  EXPECT_EQ(RunMenu({"--dos-drive", "D=../dos", "--dosbox", program}), 0);
  // Its own messages went into the log, and their end is shown.
  EXPECT_EQ(host.errors.rfind("menu: DOSBox (" + program +
                                  ") did not start; give it a display (SDL_VIDEODRIVER), or set --dosbox PROGRAM; "
                                  "the end of its messages:\n  ",
                              0),
            0u)
      << host.errors;

  EXPECT_EQ(host.pauses, 1);
  EXPECT_EQ(host.starts.size(), 2u);
  // The batch file would have written this in its own folder, so it did not run.
  EXPECT_FALSE(folder.Exists("dos/PARAMS.TXT"));
  EXPECT_TRUE(RunFolderIsEmpty());
}

// Needs no DOSBox, so it is not skipped where none is installed.
TEST_F(DosBoxRun, AMissingDosBoxIsExplainedAndTheMenuComesBack) {
  folder.Write("dos/WRITE.BAT", WriteParams);
  WriteMainMenu({testing::CommandEntry('D', "\\", "WRITE", false)});
  host.plan = {Visit::Choose(1), Visit::Leave()};
  EXPECT_EQ(RunMenu({"--dos-drive", "D=../dos", "--dosbox", "/nonexistent/dosbox"}), 0);
  EXPECT_EQ(host.errors,
            "menu: DOSBox runs the programs of DOS drive D: and '/nonexistent/dosbox' was not found; install the "
            "package dosbox or set --dosbox PROGRAM\n");
  EXPECT_EQ(host.pauses, 1) << "the user gets to read it";
  EXPECT_EQ(host.starts.size(), 2u);
  EXPECT_TRUE(RunFolderIsEmpty());
}

}  // namespace
}  // namespace tolvik

namespace tolvik {
namespace {

// Uses the real PosixHost. The mark only has to appear within the limit; after that the program
// may take as long as it likes.
TEST(StartMark, AProgramThatNeverLeavesItsMarkIsStoppedAndOneThatDoesRunsOn) {
  testing::ScratchDir folder;
  PosixHost host("/bin/false");
  // The program would sleep for 30 seconds, but has one second to leave its mark and never does.
  ProgramRun hangs{folder.Path(), {"/bin/sleep", "30"}, folder.Path() + "/STARTED", 1, ""};
  const auto start = std::chrono::steady_clock::now();
  // A program ended by a signal is reported as 128 plus the signal's number, as a shell does;
  // SIGTERM is 15, so 143.
  EXPECT_EQ(host.StartProgram(hangs), 128 + SIGTERM);
  // Far below the 30 seconds of the sleep, yet with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  // The mark is there at once, and the program then runs for two seconds, twice the limit. Had it
  // been stopped, DONE would be missing.
  ProgramRun marks{
      folder.Path(), {"/bin/sh", "-c", "touch STARTED; sleep 2; echo done > DONE"}, folder.Path() + "/STARTED", 1, ""};
  EXPECT_EQ(host.StartProgram(marks), 0);
  EXPECT_EQ(folder.Read("DONE"), "done\n") << "it ran past the time limit once its mark was there";
}

// The log takes both of the program's streams, is the program's alone
// (0600), and is never a name that was there before: a planted link or
// file stops the start, and what it points to stays as it was.
TEST(OutputLog, TheProgramsMessagesGoToANewFileOfItsOwn) {
  testing::ScratchDir folder;
  PosixHost host("/bin/false");
  const std::string log = folder.Path() + "/dosbox.log";
  // An empty mark name asks for no mark, so ending without one is still a success.
  ProgramRun run{folder.Path(), {"/bin/sh", "-c", "echo out; echo err >&2"}, "", 0, log};
  EXPECT_EQ(host.StartProgram(run), 0);
  // Both streams go to the same log in the order written, and neither overwrites the other.
  EXPECT_EQ(folder.Read("dosbox.log"), "out\nerr\n");
  struct stat st {};
  ASSERT_EQ(stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  folder.Write("target", "mine\n");
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a planted link" : "a file already there");
    // Frees the name for the next round. It removes a name, not what a link points to, so target
    // stays.
    unlink(log.c_str());
    if (link)
      ASSERT_EQ(symlink((folder.Path() + "/target").c_str(), log.c_str()), 0);
    else
      folder.Write("dosbox.log", "old\n");
    ProgramRun again{folder.Path(), {"/bin/sh", "-c", "echo ran > RAN; echo out"}, "", 0, log};
    // 127 says that the program was not started; the missing RAN confirms that it did not run with
    // its output sent elsewhere.
    EXPECT_EQ(host.StartProgram(again), 127);
    EXPECT_FALSE(folder.Exists("RAN"));
    EXPECT_EQ(folder.Read("target"), "mine\n");
  }
}

}  // namespace
}  // namespace tolvik
