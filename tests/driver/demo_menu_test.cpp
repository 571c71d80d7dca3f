// The demo's menu files, as make-demo-menu writes them, work on this machine.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "base/menu_record.h"
#include "driver/command_line.h"
#include "driver/dos_path.h"
#include "driver/program_trust.h"
#include "posix/posix_host.h"
#include "support/scratch_dir.h"
#include "support/second_user.h"

namespace tolvik {
namespace {

// Reads the file as raw MenuEntry records laid end to end. A missing file, or one shorter than a
// record, gives an empty vector; a cut-off record at the end is dropped, because the read that
// meets it fails.
std::vector<MenuEntry> ReadMenu(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<MenuEntry> entries;
  MenuEntry entry;
  while (in.read(reinterpret_cast<char*>(&entry), sizeof entry)) entries.push_back(entry);
  return entries;
}

// Looks at ASCII letters alone, so bytes of a code page above 127 do not count as lower case.
bool HasLowerCase(std::string_view s) {
  for (char c : s)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// Returns the program's own exit status, or -1 when it ended in some other way, such as by a
// signal. The quotes keep a folder with blanks as one argument, and its messages are hidden
// because some tests expect it to refuse.
int MakeDemoMenu(const std::string& folder) {
  const std::string command = std::string("'") + MAKE_DEMO_MENU_PROGRAM + "' '" + folder + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DemoMenu, EveryCommandExistsHereAndEverySubmenuHasItsFile) {
  testing::ScratchDir folder;
  ASSERT_EQ(MakeDemoMenu(folder.Path()), 0);
  PosixHost host("/bin/false");

  // The list grows while it is walked: a submenu entry adds its file at the end. That is why the
  // loop goes by index and reads size() again each time; push_back would invalidate iterators.
  std::vector<std::string> files = {"MAIN.MNU"};
  int commands = 0, asking = 0, submenus = 0, dosPrograms = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::vector<MenuEntry> entries = ReadMenu(folder.Path() + "/" + files[i]);
    ASSERT_FALSE(entries.empty()) << files[i];
    for (const MenuEntry& entry : entries) {
      SCOPED_TRACE(files[i] + ": " + entry.Description.Str());
      EXPECT_FALSE(HasLowerCase(entry.Path)) << "stored in upper case";
      EXPECT_FALSE(HasLowerCase(entry.Command)) << "stored in upper case";
      if (entry.IsSubmenu) {
        ++submenus;
        // For a submenu the Path field holds the menu file's name, not a directory, so it is read
        // on a later pass.
        files.push_back(entry.Path.Str());
        continue;
      }
      ++commands;
      if (entry.AskParams) {
        ++asking;
        EXPECT_FALSE(entry.ParamPrompt.Empty());
      }
      // A new table for each entry, so the directory set for one entry does not carry over to the
      // next.
      DriveTable drives;
      drives.Map('D', folder.Path() + "/DOS");
      drives.MarkDos('D');
      // Drive D with a Path of \GREET, for example, gives D:\GREET, which is then resolved to the
      // folder on disk.
      const std::string cd = std::string(1, entry.Drive) + ":" + entry.Path.Str();
      const DosPathResult dir = ResolveDosPath(cd, drives, host, PathTarget::Directory);
      ASSERT_EQ(dir.error, DosPathResult::Error::None) << cd;
      // Makes the resolved folder the drive's current one. The lookups below start there, as they
      // would after the CD of a launch script.
      drives.SetDir(entry.Drive, dir.parts);
      // A program on a DOS drive is not looked up for the shell, so it is enough that its batch
      // file is in the folder.
      if (drives.IsDos(entry.Drive)) {
        ++dosPrograms;
        EXPECT_TRUE(host.FindEntry(drives.HostPath(entry.Drive), entry.Command.Str() + ".BAT"))
            << "the DOS program is there";
        continue;
      }
      // A found program comes back as a quoted path, so a leading quote tells it from a name that
      // was not found.
      EXPECT_EQ(ShellLineFor(entry.Command, drives, host).front(), '\'') << "the program is found";
      // Nobody else can put a program of that name where the lookup starts, or where it ends.
      const std::optional<HostFileFacts> facts = host.Facts(drives.HostPath(entry.Drive));
      ASSERT_TRUE(facts);
      EXPECT_FALSE(OthersMayWrite(*facts, host.UserId())) << "runs in " << drives.HostPath(entry.Drive);
      EXPECT_FALSE(OthersMayPlace(*FindProgram(entry.Command.Str(), drives, host), host));
    }
  }
  // The DOS program was counted among the commands too, before the branch for DOS drives.
  EXPECT_GE(commands, 3);
  EXPECT_GE(asking, 1);
  EXPECT_EQ(submenus, 1);
  EXPECT_EQ(dosPrograms, 1);
}

TEST(DemoMenu, AnExistingMenuIsLeftAlone) {
  testing::ScratchDir folder;
  folder.Write("MAIN.MNU", "mine");
  // Status 1 is the refusal, and it covers the whole demo: the second menu file is not written
  // either.
  EXPECT_EQ(MakeDemoMenu(folder.Path()), 1);
  EXPECT_EQ(folder.Read("MAIN.MNU"), "mine");
  EXPECT_FALSE(folder.Exists("TOOLS.MNU"));
}

// Root making the demo in a folder another user may write: a folder the
// other user put in the way as a link leads none of its files elsewhere.
TEST(DemoMenu, AFolderLinkOfAnotherUserLeadsNoFileElsewhere) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a link as another user";
  testing::SharedFolder folder;
  ASSERT_EQ(mkdir(folder.File("etc").c_str(), 0755), 0);
  ASSERT_EQ(testing::RunAs(testing::Attacker, "ln -s " + testing::Quoted(folder.File("etc")) + " DOS"), 0);
  EXPECT_EQ(MakeDemoMenu(folder.Path()), 1);
  struct stat st {};
  // lstat must fail here. Unlike stat it would also succeed on a dangling link, so no entry of
  // that name can go unnoticed.
  EXPECT_NE(lstat(folder.File("etc/GREET").c_str(), &st), 0) << "a folder was made through the link";
}

// A locked user, who is not the one that made them, reads the menus and runs the program.
TEST(DemoMenu, TheFilesGetTheUsualModeUnderTheUmask) {
  testing::ScratchDir folder;
  // The child process inherits this umask. A usual mode of 0666 less 022 gives the 0644 checked
  // below. The old mask is put back before the first assertion, so a failure cannot leave it
  // changed for later tests.
  const mode_t before = umask(022);
  const int made = MakeDemoMenu(folder.Path());
  umask(before);
  ASSERT_EQ(made, 0);
  for (const char* name : {"MAIN.MNU", "TOOLS.MNU", "DOS/GREET/HELLO.BAT"}) {
    struct stat st {};
    ASSERT_EQ(stat(folder.File(name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 07777, 0644u) << name;
  }
}

}  // namespace
}  // namespace tolvik
