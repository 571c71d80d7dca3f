// The built `menu --locked` picks its menu folder by the [[menu]] tables of
// its configuration, for real users and groups that the test makes (as
// root) and runs menu as (with setpriv): a supplementary group, a primary
// group, a user of its own, the default, and no match at all.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "real_run.h"

namespace tolvik {
namespace {

// useradd and groupadd may find the account files locked by a parallel
// caller for a moment: they are tried again.
bool Account(const std::string& command) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

class MenuByGroupRun : public RealRun {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make users and groups";
    if (std::system("command -v useradd >/dev/null && command -v setpriv >/dev/null") != 0)
      GTEST_SKIP() << "useradd or setpriv is missing";
    AddShell();
    tag = "tlk" + std::to_string(getpid() % 100000);
    for (const char* group : {"staff", "audit"}) {
      ASSERT_TRUE(Account("groupadd " + Name(group))) << group;
      groups.push_back(Name(group));
    }
    // ann is in staff besides her own group; bob's primary group is audit;
    // eve is in neither.
    for (const std::string& add :
         {"-G " + Name("staff") + " " + Name("ann"), "-g " + Name("audit") + " " + Name("bob"), Name("eve")}) {
      ASSERT_TRUE(Account("useradd -M -N -s /usr/sbin/nologin " + add)) << add;
      users.push_back(add.substr(add.rfind(' ') + 1));
    }
    // Everything the users run or read is root's, and theirs to enter.
    for (const char* menus : {"staff", "audit", "eve", "everyone"}) {
      folder.Write(std::string("menus/") + menus + "/MAIN.MNU", std::string(512, '\0'));
      ASSERT_EQ(chmod(folder.File(std::string("menus/") + menus + "/MAIN.MNU").c_str(), 0644), 0);
      ASSERT_EQ(chmod(folder.File(std::string("menus/") + menus).c_str(), 0755), 0);
    }
    for (const std::string& path :
         {folder.Path(), folder.File("menus"), folder.File("bin"), home, menu, folder.File("bin/tolvik")})
      ASSERT_EQ(chmod(path.c_str(), 0755), 0) << path;
    ASSERT_EQ(chmod(folder.File("plan").c_str(), 0777), 0);
    Plan(1, 0);
  }
  void TearDown() override {
    for (const std::string& user : users) Account("userdel " + user);
    for (const std::string& group : groups) Account("groupdel " + group);
  }

  std::string Name(const std::string& who) const { return tag + who; }
  unsigned Uid(const std::string& who) const {
    const passwd* entry = getpwnam(Name(who).c_str());
    return entry ? entry->pw_uid : 0;
  }

  // The folder that menu started the shell in, running as `user`.
  std::string StartedIn(const std::string& user, const std::string& config, int* code = nullptr) {
    fs::remove(folder.File("plan/count"));
    fs::remove(folder.File("plan/starts"));
    const int status = Run("--locked --log-file '" + folder.File("plan/audit.log") + "' --config '" + config + "'", "",
                           "setpriv --reuid=" + Name(user) + " --regid=$(id -g " + Name(user) + ") --init-groups");
    if (code != nullptr) *code = status;
    std::string starts = folder.Read("plan/starts");
    if (!starts.empty()) starts.pop_back();
    return starts;
  }

  std::string Config(const std::string& text) {
    const std::string path = folder.Write("locked.toml", text);
    chmod(path.c_str(), 0644);
    return path;
  }

  std::string tag;
  std::vector<std::string> users;
  std::vector<std::string> groups;
};

TEST_F(MenuByGroupRun, TheFirstTableOfTheUsersGroupsElseTheDefault) {
  const std::string config =
      Config("[[menu]]\ngroup = \"" + Name("staff") + "\"\nfolder = \"" + folder.File("menus/staff") +
             "\"\n\n[[menu]]\ngroup = \"" + Name("audit") + "\"\nfolder = \"" + folder.File("menus/audit") +
             "\"\n\n[[menu]]\nuser = \"" + Name("eve") + "\"\nfolder = \"" + folder.File("menus/eve") +
             "\"\n\n[[menu]]\ngroup = \"*\"\nfolder = \"" + folder.File("menus/everyone") + "\"\n");
  EXPECT_EQ(StartedIn("ann", config), folder.File("menus/staff")) << "a supplementary group: " << Err();
  EXPECT_EQ(StartedIn("bob", config), folder.File("menus/audit")) << "the primary group: " << Err();
  EXPECT_EQ(StartedIn("eve", config), folder.File("menus/eve")) << "a table of the user's own: " << Err();

  // Without eve's table she gets the default; without a default, nothing.
  const std::string noEve =
      Config("[[menu]]\ngroup = \"" + Name("staff") + "\"\nfolder = \"" + folder.File("menus/staff") +
             "\"\n\n[[menu]]\ngroup = \"*\"\nfolder = \"" + folder.File("menus/everyone") + "\"\n");
  EXPECT_EQ(StartedIn("eve", noEve), folder.File("menus/everyone")) << Err();
  const std::string staffOnly =
      Config("[[menu]]\ngroup = \"" + Name("staff") + "\"\nfolder = \"" + folder.File("menus/staff") + "\"\n");
  int code = 0;
  EXPECT_EQ(StartedIn("eve", staffOnly, &code), "");
  EXPECT_EQ(code, 2);
  EXPECT_EQ(Err(), "menu: --locked: " + staffOnly + ": no [[menu]] for user " + Name("eve") +
                       " or a group of theirs, and none for group \"*\"\n");
}

// The folder a table selects gets the whole check of a locked start.
TEST_F(MenuByGroupRun, TheSelectedFolderIsCheckedAsAnyLockedFolder) {
  const std::string config = Config("[[menu]]\ngroup = \"*\"\nfolder = \"" + folder.File("menus/everyone") + "\"\n");
  ASSERT_EQ(chmod(folder.File("menus/everyone").c_str(), 0777), 0);
  int code = 0;
  EXPECT_EQ(StartedIn("eve", config, &code), "");
  EXPECT_EQ(code, 2);
  EXPECT_EQ(Err(), "menu: --locked: " + folder.File("menus/everyone") + " can be written by its group or by others\n");
  ASSERT_EQ(chmod(folder.File("menus/everyone").c_str(), 0755), 0);
  ASSERT_EQ(chown(folder.File("menus/everyone/MAIN.MNU").c_str(), Uid("eve"), 0), 0);
  EXPECT_EQ(StartedIn("eve", config, &code), "");
  EXPECT_EQ(code, 2) << "a menu of the user's own";
}

}  // namespace
}  // namespace tolvik
