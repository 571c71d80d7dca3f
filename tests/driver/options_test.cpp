/*
 * Checks the way from command-line words to mapped drives. ParseOptions turns the words into a
 * DriverOptions, whose action says whether to run, answer with help or version, refuse a command,
 * or report the text in error. The folders stay as typed at that stage; MapDrives and
 * DosBoxSettingsFrom later resolve them against a start directory. Only MapDrives is given a host,
 * so a folder that does not exist passes the parser and is refused when it is mapped.
 */
#include "driver/options.h"
#include "base/version.h"
#include "driver/dos_options.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

using Action = DriverOptions::Action;
using Args = std::vector<std::string>;

TEST(ParseOptions, NoArgumentsRun) {
  const DriverOptions options = ParseOptions({});
  EXPECT_EQ(options.action, Action::Run);
  EXPECT_TRUE(options.drives.empty());
  EXPECT_FALSE(options.pause);
}

// Four spellings of one option: value as the next word or after an equals sign, long or short, and
// attached to the short letter. In "--drive=e:=rel/dir" the first equals sign ends the option
// name, the colon after the letter is dropped and the letter becomes E.
TEST(ParseOptions, DrivesInEveryFormAndPause) {
  const DriverOptions options =
      ParseOptions({"--drive", "D=/srv/games", "--drive=e:=rel/dir", "-d", "F=/", "-dG=/x", "--pause"});
  ASSERT_EQ(options.action, Action::Run) << options.error;
  ASSERT_EQ(options.drives.size(), 4u);
  EXPECT_EQ(options.drives[0].letter, 'D');
  EXPECT_EQ(options.drives[0].folder, "/srv/games");
  EXPECT_EQ(options.drives[1].letter, 'E');
  EXPECT_EQ(options.drives[1].folder, "rel/dir");
  EXPECT_EQ(options.drives[2].folder, "/");
  EXPECT_EQ(options.drives[3].letter, 'G');
  EXPECT_TRUE(options.pause);
}

TEST(ParseOptions, TheHabitsOfGnuPrograms) {
  // In "-pdD=/srv" the p stands alone and d takes the rest of the word, "D=/srv", as its value. A
  // long name may be cut short while it fits one option: "--pa" is --pause, "--dr" is --drive and
  // "--dire" is --directory. Repeated folders are kept in the order given, since a later one can
  // be relative to an earlier one.
  const DriverOptions bundled = ParseOptions(
      {"-pdD=/srv", "--pa", "--dr=E=/x", "--dri", "F=/y", "-C", "a", "--directory=b", "--dire", "c", "-Cd"});
  ASSERT_EQ(bundled.action, Action::Run) << bundled.error;
  EXPECT_TRUE(bundled.pause);
  ASSERT_EQ(bundled.drives.size(), 3u);
  EXPECT_EQ(bundled.drives[0].folder, "/srv");
  EXPECT_EQ(bundled.drives[1].letter, 'E');
  EXPECT_EQ(bundled.drives[2].folder, "/y");
  EXPECT_EQ(bundled.directories, (Args{"a", "b", "c", "d"})) << "-Cd is -C with the folder d";
  EXPECT_EQ(ParseOptions({"-pV"}).action, Action::Version);
  EXPECT_EQ(ParseOptions({"--he"}).action, Action::Help);
  EXPECT_EQ(ParseOptions({"--", "--help"}).error, "unexpected argument '--help'") << "-- ends the options";
  // "--pause" becomes the value of -d here although it looks like an option; it is no
  // LETTER=FOLDER, so no drive is added.
  EXPECT_EQ(ParseOptions({"-d", "--pause"}).drives.size(), 0u) << "the value of -d is taken whole";
}

TEST(ParseOptions, LockedIsALongOptionAlone) {
  EXPECT_FALSE(ParseOptions({}).locked);
  EXPECT_TRUE(ParseOptions({"--locked"}).locked);
  const DriverOptions abbreviated = ParseOptions({"-C", "/etc/tolvik", "--loc"});
  ASSERT_EQ(abbreviated.action, Action::Run) << abbreviated.error;
  EXPECT_TRUE(abbreviated.locked);
  EXPECT_EQ(ParseOptions({"--locked=yes"}).error, "option '--locked' takes no value");
  EXPECT_EQ(ParseOptions({"-L"}).error, "unknown option '-L'");
  EXPECT_NE(HelpText().find("--locked"), std::string::npos);
}

