// check reports each problem of a broken folder, and nothing for a clean one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <functional>
#include <sstream>

#include "mnu/mnu_commands.h"
#include "mnu/mnu_fixture.h"
#include "posix/posix_host.h"
#include "support/test_names.h"

namespace tolvik::mnu::test {
namespace {

// Drive D: is a folder of its own with one program, D:\BIN\TOOL.
struct CheckFolders {
  TempFolder menus;
  TempFolder drive;
  CheckFolders() { drive.Write("bin/tool", "#!/bin/sh\n", true); }
};

Outcome Check(const CheckFolders& f, std::vector<DriveMapping> drives = {{'D', ""}}) {
  for (DriveMapping& mapping : drives)
    if (mapping.folder.empty()) mapping.folder = f.drive.Path();
  PosixHost host("");
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = RunCheck(f.menus.Path(), drives, host, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

const MenuEntry Tool = CommandEntry("Tool", 'D', "\\BIN", "TOOL");

TEST(Check, CleanFolderReportsNothing) {
  CheckFolders f;
  WriteMenu(f.menus, "MAIN.MNU",
            {Tool, CommandEntry("Tool with parameters", 'D', "\\bin", "CALL TOOL", true, "Which?"),
             CommandEntry("From PATH", 'C', "\\", "SH -c true"), SubmenuEntry("More", "MORE.MNU")});
  WriteMenu(f.menus, "MORE.MNU", {Tool, SubmenuEntry("New and still empty", "NEW.MNU")});
  WriteMenu(f.menus, "NEW.MNU", {});
  const Outcome check = Check(f);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.status, 0) << check.err;
}

struct Broken {
  const char* what;
  std::function<void(const CheckFolders&)> make;
  std::string report;
};

std::vector<Broken> BrokenFolders() {
  auto main = [](std::vector<MenuEntry> entries) {
    return [entries](const CheckFolders& f) { WriteMenu(f.menus, "MAIN.MNU", entries); };
  };
  return {
      {"a part record",
       [](const CheckFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {SubmenuEntry("Sub", "SUB.MNU")});
         f.menus.Write("SUB.MNU", MenuBytes({Tool}) + std::string(100, 'x'));
       },
       "SUB.MNU: 612 bytes, not a whole number of 512-byte records\n"},
      {"more than 24 records",
       [](const CheckFolders& f) { WriteMenu(f.menus, "MAIN.MNU", std::vector<MenuEntry>(25, Tool)); },
       "MAIN.MNU: 25 records, more than the 24 a menu holds\n"},
      {"a missing submenu file", main({Tool, SubmenuEntry("Games", "GAMES.MNU")}),
       "MAIN.MNU:2: submenu file GAMES.MNU is missing\n"},
      {"a submenu name the shell refuses", main({SubmenuEntry("Up", "..\\MAIN.MNU")}),
       "MAIN.MNU:1: the shell refuses the submenu file name '..\\MAIN.MNU': not a plain file name in this folder\n"},
      {"two entries name one submenu file",
       [](const CheckFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {SubmenuEntry("Sub", "SUB.MNU"), SubmenuEntry("Sub again", "sub.mnu")});
         WriteMenu(f.menus, "SUB.MNU", {Tool});
       },
       "MAIN.MNU:2: submenu file sub.mnu is also the submenu of MAIN.MNU:1; deleting either entry erases the other's "
       "menu\n"},
      {"a cycle back to the top",
       [](const CheckFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {SubmenuEntry("Sub", "SUB.MNU")});
         WriteMenu(f.menus, "SUB.MNU", {SubmenuEntry("Top", "MAIN.MNU")});
       },
       "SUB.MNU:1: submenu file MAIN.MNU is a menu above this one: a cycle, and deleting this entry erases it\n"},
      {"a menu file that nothing reaches",
       [](const CheckFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
         WriteMenu(f.menus, "old.mnu", {CommandEntry("", 'D', "\\BIN", "TOOL")});
       },
       "old.mnu: no entry reaches this menu from MAIN.MNU\nold.mnu:1: empty description\n"},
      {"no top menu", [](const CheckFolders& f) { WriteMenu(f.menus, "SUB.MNU", {Tool}); },
       "MAIN.MNU: missing, so no menu file is reached\nSUB.MNU: no entry reaches this menu from MAIN.MNU\n"},
      {"a program that is nowhere", main({CommandEntry("Gone", 'D', "\\BIN", "NOSUCHPROGRAM -x")}),
       "MAIN.MNU:1: program NOSUCHPROGRAM is found neither in D:\\bin nor on PATH\n"},
      {"a file that is no program", main({CommandEntry("Data", 'D', "\\", "BIN")}),
       "MAIN.MNU:1: program BIN is found neither in D:\\ nor on PATH\n"},
      {"a directory that does not exist", main({CommandEntry("Tool", 'D', "\\NOWHERE", "TOOL")}),
       "MAIN.MNU:1: directory D:\\NOWHERE does not exist\n"},
      {"a drive that is not mapped", main({CommandEntry("Tool", 'E', "\\BIN", "TOOL")}),
       "MAIN.MNU:1: drive E: is not mapped (map it with --drive E=DIR)\n"},
      {"no command", main({CommandEntry("Nothing", 'D', "\\BIN", "")}), "MAIN.MNU:1: no command\n"},
      {"an empty description", main({CommandEntry("", 'D', "\\BIN", "TOOL")}), "MAIN.MNU:1: empty description\n"},
      {"a command in a folder others may write",
       [](const CheckFolders& f) {
         ::chmod(f.drive.MakeDir("drop").c_str(), 01777);
         WriteMenu(f.menus, "MAIN.MNU", {CommandEntry("Shell", 'D', "\\DROP", "SH -c true")});
       },
       "MAIN.MNU:1: runs in D:\\drop, which others may write: a program put there as SH would run first\n"},
      {"twins of a menu file",
       [](const CheckFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
         WriteMenu(f.menus, "Main.mnu", {CommandEntry("Elsewhere", 'D', "\\BIN", "TOOL")});
         WriteMenu(f.menus, "main.mnu", {});
       },
       "Main.mnu: a twin of MAIN.MNU, the same name in other case; the shell opens MAIN.MNU and never this file\n"
       "main.mnu: a twin of MAIN.MNU, the same name in other case; the shell opens MAIN.MNU and never this file\n"},
      {"a damaged length byte",
       [](const CheckFolders& f) {
         MenuEntry entry = Tool;
         entry.Path.Len = 200;
         WriteMenu(f.menus, "MAIN.MNU", {entry});
       },
       "MAIN.MNU:1: path has the length 200, beyond its 79 characters\n"},
  };
}

