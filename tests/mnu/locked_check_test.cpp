// `mnu check --locked`: what a locked menu must not have, on a table of
// folders, each made for one finding; the list that the administrator
// extends; a whole configuration with its folders; and the built program,
// which finds its installed list of programs.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "mnu/locked_commands.h"
#include "mnu/mnu_fixture.h"
#include "posix/posix_host.h"
#include "support/tmux_session.h"

namespace tolvik::mnu::test {
namespace {

// Drive D: is a folder of its own with a program, D:\BIN\TOOL.
struct LockedFolders {
  TempFolder menus;
  TempFolder drive;
  LockedFolders() { drive.Write("bin/tool", "#!/bin/sh\n", true); }
};

Outcome CheckLocked(const std::string& folder, const std::string& drive, std::vector<std::string> lists = {},
                    const std::string& config = {}) {
  MnuOptions options;
  options.action = MnuOptions::Action::Check;
  options.locked = true;
  options.folder = folder;
  options.config = config;
  options.escapeLists = std::move(lists);
  options.drives = {{'D', drive, false}};
  PosixHost host("");
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = RunLockedCheck(options, host, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

const MenuEntry Tool = CommandEntry("Tool", 'D', "\\BIN", "TOOL");

TEST(LockedCheck, EachFindingOnItsEntry) {
  struct Case {
    const char* what;
    std::function<void(const LockedFolders&)> make;
    std::function<std::string(const LockedFolders&)> report;
  };
  const auto main = [](std::vector<MenuEntry> entries) {
    return [entries](const LockedFolders& f) { WriteMenu(f.menus, "MAIN.MNU", entries); };
  };
  const auto says = [](std::string text) { return [text](const LockedFolders&) { return text; }; };
  const std::vector<Case> cases = {
      {"nothing to find", main({Tool, CommandEntry("Words after --", 'D', "\\BIN", "TOOL --", true, "Which?")}),
       says("")},
      {"a pager", main({Tool, CommandEntry("Read the log", 'C', "\\", "LESS")}),
       says("MAIN.MNU:2: LESS can open a shell or write files: a pager: !sh runs a shell, v starts an editor, s "
            "writes a file\n")},
      {"an editor in a submenu, through CALL",
       [](const LockedFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {SubmenuEntry("More", "MORE.MNU")});
         WriteMenu(f.menus, "MORE.MNU", {Tool, CommandEntry("Edit", 'C', "\\USR\\BIN", "CALL VI")});
       },
       says("MORE.MNU:2: VI can open a shell or write files: an editor: :!sh runs a shell, :w writes any file\n")},
      {"an innocent name for a pager",
       [](const LockedFolders& f) {
         std::filesystem::create_symlink("/usr/bin/less", f.drive.File("bin/show"));
         WriteMenu(f.menus, "MAIN.MNU", {CommandEntry("Show", 'D', "\\BIN", "SHOW")});
       },
       says("MAIN.MNU:1: SHOW (less) can open a shell or write files: a pager: !sh runs a shell, v starts an "
            "editor, s writes a file\n")},
      {"typed words that may be options", main({CommandEntry("Tool", 'D', "\\BIN", "TOOL", true, "Which?")}),
       says("MAIN.MNU:1: the typed words follow TOOL and may start with -, passing it options; end the command with "
            "-- where the program takes it, or ask no parameters\n")},
      {"a program others may write",
       [](const LockedFolders& f) {
         chmod(f.drive.File("bin/tool").c_str(), 0777);
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
       },
       [](const LockedFolders& f) {
         return "MAIN.MNU:1: program " + f.drive.File("bin/tool") + " can be written by its group or by others\n";
       }},
      {"a program in a folder others may write",
       [](const LockedFolders& f) {
         chmod(f.drive.File("bin").c_str(), 0775);
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
       },
       [](const LockedFolders& f) {
         // The plain check names it (the lookup a locked menu refuses), once.
         return "MAIN.MNU:1: runs in D:\\bin, which others may write: a program put there as TOOL would run first\n"
                "MAIN.MNU:1: program TOOL is " +
                f.drive.File("bin/tool") + ", in a folder others may write; a locked menu does not run it\n";
       }},
      {"a menu folder others may write",
       [](const LockedFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
         chmod(f.menus.Path().c_str(), 0777);
       },
       [](const LockedFolders& f) {
         return f.menus.Path() + ": the locked start refuses it: " + f.menus.Path() +
                " can be written by its group or by others\n";
       }},
      {"a menu file others may write",
       [](const LockedFolders& f) {
         WriteMenu(f.menus, "MAIN.MNU", {Tool});
         chmod(f.menus.File("MAIN.MNU").c_str(), 0666);
       },
       [](const LockedFolders& f) {
         return f.menus.Path() + ": the locked start refuses it: " + f.menus.File("MAIN.MNU") +
                " can be written by its group or by others\n";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LockedFolders f;
    c.make(f);
    const Outcome check = CheckLocked(f.menus.Path(), f.drive.Path());
    EXPECT_EQ(check.out, c.report(f));
    EXPECT_EQ(check.status, check.out.empty() ? 0 : 1) << check.err;
    EXPECT_EQ(check.err, "");
  }
}

TEST(LockedCheck, TheAdministratorExtendsTheList) {
  LockedFolders f;
  WriteMenu(f.menus, "MAIN.MNU", {Tool});
  const std::string list = f.drive.Write("ours", "# our own\n\nTOOL   prints any file it is given\n");
  EXPECT_EQ(CheckLocked(f.menus.Path(), f.drive.Path(), {list}).out,
            "MAIN.MNU:1: TOOL can open a shell or write files: prints any file it is given\n");
  const std::string bad = f.drive.Write("bad", "/usr/bin/tool  a path\n");
  EXPECT_EQ(CheckLocked(f.menus.Path(), f.drive.Path(), {bad}).out,
            bad + ":1: '/usr/bin/tool' is a path; the list holds file names\n");
  const Outcome missing = CheckLocked(f.menus.Path(), f.drive.Path(), {f.drive.File("none")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "mnu: " + f.drive.File("none") + ": No such file or directory\n");
}

// With --config: the file's own problems, then each folder's, named by its path.
TEST(LockedCheck, AConfigurationAndEachOfItsFolders) {
  LockedFolders f;
  TempFolder second;
  WriteMenu(f.menus, "MAIN.MNU", {Tool});
  WriteMenu(second, "MAIN.MNU", {CommandEntry("Find", 'C', "\\USR\\BIN", "FIND")});
  const std::string config =
      f.drive.Write("locked.toml", "[[menu]]\ngroup = \"staff\"\nfolder = \"" + f.menus.Path() +
                                       "\"\n[[menu]]\ngroup = \"ops\"\nfolder = \"" + second.Path() +
                                       "\"\n[[menu]]\ngroup = \"*\"\nfolder = \"/no/such/menus\"\n"
                                       "idle = 5\n");
  const Outcome check = CheckLocked("", f.drive.Path(), {}, config);
  EXPECT_EQ(check.out, config + ":10: unknown key 'idle' in [[menu]]; it holds group or user, and folder\n" + config +
                           ":7: folder /no/such/menus is not a folder\n" + second.Path() +
                           "/MAIN.MNU:1: FIND can open a shell or write files: -exec runs any program, -fprint writes "
                           "any file\n");
  EXPECT_EQ(check.status, 1) << check.err;
}

// The menu a user's login gets, by the user's groups; root is in root's.
TEST(TreeAs, TheFolderOfTheUsersTableAndItsOutline) {
  TempFolder menus;
  WriteMenu(menus, "MAIN.MNU", {CommandEntry("Date", 'C', "\\", "DATE")});
  const std::string config = menus.Write("locked.toml",
                                         "[[menu]]\ngroup = \"nobody-at-all\"\nfolder = \"/x\"\n\n"
                                         "[[menu]]\ngroup = \"root\"\nfolder = \"" +
                                             menus.Path() + "\"\n");
  MnuOptions options;
  options.action = MnuOptions::Action::Tree;
  options.asUser = "root";
  options.config = config;
  PosixHost host("");
  std::ostringstream out, err;
  EXPECT_EQ(RunTreeAs(options, host, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "root: " + menus.Path() + " (" + config + ":5)\nMAIN.MNU\n  1. Date  C:\\>DATE\n");
  options.asUser = "no-such-user-here";
  EXPECT_EQ(RunTreeAs(options, host, out, err), 2);
  EXPECT_EQ(err.str(), "mnu: no user no-such-user-here\n");
}

// The done-when case, through the built program and its installed list.
TEST(LockedCheck, TheBuiltProgramFlagsAPagerOnTheMenu) {
  TempFolder menus;
  TempFolder drive;
  drive.Write("less", "#!/bin/sh\n", true);
  WriteMenu(menus, "MAIN.MNU", {CommandEntry("Read the notes", 'D', "\\", "LESS")});
  const std::string out = testing::RunCommand(
      "sh -c " + testing::ShellQuote("cd '" + menus.Path() + "' && '" MNU_PROGRAM "' check --locked --drive D='" +
                                     drive.Path() + "'; echo \"status=$?\""));
  EXPECT_EQ(out,
            "MAIN.MNU:1: LESS can open a shell or write files: a pager: !sh runs a shell, v starts an editor, s "
            "writes a file\nstatus=1\n");
}

}  // namespace
}  // namespace tolvik::mnu::test