// The refusal goes before other complaints: a -c without a value is not reported as incomplete,
// and an unknown option after it is not reached. In "-pcdate" the c is found inside a bundle, with
// "date" as its value.
TEST(ParseOptions, ACommandIsRefusedWhereverItStands) {
  for (const Args& args :
       {Args{"-c", "date"}, Args{"--locked", "-c", "sh -i"}, Args{"-pcdate"}, Args{"-c"}, Args{"-c", "x", "--bogus"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(ParseOptions(args).action, Action::CommandRefused);
  }
}

// A parser that kept its place in the argument list between calls would go on in the middle of
// "-pz" and misread the next "-p".
TEST(ParseOptions, StartsAfreshOnEveryCall) {
  EXPECT_EQ(ParseOptions({"-pz"}).action, Action::Error);  // stops inside the bundle
  const DriverOptions next = ParseOptions({"-p"});
  EXPECT_EQ(next.action, Action::Run) << next.error;
  EXPECT_TRUE(next.pause);
}

TEST(ParseOptions, DosDrivesAndDosBoxInEveryForm) {
  const DriverOptions options = ParseOptions({"--dos-drive", "G=games", "--drive", "D=/srv", "--dos-drive=h:=/dos",
                                              "--dosbox", "my/dosbox", "--dosbox-conf=mine.conf"});
  ASSERT_EQ(options.action, Action::Run) << options.error;
  // Both kinds of drive share one list in the order given, and the dos flag tells them apart.
  ASSERT_EQ(options.drives.size(), 3u);
  EXPECT_EQ(options.drives[0].letter, 'G');
  EXPECT_TRUE(options.drives[0].dos);
  EXPECT_FALSE(options.drives[1].dos);
  EXPECT_EQ(options.drives[2].letter, 'H');
  EXPECT_EQ(options.drives[2].folder, "/dos");
  EXPECT_TRUE(options.drives[2].dos);
  const DosBoxSettings settings = DosBoxSettingsFrom(options, "/home/ann");
  // A program with a slash in it is a path and is taken from the given directory; a bare name such
  // as "dosbox-x" is left as it is. The configuration file is always a path, so "mine.conf" is
  // joined to the directory even without a slash.
  EXPECT_EQ(settings.program, "/home/ann/my/dosbox");
  EXPECT_EQ(settings.extraConf, "/home/ann/mine.conf");
  EXPECT_EQ(DosBoxSettingsFrom(ParseOptions({"--dosbox=dosbox-x"}), "/").program, "dosbox-x") << "looked up on PATH";
  EXPECT_EQ(DosBoxSettingsFrom(ParseOptions({}), "/").program, "dosbox");
  EXPECT_EQ(DosBoxSettingsFrom(ParseOptions({}), "/").extraConf, "");
}

TEST(ParseOptions, HelpAndVersionAnswerAtOnce) {
  // Parsing stops at --help, so the unknown option behind it does no harm. The order matters: an
  // error that stands before -V wins over it, as one of the bad cases below shows.
  EXPECT_EQ(ParseOptions({"--help", "--bogus"}).action, Action::Help);
  EXPECT_EQ(ParseOptions({"-h"}).action, Action::Help);
  EXPECT_EQ(ParseOptions({"--version"}).action, Action::Version);
  EXPECT_EQ(ParseOptions({"-V"}).action, Action::Version);
  EXPECT_NE(HelpText().find("--drive"), std::string::npos);
  EXPECT_EQ(VersionText(), "menu (Tolvik) " TOLVIK_VERSION "\n");
}

struct BadCase {
  Args args;
  const char* says;
  // GoogleTest finds this friend through the argument's type and prints the words of a failing
  // case instead of its raw bytes.
  friend void PrintTo(const BadCase& c, std::ostream* os) {
    for (const std::string& arg : c.args) *os << arg << ' ';
  }
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreAnErrorThatSaysWhy) {
  const DriverOptions options = ParseOptions(GetParam().args);
  EXPECT_EQ(options.action, Action::Error);
  // Only a part of the message has to match, so a case can name just the words that matter to it.
  EXPECT_NE(options.error.find(GetParam().says), std::string::npos) << options.error;
}

// A few cases hang on how names are matched. "--d" fits five options and is ambiguous, while
// "--dosbox" is an exact name and therefore not ambiguous, though --dosbox-conf begins with it. A
// missing value is reported under the name as typed ("--dr"), an unwanted value under the full
// name ("--pa=yes" speaks of --pause). Letters are compared after they are made upper case, so D
// and d count as one drive, also between --drive and --dos-drive. An empty value counts as
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"-x"}, "unknown option '-x'"},
        BadCase{{"MAIN.MNU"}, "unexpected argument 'MAIN.MNU'"}, BadCase{{"--", "x"}, "unexpected argument 'x'"},
        BadCase{{"--drive"}, "needs LETTER=FOLDER"}, BadCase{{"--drive", "D"}, "LETTER=FOLDER"},
        BadCase{{"--drive", "D="}, "LETTER=FOLDER"}, BadCase{{"--drive", "DD=/x"}, "LETTER=FOLDER"},
        BadCase{{"--drive", "5=/x"}, "LETTER=FOLDER"}, BadCase{{"--drive", "C=/home"}, "drive C"},
        BadCase{{"-d", "D=/a", "-d", "d=/b"}, "drive D is mapped twice"},
        BadCase{{"-pd"}, "option '-d' needs LETTER=FOLDER"}, BadCase{{"--dr"}, "option '--dr' needs LETTER=FOLDER"},
        BadCase{{"-C"}, "option '-C' needs FOLDER"}, BadCase{{"-pq"}, "unknown option '-q'"},
        BadCase{{"--directory=/", "-qp"}, "unknown option '-q'"}, BadCase{{"--bogus=1"}, "unknown option '--bogus=1'"},
        BadCase{{"--d", "x"},
                "option '--d' is ambiguous; it could be --directory or --dos-drive or --dosbox or --dosbox-conf or "
                "--drive"},
        BadCase{{"--pause=yes"}, "option '--pause' takes no value"},
        BadCase{{"--pa=yes"}, "option '--pause' takes no value"},
        BadCase{{"-p", "MAIN.MNU", "-V"}, "unexpected argument 'MAIN.MNU'"},
        BadCase{{"--dos-drive", "C=/dos"}, "cannot be a DOS drive"},
        BadCase{{"--dos-drive", "D=/a", "-d", "D=/b"}, "drive D is mapped twice"},
        BadCase{{"--dos-drive", "G"}, "--dos-drive wants LETTER=FOLDER"},
        BadCase{{"--dos-drive"}, "'--dos-drive' needs LETTER=FOLDER"},
        BadCase{{"--dosbox"}, "'--dosbox' needs PROGRAM"}, BadCase{{"--dosbox-conf="}, "'--dosbox-conf' needs FILE"},
        BadCase{{"--dosboxes"}, "unknown option '--dosboxes'"}),
    [](const auto& case_info) { return testing::CaseName(case_info.index, case_info.param.says); });

