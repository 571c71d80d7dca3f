// `menu --locked` run as a second user checks every folder from / down to
// the menu folder, as the folder is held: a folder on the way that the user,
// or anyone but root and the menu folder's owner, could rename would let
// the user put a menu of their own in its place.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "real_run.h"
#include "support/fake_shell.h"

namespace tolvik {
namespace {

constexpr const char* AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
constexpr unsigned Nobody = 65534;
constexpr unsigned Admin = 4242;

class LockedPath : public RealRun {
 protected:
  LockedPath() { AddShell(); }

  // A folder below the scratch folder with its owner and mode.
  std::string Folder(const std::string& name, unsigned owner, mode_t mode) {
    const std::string path = folder.MakeDir(name);
    EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
  }

  // A sound menu folder of `owner`'s at `name`.
  std::string Menus(const std::string& name, unsigned owner) {
    const std::string path = Folder(name, owner, 0755);
    const std::string top = folder.Write(name + "/MAIN.MNU", std::string(512, '\0'));
    EXPECT_EQ(chown(top.c_str(), owner, owner), 0);
    return path;
  }
};

TEST_F(LockedPath, EveryFolderAboveTheMenusBelongsToRootOrTheirOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own folders as other users and run menu as nobody";
  OpenToOthers();
  const std::string top = folder.Path();
  struct Case {
    const char* what;
    std::function<std::string()> make;  // the folder for -C
    std::string says;                   // the refusal; "" when it starts
    std::string held;                   // where the shell then starts
  };
  const Case cases[] = {
      {"root's menus in the user's own folder",
       [&] {
         Folder("ann", Nobody, 0755);
         return Menus("ann/menus", 0);
       },
       top + "/ann belongs to neither root nor the owner of " + top + "/ann/menus", ""},
      {"root's menus below a folder its group may write",
       [&] {
         Folder("shared", 0, 0775);
         return Menus("shared/menus", 0);
       },
       top + "/shared can be written by its group or by others", ""},
      {"root's menus below a sticky folder anybody may write",
       [&] {
         Folder("sticky", 0, 01777);
         return Menus("sticky/menus", 0);
       },
       "", top + "/sticky/menus"},
      {"an administrator's menus in the administrator's home",
       [&] {
         Folder("admin", Admin, 0755);
         return Menus("admin/menus", Admin);
       },
       "", top + "/admin/menus"},
      {"root's submenu linked into the user's folder",
       [&] {
         Folder("ann", Nobody, 0755);
         folder.Write("ann/games.mnu", std::string(512, '\0'));
         const std::string menus = Menus("roots", 0);
         EXPECT_EQ(symlink((top + "/ann/games.mnu").c_str(), (menus + "/GAMES.MNU").c_str()), 0);
         return menus;
       },
       top + "/roots/GAMES.MNU leads to " + top + "/ann: " + top + "/ann belongs to neither root nor the owner of " +
           top + "/roots",
       ""},
      {"root's menus through a link the user owns",
       [&] {
         Folder("ann", Nobody, 0755);
         Menus("roots", 0);
         const std::string link = top + "/ann/link";
         EXPECT_EQ(symlink((top + "/roots").c_str(), link.c_str()), 0);
         EXPECT_EQ(lchown(link.c_str(), Nobody, Nobody), 0);
         return link;
       },
       "", top + "/roots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* made : {"ann", "shared", "sticky", "admin", "roots"}) fs::remove_all(top + "/" + made);
    fs::remove_all(top + "/plan");
    Folder("plan", 0, 0777);
    Plan(1, 0, testing::LeavingFormScript());
    const std::string dir = c.make();
    EXPECT_EQ(Run("--locked -C '" + dir + "'", "", AsNobody), c.says.empty() ? 0 : 2) << Err();
    EXPECT_EQ(Err(), c.says.empty() ? "" : "menu: --locked: " + c.says + "\n");
    EXPECT_EQ(folder.Read("plan/starts"), c.held.empty() ? "" : c.held + "\n");
  }
}

}  // namespace
}  // namespace tolvik
