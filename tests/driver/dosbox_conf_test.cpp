// The configuration that the driver hands DOSBox, read as text: DOSBox
// itself is not started here.

#include "driver/dosbox_conf.h"

#include <gtest/gtest.h>

#include "driver/batch_interpreter.h"
#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

// A script and the end of the autoexec it must produce. The tail leaves out the final exit, which
// the test adds for each case; PrintTo makes gtest show the case's name instead of its bytes.
struct ConfCase {
  const char* what;
  std::vector<std::string> lines;  // the script, on drive C: at first
  std::string autoexecTail;        // from the drive change to the end
  friend void PrintTo(const ConfCase& c, std::ostream* os) { *os << c.what; }
};

// Two DOS drives and one host drive, so the test sees both what is mounted and what is left out.
// The script's own drive does not matter for that: D: and E: are mounted even when the program
// needs one of them.
class DosBoxConf : public ::testing::TestWithParam<ConfCase> {
 protected:
  DosBoxConf() {
    host.AddProgram("/usr/bin/dosbox");
    host.AddDirectory("/srv/dos/GAMES/CHESS");
    host.AddDirectory("/srv/dos/tools/Long Folder Name/sub.dirs");
    // Shares its first six letters with the folder above, so the two short names differ in their
    // number alone.
    host.AddDirectory("/srv/dos/tools/Long Folder Other");
    host.AddDirectory("/home/ann/apps");
    session.drives.Map('D', "/srv/dos");
    session.drives.MarkDos('D');
    session.drives.Map('E', "/home/ann/apps");
    session.drives.MarkDos('E');
    session.drives.Map('F', "/srv");  // a host drive: not mounted
    // The configuration is gone once DOSBox ends, so it is read while DOSBox "runs".
    host.program = [this](const ProgramRun& run) {
      // The argument list is the program, -conf and then the generated file, hence index 2.
      conf = host.texts[run.argv.at(2)];
      // Without the mark the run would be reported as a DOSBox that did not start.
      host.AddFile(run.dir + "/STARTED");
      return 0;
    };
  }
  testing::FakeHost host;
  DosSession session;
  std::string conf;
};

TEST_P(DosBoxConf, MountsEveryDosDriveAndRunsTheCommandWhereTheEntrySays) {
  RunBatchScript(GetParam().lines, session, host);
  ASSERT_EQ(host.programs.size(), 1u);
  const std::string& folder = host.programs[0].dir;
  // The order matters. Y: is mounted and the mark written before the user's drives, so the mark
  // says that the autoexec was reached, whatever the later mounts do. F: does not appear. The exit
  // comes last and closes DOSBox once the program is done.
  EXPECT_EQ(conf,
            "# Written by menu for one DOS program, and removed when DOSBox ends.\n"
            "[autoexec]\n"
            "@echo off\n"
            "mount Y \"" +
                folder +
                "\" >NUL\n"
                "echo started>Y:\\STARTED\n"
                "mount D \"/srv/dos\" >NUL\n"
                "mount E \"/home/ann/apps\" >NUL\n" +
                GetParam().autoexecTail + "exit\n");
  EXPECT_TRUE(host.commands.empty()) << "nothing went to /bin/sh";
}

// CALL stands before the command because a batch file started without it would not return to the
// exit line. A CALL already typed is taken off first, so there is one. In the last case the UTF-8
// bytes C3 A9 become 82 and E2 94 80 become C4, one byte for each character, as a DOS program
// expects.
INSTANTIATE_TEST_SUITE_P(
    Cases, DosBoxConf,
    ::testing::Values(ConfCase{"the root of the drive", {"E:", "CD \\", "SETUP"}, "E:\ncd \\\ncls\nCALL SETUP\n"},
                      ConfCase{"two levels, parameters with blanks kept as typed",
                               {"D:", "CD \\GAMES\\CHESS", "CHESS  /L 3   \"two words\""},
                               "D:\ncd \\GAMES\\CHESS\ncls\nCALL CHESS  /L 3   \"two words\"\n"},
                      ConfCase{"a long host name in its 8.3 form, numbered in listing order",
                               {"D:", "CD \\TOOLS\\LONG FOLDER OTHER", "RUN"},
                               "D:\ncd \\TOOLS\\LONGFO~2\ncls\nCALL RUN\n"},
                      ConfCase{"three levels, a long extension cut to three letters",
                               {"D:", "CD \\TOOLS\\Long Folder Name\\SUB.DIRS", "RUN"},
                               "D:\ncd \\TOOLS\\LONGFO~1\\SUB~1.DIR\ncls\nCALL RUN\n"},
                      ConfCase{"CALL and COMMAND /C are not doubled",
                               {"D:", "call command /c GO.BAT x"},
                               "D:\ncd \\\ncls\nCALL GO.BAT x\n"},
                      ConfCase{"typed code page 437 goes back as it was typed",
                               {"D:", "WRITE caf\xC3\xA9 \xE2\x94\x80"},
                               "D:\ncd \\\ncls\nCALL WRITE caf\x82 \xC4\n"}),
    [](const auto& one) { return testing::CaseName(one.index, one.param.what); });

TEST(DosBoxShortName, FollowsDosBoxsEightDotThreeNames) {
  struct Case {
    const char* name;
    // The names that come earlier in the same folder; they decide the number after the tilde.
    std::vector<std::string> before;
    const char* shortName;
  };
  // A name that fits eight plus three is just put in upper case. Otherwise six letters, a tilde
  // and a number are used, and the number is one more than the earlier names shortened to the same
  // letters. LongFolderA after LongFolderC and LongFolderB gives LONGFO~3; Longfo fits as it is
  // and LongSomething gives LONGSO, so after those two it is ~1. A blank is dropped but still
  // forces a number: my game becomes MYGAME~1.
  const Case cases[] = {
      {"chess", {}, "CHESS"},
      {"Setup.exe", {"LongFolderA"}, "SETUP.EXE"},
      {"ab+c", {}, "AB+C"},
      {"LongFolderC", {}, "LONGFO~1"},
      {"LongFolderA", {"LongFolderC", "LongFolderB", "chess"}, "LONGFO~3"},
      {"LongFolderA", {"Longfo", "LongSomething"}, "LONGFO~1"},
      {"sub dir", {}, "SUBDIR~1"},
      {"x.html", {}, "X~1.HTM"},
      {"archive.tar.gz", {}, "ARCHIV~1.GZ"},
      {".profile", {}, "PROFIL~1"},
      {"a.b.c", {}, "A.B.C"},
      {"my game", {}, "MYGAME~1"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosBoxShortName(c.name, c.before), c.shortName) << c.name;
}

// The mount line puts the folder between double quotes, so one inside the name would end it early.
// A single quote has no meaning there.
TEST(DosBoxConf, AFolderWithADoubleQuoteCannotBeMounted) {
  EXPECT_TRUE(CanMountInDosBox("/srv/it's here"));
  EXPECT_FALSE(CanMountInDosBox("/srv/\"quoted\""));
}

}  // namespace
}  // namespace tolvik