TEST(MapDrives, TakesRelativeFoldersFromTheStartDirectory) {
  testing::FakeHost host;
  host.AddDirectory("/home/ann/games/chess");
  host.AddDirectory("/srv");
  DriveTable drives;
  std::string error;
  // From /home/ann/menus, ".." leads to /home/ann, "." is dropped and so is the last slash, which
  // leaves /home/ann/games/chess. A drive entry without a third value is an ordinary drive, not a
  // DOS one.
  ASSERT_TRUE(MapDrives({{'D', "../games/./chess/"}, {'E', "/srv/"}}, "/home/ann/menus", host, drives, error)) << error;
  EXPECT_EQ(drives.HostPath('D'), "/home/ann/games/chess");
  EXPECT_EQ(drives.HostPath('E'), "/srv");
  EXPECT_EQ(drives.DosPath('D'), "D:\\");
  EXPECT_FALSE(drives.IsMapped('F'));
}

TEST(MapDrives, MarksDosDrivesAndRefusesAFolderDosBoxCannotMount) {
  testing::FakeHost host;
  host.AddDirectory("/srv/dos");
  host.AddDirectory("/srv/say \"hi\"");
  DriveTable drives;
  std::string error;
  ASSERT_TRUE(MapDrives({{'D', "/srv/dos", true}, {'E', "/srv", false}}, "/", host, drives, error)) << error;
  EXPECT_TRUE(drives.IsDos('D'));
  EXPECT_FALSE(drives.IsDos('E'));
  EXPECT_FALSE(drives.IsDos('C'));
  // This folder exists on the host, so the refusal comes from the quote in its name and not from a
  // failed lookup.
  EXPECT_FALSE(MapDrives({{'F', "/srv/say \"hi\"", true}}, "/", host, drives, error));
  EXPECT_EQ(error, "--dos-drive F=/srv/say \"hi\": DOSBox cannot mount a folder whose name holds a double quote");
  EXPECT_FALSE(MapDrives({{'G', "/nowhere", true}}, "/", host, drives, error));
  EXPECT_EQ(error, "--dos-drive G=/nowhere: no such folder");
}

TEST(MapDrives, RefusesAFolderThatIsNotThere) {
  testing::FakeHost host;
  host.AddFile("/srv/file");
  DriveTable drives;
  std::string error;
  // The path exists but is a file, which counts as no folder. The letter has to stay unmapped
  // after the failure.
  EXPECT_FALSE(MapDrives({{'D', "/srv/file"}}, "/", host, drives, error));
  EXPECT_EQ(error, "--drive D=/srv/file: no such folder");
  EXPECT_FALSE(drives.IsMapped('D'));
}

}  // namespace
}  // namespace tolvik
