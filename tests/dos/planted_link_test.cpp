// Symbolic links that another user planted in a folder they may write: a
// write as root (a menu save, a new menu file, the launch script) refuses
// them with 5 and leaves the file they point to alone, wherever on the way
// the link stands; links of root and of the user who writes still work.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dos/dos_files.h"
#include "dos/file_save.h"
#include "support/second_user.h"

namespace tolvik::dos {
namespace {

using testing::Attacker;
using testing::Quoted;
using testing::RunAs;
using testing::SharedFolder;

const std::string Precious = "root's own settings\n";
// One record of 512 bytes, the size that SaveAs passes along with it.
const std::string Record(512, 'm');

// Reads with plain system calls and not with the code under test. The text "(missing)" stands for
// a file that cannot be opened, which keeps it apart from one that exists and is empty.
std::string ReadFile(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "(missing)";
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// A shared folder with root's folder etc/ in it, which nobody else may write.
struct Scene {
  // The folder member is ready before this body runs, although it is declared last. ADD_FAILURE is
  // used because the ASSERT macros return a value from the function, which a constructor does not
  // allow.
  Scene() {
    if (mkdir(folder.File("etc").c_str(), 0755) != 0) ADD_FAILURE() << "cannot make etc/";
    WriteAsRoot("etc/target.conf", Precious);
  }
  void WriteAsRoot(const std::string& name, const std::string& bytes) {
    const int fd = open(folder.File(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
  }
  // The attacker's own link, made by the attacker.
  void Plant(const std::string& target, const std::string& link) {
    ASSERT_EQ(RunAs(Attacker, "ln -s " + Quoted(target) + " " + Quoted(folder.File(link))), 0);
    // lstat looks at the link itself where stat would follow it. The owner is checked because the
    // expected refusal depends on it: a link owned by root would be followed.
    struct stat st {};
    ASSERT_EQ(lstat(folder.File(link).c_str(), &st), 0);
    ASSERT_EQ(st.st_uid, Attacker);
  }
  std::string Target() const { return folder.File("etc/target.conf"); }

  SharedFolder folder;
};

class PlantedLink : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to plant links as another user";
  }
};

std::uint16_t SaveAs(const char* name) { return SaveWholeFile(name, Record, 512); }

// Close is called only after a successful Rewrite, because on a file that is not open it gives an
// error of its own; the caller gets Rewrite's result.
std::uint16_t NewMenuFile(const char* name) {
  RecordFile file;
  file.Assign(name);
  const std::uint16_t result = file.Rewrite(512);
  if (result == Ok) file.Close();
  return result;
}

std::uint16_t LaunchScript(const char* name) {
  TextFile file;
  file.Assign(name);
  const std::uint16_t result = file.Rewrite();
  if (result == Ok) {
    file.WriteLn("CD \\");
    file.Close();
  }
  return result;
}

TEST_F(PlantedLink, AnotherUsersLinkIsNeverFollowedByAWrite) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> plant;
    std::function<std::uint16_t()> write;
  };
  const std::vector<Case> cases = {
      {"a menu save", [](Scene& s) { s.Plant(s.Target(), "MAIN.MNU"); }, [] { return SaveAs("MAIN.MNU"); }},
      {"a menu save in place",
       [](Scene& s) {
         // A second hard link gives the target two names, and replacing the file under one of them
         // would leave the other with the old bytes. A write in place would reach both, so the
         // refusal has to come before anything is written.
         ASSERT_EQ(link(s.Target().c_str(), s.folder.File("etc/second").c_str()), 0);
         s.Plant(s.Target(), "MAIN.MNU");
       },
       [] { return SaveAs("MAIN.MNU"); }},
      {"a new menu file", [](Scene& s) { s.Plant(s.Target(), "NEW.MNU"); }, [] { return NewMenuFile("NEW.MNU"); }},
      {"the launch script", [](Scene& s) { s.Plant(s.Target(), "()TEMP.BAT"); },
       [] { return LaunchScript("()TEMP.BAT"); }},
      {"a save to a link to no file yet", [](Scene& s) { s.Plant(s.folder.File("etc/made.conf"), "NEW.MNU"); },
       [] { return SaveAs("NEW.MNU"); }},
      {"a new file by a link to no file yet", [](Scene& s) { s.Plant(s.folder.File("etc/made.conf"), "NEW.MNU"); },
       [] { return NewMenuFile("NEW.MNU"); }},
      {"a folder on the way", [](Scene& s) { s.Plant(s.folder.File("etc"), "SUB"); },
       [] { return SaveAs("SUB\\TARGET.CONF"); }},
      {"a link to root's link",
       [](Scene& s) {
         // The first link is planted and the second belongs to root, so looking only at the last
         // link before the file would let this write through.
         ASSERT_EQ(symlink(s.Target().c_str(), s.folder.File("ROOTS").c_str()), 0);
         s.Plant("ROOTS", "MAIN.MNU");
       },
       [] { return SaveAs("MAIN.MNU"); }},
      {"root's link to the planted one",
       [](Scene& s) {
         // The reverse order: MAIN.MNU is root's own, and only the next step, THEIRS, is planted.
         // Looking at the named link alone would not be enough.
         s.Plant(s.Target(), "THEIRS");
         ASSERT_EQ(symlink("THEIRS", s.folder.File("MAIN.MNU").c_str()), 0);
       },
       [] { return SaveAs("MAIN.MNU"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case lets the cases reuse names such as MAIN.MNU and keeps one
    // case's links out of the next.
    Scene scene;
    c.plant(scene);
    EXPECT_EQ(c.write(), AccessDenied);
    EXPECT_EQ(ReadFile(scene.Target()), Precious);
    // This matters for the links to no file yet, where a write that followed the link would create
    // etc/made.conf.
    EXPECT_EQ(ReadFile(scene.folder.File("etc/made.conf")), "(missing)");
  }
}

TEST_F(PlantedLink, LinksOfRootAreFollowed) {
  Scene scene;
  ASSERT_EQ(symlink("etc/target.conf", scene.folder.File("MAIN.MNU").c_str()), 0);
  EXPECT_EQ(SaveAs("MAIN.MNU"), Ok);
  EXPECT_EQ(ReadFile(scene.Target()), Record);
  struct stat st {};
  ASSERT_EQ(lstat(scene.folder.File("MAIN.MNU").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  // The target does not exist yet, so Rewrite has to create it through the link; an empty text and
  // not "(missing)" shows that it did.
  ASSERT_EQ(symlink("etc/made.conf", scene.folder.File("NEW.MNU").c_str()), 0);
  EXPECT_EQ(NewMenuFile("NEW.MNU"), Ok);
  EXPECT_EQ(ReadFile(scene.folder.File("etc/made.conf")), "");
}

}  // namespace
}  // namespace tolvik::dos
