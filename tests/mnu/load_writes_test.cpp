// What `mnu load` writes through: another user's symbolic link is refused
// by name before anything is written, for root and for a plain user alike,
// while the writer's own link is followed; and a full disk on a file that
// is rewritten in place (a second hard link) leaves it as it was.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "mnu/mnu_fixture.h"
#include "support/fault_injection.h"
#include "support/second_user.h"

namespace tolvik::mnu::test {
namespace {

namespace fs = std::filesystem;
using tolvik::testing::Attacker;
using tolvik::testing::FileCall;
using tolvik::testing::FileFaults;
using tolvik::testing::Quoted;
using tolvik::testing::RunAs;
using tolvik::testing::SharedFolder;
using tolvik::testing::Victim;

const std::string Dump = "[[menu]]\nfile = 'MAIN.MNU'\n\n[[menu.entry]]\ndescription = 'New'\ncommand = 'LS'\n";
const std::string Precious = "root's own settings\n";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return in ? all.str() : "(missing)";
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(LoadThroughLinks, RootRefusesAnotherUsersLinkByNameAndWritesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a link as another user";
  SharedFolder folder;
  ASSERT_EQ(mkdir(folder.File("etc").c_str(), 0755), 0);
  Put(folder.File("etc/target.conf"), Precious);
  ASSERT_EQ(RunAs(Attacker, "ln -s " + Quoted(folder.File("etc/target.conf")) + " " + Quoted(folder.File("main.mnu"))),
            0);
  const Outcome load = Load(Dump, folder.Path());
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err,
            "menus.toml:1: MAIN.MNU is a symbolic link that a write does not follow (it belongs to user 65533, and "
            "only links of this user or of root are followed) in " +
                folder.Path() + "\nmnu: nothing written\n");
  EXPECT_EQ(Slurp(folder.File("etc/target.conf")), Precious);
}

// A plain user's own load, in a folder beside an attacker: their link is
// followed, the attacker's is refused.
TEST(LoadThroughLinks, AUsersOwnLinkIsFollowedAndAnotherUsersIsNot) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run mnu as two other users";
  SharedFolder folder;
  fs::copy_file(MNU_PROGRAM, folder.File("mnu"));
  Put(folder.File("menus.toml"), Dump);
  ASSERT_EQ(chmod(folder.File("menus.toml").c_str(), 0644), 0);
  const std::string load = Quoted(folder.File("mnu")) + " load " + Quoted(folder.File("menus.toml")) + " " +
                           Quoted(folder.File("menus")) + " 2>" + Quoted(folder.File("err"));
  ASSERT_EQ(RunAs(Victim, "mkdir -m 777 menus/ mine/ && : > mine/menu.bin && ln -s ../mine/menu.bin menus/MAIN.MNU"),
            0);
  EXPECT_EQ(RunAs(Victim, load), 0) << Slurp(folder.File("err"));
  EXPECT_EQ(Slurp(folder.File("mine/menu.bin")).size(), 512u) << "the user's own link is followed";

  ASSERT_EQ(RunAs(Attacker, "rm -f menus/MAIN.MNU && ln -s ../mine/menu.bin menus/MAIN.MNU"), 0);
  Put(folder.File("mine/menu.bin"), "kept");
  EXPECT_EQ(RunAs(Victim, load), 1);
  EXPECT_NE(Slurp(folder.File("err")).find("belongs to user 65533"), std::string::npos) << Slurp(folder.File("err"));
  EXPECT_EQ(Slurp(folder.File("mine/menu.bin")), "kept");
}

// MAIN.MNU with a second link, one record long, loaded with three records.
class InPlaceLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteMenu(folder, "MAIN.MNU", {CommandEntry("Old", 'C', "\\", "LS")});
    old = folder.Read("MAIN.MNU");
    ASSERT_EQ(link(folder.File("MAIN.MNU").c_str(), folder.File("COPY.MNU").c_str()), 0);
  }
  Outcome LoadThree() {
    return Load(Dump +
                    "\n[[menu.entry]]\ndescription = 'Two'\ncommand = 'LS'\n"
                    "\n[[menu.entry]]\ndescription = 'Three'\ncommand = 'LS'\n",
                folder.Path());
  }
  TempFolder folder;
  std::string old;
};

TEST_F(InPlaceLoad, AFullDiskFailsBeforeTheFirstByteChanges) {
  for (const int reserve : {0, EOPNOTSUPP}) {
    SCOPED_TRACE(reserve == 0 ? "the file system reserves" : "the file system cannot reserve");
    Outcome load;
    {
      FileFaults faults;
      faults.LimitWrites(100);
      if (reserve != 0) faults.FailAt(FileCall::Reserve, 1, reserve);
      load = LoadThree();
    }
    EXPECT_EQ(load.status, 1);
    EXPECT_EQ(load.err, "mnu: cannot write MAIN.MNU: the disk is full (Runtime error 101)\nmnu: nothing written\n");
    EXPECT_EQ(folder.Read("MAIN.MNU"), old);
    EXPECT_EQ(folder.Read("COPY.MNU"), old);
  }
}

TEST_F(InPlaceLoad, AFailureAfterTheFirstByteIsReportedAsAPartWrite) {
  Outcome load;
  {
    FileFaults faults;
    faults.FailAt(FileCall::Sync, 1, EIO);
    load = LoadThree();
  }
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err,
            "mnu: cannot write MAIN.MNU: the disk is full (Runtime error 101)\nmnu: MAIN.MNU is left partly written\n");
  EXPECT_EQ(folder.Read("COPY.MNU").size(), 3 * 512u) << "the bytes went in before the sync failed";
}

}  // namespace
}  // namespace tolvik::mnu::test
