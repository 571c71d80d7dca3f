// The built `mnu`: its command line, exit codes and streams.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "base/version.h"
#include "mnu/mnu_fixture.h"
#include "support/test_names.h"

namespace tolvik::mnu::test {
namespace {

// What a shell command left behind; status is -1 unless it ended by exiting.
struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs mnu with `args` (shell words) in `dir`; standard error joins the output.
ProgramRun Mnu(const std::string& dir, const std::string& args) {
  // Neither path may hold a single quote, as that would end its quoting. `args` stays unquoted so
  // that it can hold several words or a pipeline; in a pipeline, 2>&1 covers the last command
  // only. A failed cd skips the program.
  const std::string command = "cd '" + dir + "' && '" MNU_PROGRAM "' " + args + " 2>&1";
  ProgramRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // The loop above has read to the end of the output by now, so the program cannot be stuck on a
  // full pipe while pclose waits for it.
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not an exit code, so the code has to be taken out of it. An end
  // by a signal becomes -1, which no exit code can equal.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void MakeDemo(const TempFolder& folder) {
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_EQ(std::system(("'" MAKE_DEMO_MENU_PROGRAM "' '" + folder.Path() + "'").c_str()), 0);
}

TEST(Program, DumpPipedIntoLoadCopiesTheDemo) {
  TempFolder demo, copy;
  MakeDemo(demo);
  // The dump runs in the demo's folder and names no other, while load reads standard input through
  // `-` and writes to the folder given. The status checked is that of load, the last command of
  // the pipeline.
  const ProgramRun run = Mnu(demo.Path(), "dump | '" MNU_PROGRAM "' load - '" + copy.Path() + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(FilesOf(copy.Path()), FilesOf(demo.Path()));
}

TEST(Program, TreeOfTheDemo) {
  TempFolder demo;
  MakeDemo(demo);
  const ProgramRun run = Mnu(demo.Path(), "tree");
  EXPECT_EQ(run.status, 0);
  // The submenu's entries follow the entry that opens it, two blanks deeper and counted from 1
  // again.
  EXPECT_EQ(run.out,
            "MAIN.MNU\n"
            "  1. 1. Show the date and time  C:\\>DATE\n"
            "  2. 2. List the root directory  C:\\>LS\n"
            "  3. 3. Repeat what you type  C:\\>ECHO ...\n"
            "  4. 4. Greet you from DOS (in DOSBox)  D:\\GREET>HELLO ...\n"
            "  5. 5. More tools  -> TOOLS.MNU\n"
            "    1. 1. Show the free disk space  C:\\>DF\n"
            "    2. 2. Name this system  C:\\>UNAME ...\n"
            "    3. 3. List the programs in /usr/bin  C:\\USR\\BIN>LS\n");
}

TEST(Program, CheckExitsOneWithTheProblemsOnStandardOutput) {
  TempFolder folder, drive;
  drive.MakeDir("games");
  WriteMenu(folder, "MAIN.MNU", {CommandEntry("Chess", 'D', "\\GAMES", "CHESS")});
  const ProgramRun run = Mnu(folder.Path(), "check --drive D=" + drive.Path());
  EXPECT_EQ(run.status, 1);
  // The entry says \GAMES, but the problem names the folder as the host spells it, games.
  EXPECT_EQ(run.out, "MAIN.MNU:1: program CHESS is found neither in D:\\games nor on PATH\n");
  // The menu's CHESS is now met by a file called chess, so the same entry passes. The second run
  // also names the folder and uses the short option.
  drive.Write("games/chess", "#!/bin/sh\n", true);
  EXPECT_EQ(Mnu(folder.Path(), "check . -d D=" + drive.Path()).status, 0);
}

// One command line with the exit status and the first line of output it must give.
struct Usage {
  const char* args;
  int status;
  std::string firstLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Usage.
// Without it, a failure would show the parameter as raw bytes.
void PrintTo(const Usage& usage, std::ostream* out) { *out << usage.args; }

class ProgramUsage : public ::testing::TestWithParam<Usage> {};

TEST_P(ProgramUsage, AnswersWithItsStatus) {
  TempFolder folder;
  MakeDemo(folder);
  const ProgramRun run = Mnu(folder.Path(), GetParam().args);
  EXPECT_EQ(run.status, GetParam().status) << run.out;
  // Without a newline, find gives npos and substr keeps the whole output. Empty output thus
  // compares as an empty line, which the case `check --dos-drive D=DOS` expects.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), GetParam().firstLine);
}

// Every case runs in a fresh demo folder. Status 2 stands for a command line that cannot be
// carried out, paths that do not exist included, and 1 for a check that found a problem. The last
// two cases belong together: entry 4 lies on drive D, so a plain check fails, and mapping D makes
// it pass silently. In `tree -xV` the unknown x is reported before V can answer with the version.
INSTANTIATE_TEST_SUITE_P(
    Args, ProgramUsage,
    ::testing::Values(
        Usage{"--help", 0, "Usage: mnu COMMAND [ARGUMENT]... [OPTION]..."},
        Usage{"-V", 0, "mnu (Tolvik) " TOLVIK_VERSION},
        Usage{"", 2, "mnu: a command is needed: dump, load, check or tree"},
        Usage{"show", 2, "mnu: unknown command 'show'"}, Usage{"load", 2, "mnu: load needs the dump FILE to read"},
        Usage{"dump . extra", 2, "mnu: unexpected argument 'extra' after dump"},
        Usage{"tree --colour", 2, "mnu: unknown option '--colour'"}, Usage{"tree -xV", 2, "mnu: unknown option '-x'"},
        Usage{"tree --help=yes", 2, "mnu: option '--help' takes no value"},
        Usage{"check --d D=/tmp", 2, "mnu: option '--d' is ambiguous; it could be --dos-drive or --drive"},
        Usage{"check --drive", 2, "mnu: option '--drive' needs LETTER=FOLDER"},
        Usage{"check --drive C=/tmp", 2, "mnu: drive C is the host's root directory and cannot be mapped"},
        Usage{"dump --drive D=/tmp", 2, "mnu: --drive belongs to check, where commands are looked for"},
        Usage{"dump /no/such/folder", 2, "mnu: /no/such/folder: No such file or directory"},
        Usage{"load /no/such.toml", 2, "mnu: /no/such.toml: No such file or directory"},
        Usage{"dump empty-sub", 2, "mnu: empty-sub: No such file or directory"},
        Usage{"tree --locked", 2, "mnu: --locked belongs to check"},
        Usage{"check --escape-list x", 2, "mnu: --escape-list belongs to check --locked"},
        Usage{"dump --as root", 2, "mnu: --as belongs to tree"},
        Usage{"tree --config x", 2, "mnu: tree --config needs --as USER"},
        Usage{"check . --config x", 2, "mnu: name a FOLDER or --config FILE, not both"},
        Usage{"tree --as", 2, "mnu: option '--as' needs USER"},
        Usage{"tree --as root --config /no/such.toml", 2, "mnu: /no/such.toml: No such file or directory"},
        Usage{"check --dos-drive D=DOS", 0, ""},
        Usage{"check", 1, "MAIN.MNU:4: drive D: is not mapped (map it with --drive D=DIR)"}),
    [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.args); });

TEST(Program, DumpOfAFolderWithoutTopMenuFails) {
  TempFolder folder;
  const ProgramRun run = Mnu(folder.Path(), "dump");
  // The command line itself is valid, so the status is 1 and not 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "mnu: . has no MAIN.MNU\n");
}

TEST(Program, DumpRefusesAFolderItCannotWriteOutWhole) {
  TempFolder folder;
  WriteMenu(folder, "MAIN.MNU", {SubmenuEntry("Sub", "SUB.MNU")});
  // 100 bytes do not fill even one record of 512.
  folder.Write("SUB.MNU", std::string(100, 'x'));
  const ProgramRun run = Mnu(folder.Path(), "dump");
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, so this also shows that no part of the readable MAIN.MNU was
  // written before the dump gave up.
  EXPECT_EQ(run.out,
            "mnu: SUB.MNU: 100 bytes, not a whole number of 512-byte records\n"
            "mnu: nothing dumped; `mnu check` tells more\n");
}

}  // namespace
}  // namespace tolvik::mnu::test