void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.what; }

class CheckBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(CheckBroken, ReportsTheProblemAlone) {
  CheckFolders f;
  GetParam().make(f);
  const Outcome check = Check(f);
  EXPECT_EQ(check.out, GetParam().report);
  EXPECT_EQ(check.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, CheckBroken, ::testing::ValuesIn(BrokenFolders()),
                         [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.what); });

// A program that the lookup finds in a folder others may write, in the
// command's own folder or along PATH: a locked menu refuses to run it.
TEST(Check, AProgramInAFolderOthersMayWriteIsReported) {
  CheckFolders f;
  ASSERT_EQ(::chmod((f.drive.Path() + "/bin").c_str(), 0777), 0);
  WriteMenu(f.menus, "MAIN.MNU", {Tool, CommandEntry("By PATH", 'C', "\\", "TOOL")});
  const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
  ::setenv("PATH", (f.drive.Path() + "/bin:" + path).c_str(), 1);
  const Outcome check = Check(f);
  ::setenv("PATH", path.c_str(), 1);
  const std::string program = f.drive.Path() + "/bin/tool";
  EXPECT_EQ(check.out,
            "MAIN.MNU:1: runs in D:\\bin, which others may write: a program put there as TOOL would run first\n"
            "MAIN.MNU:1: program TOOL is " +
                program +
                ", in a folder others may write; a locked menu does not run it\n"
                "MAIN.MNU:2: program TOOL is " +
                program + ", in a folder others may write; a locked menu does not run it\n");
  EXPECT_EQ(check.status, 1);
}

TEST(Check, AFolderThatCannotBeReadIsAnErrorOfItsOwn) {
  CheckFolders f;
  PosixHost host("");
  std::ostringstream out, err;
  EXPECT_EQ(RunCheck(f.menus.Path() + "/nowhere", {}, host, out, err), 2);
  EXPECT_NE(err.str().find("nowhere"), std::string::npos);
}

// As `menu -C FOLDER --drive D=DOS` takes DOS from FOLDER, whatever the
// current directory is.
TEST(Check, DriveFolderIsTakenFromTheMenuFolder) {
  CheckFolders f;
  WriteMenu(f.menus, "MAIN.MNU", {Tool});
  f.menus.Write("DOS/bin/tool", "#!/bin/sh\n", true);
  PosixHost host("");
  for (const bool dos : {false, true}) {
    SCOPED_TRACE(dos ? "--dos-drive" : "--drive");
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck(f.menus.Path(), {{'D', "DOS", dos}}, host, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(RunCheck(f.menus.Path(), {{'D', "bin", dos}}, host, out, err), 2) << "no such folder there";
    EXPECT_NE(err.str().find("D=bin: no such folder"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace tolvik::mnu::test
