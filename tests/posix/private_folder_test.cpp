// The loop's private folder and the folders held by their descriptors, on
// the real file system.

#include "posix/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "posix/folder_levels.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

namespace fs = std::filesystem;

// Sets a variable for the life of the object, and puts the old value back.
class Setting {
 public:
  // A null value unsets the variable. The old value is copied into a string first, because the
  // pointer from getenv may not survive the setenv or unsetenv that follows.
  Setting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // An empty old_ means the variable was not there before, so it is unset again rather than left
  // as an empty string.
  ~Setting() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;

 private:
  // Kept as a pointer, not a copy: the name has to outlive the object, as the string literals
  // below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrivateFolder, IsMadeInTheFirstBaseThatNoOneElseCanRename) {
  testing::ScratchDir dir;
  const std::string own = dir.MakeDir("own");
  // chmod sets these bits exactly, whereas a mode given when a folder is made is cut down by the
  // umask.
  ASSERT_EQ(chmod(own.c_str(), 0700), 0);
  const std::string open = dir.MakeDir("open");
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  const std::string shared = dir.MakeDir("shared");
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  const std::string sticky = dir.MakeDir("sticky");
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
  ASSERT_EQ(symlink(own.c_str(), dir.File("link").c_str()), 0);
  struct Case {
    std::string xdg;  // empty: unset
    std::string tmp;
    std::string base;  // where the folder goes
  };
  // XDG_RUNTIME_DIR comes first, then TMPDIR, then /tmp. The 0777 folder without the sticky bit is
  // passed over for /tmp, while the same bits with it (01777) will do. A relative path and a
  // missing folder are passed over too, and a link counts as the folder it leads to, so the path
  // begins with own and not with link.
  for (const Case& c : {Case{own, "", own}, Case{open, own, own} /* 0755: not 0700 */, Case{"", shared, "/tmp"},
                        Case{"", sticky, sticky}, Case{"relative", "", "/tmp"}, Case{dir.File("link"), "", own},
                        Case{dir.File("none"), "", "/tmp"}}) {
    SCOPED_TRACE(c.xdg + " " + c.tmp);
    // Both settings last until the end of the loop body, so the next case starts from the
    // environment the test was run with.
    const Setting xdg("XDG_RUNTIME_DIR", c.xdg.empty() ? nullptr : c.xdg.c_str());
    const Setting tmp("TMPDIR", c.tmp.empty() ? nullptr : c.tmp.c_str());
    std::string error;
    const std::unique_ptr<PrivateFolder> folder = PrivateFolder::Make("menu", error);
    ASSERT_TRUE(folder) << error;
    // rfind with position 0 can match at the start alone, so this asks whether the path begins
    // with the base.
    EXPECT_EQ(folder->Path().rfind(c.base + "/menu-", 0), 0u) << folder->Path() << " " << error;
    struct stat st {};
    ASSERT_EQ(stat(folder->Path().c_str(), &st), 0);
    // The mask keeps the setuid, setgid and sticky bits as well, so none of them may be set
    // either.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(folder->Remove(), "");
    EXPECT_FALSE(fs::exists(folder->Path()));
  }
}

// What the programs left goes, through the descriptor: folders within too,
// and a link is removed, never followed.
TEST(PrivateFolder, RemovesWhatIsWithinAndFollowsNoLink) {
  testing::ScratchDir dir;
  // This lies outside the private folder, and both links made below lead to it.
  const std::string kept = dir.Write("kept/file", "x");
  std::string error;
  const std::unique_ptr<PrivateFolder> folder = PrivateFolder::Make("menu", error);
  ASSERT_TRUE(folder) << error;
  const std::string path = folder->Path();
  fs::create_directories(path + "/a/b");
  std::FILE* file = std::fopen((path + "/a/b/c").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  fs::create_directory_symlink(dir.File("kept"), path + "/link");
  fs::create_symlink(kept, path + "/a/file-link");
  EXPECT_EQ(folder->Remove(), "");
  EXPECT_FALSE(fs::exists(path));
  // Had the removal gone through either link, this file would be gone.
  EXPECT_EQ(dir.Read("kept/file"), "x");
}

TEST(OpenByLevels, ResolvesLinksFirstAndListsEveryFolderFromTheRoot) {
  testing::ScratchDir dir;
  const std::string real = dir.MakeDir("a/b");
  ASSERT_EQ(symlink(real.c_str(), dir.File("link").c_str()), 0);
  std::vector<FolderLevel> levels;
  std::string error;
  const HeldFolder held = OpenByLevels(dir.File("link"), levels, error);
  ASSERT_TRUE(held.IsOpen()) << error;
  // The root, a and b at the least. The check also keeps the index size() - 2 below in range.
  ASSERT_GE(levels.size(), 3u);
  EXPECT_EQ(levels.front().path, "/");
  EXPECT_EQ(levels.back().path, real);
  EXPECT_EQ(levels[levels.size() - 2].path, dir.File("a"));
  struct stat st {
  }, at{};
  // The descriptor and the path are compared by inode number, which shows that the folder held is
  // the real one behind the link.
  ASSERT_EQ(fstat(held.Fd(), &st), 0);
  ASSERT_EQ(stat(real.c_str(), &at), 0);
  EXPECT_EQ(st.st_ino, at.st_ino);

  EXPECT_FALSE(OpenByLevels(dir.File("none"), levels, error).IsOpen());
  EXPECT_EQ(error, dir.File("none") + ": No such file or directory");
  EXPECT_FALSE(OpenByLevels("relative", levels, error).IsOpen());
}

TEST(UntrustedLevel, EachFolderTheOwnersOrRootsAndSharedOnlyWhenSticky) {
  struct Case {
    std::vector<FolderLevel> levels;
    bool lastShared;
    const char* says;
  };
  const FolderLevel root{"/", 0, 0755};
  // Owner 7 is the one asked about, so a folder of owner 8 is refused, while those of 0 and 7
  // pass. A sticky 01777 folder passes with another level below it, but as the last level it
  // passes only with lastShared set. Without the sticky bit, lastShared does not help.
  for (const Case& c : {
           Case{{root, {"/srv", 0, 0755}, {"/srv/m", 7, 0755}}, false, ""},
           Case{{root, {"/srv", 7, 0755}, {"/srv/m", 7, 0755}}, false, ""},
           Case{{root, {"/srv", 8, 0755}, {"/srv/m", 7, 0755}}, false, "/srv belongs to neither root nor owner 7"},
           Case{{root, {"/srv", 0, 0775}, {"/srv/m", 7, 0755}}, false, "/srv can be written by its group or by others"},
           Case{{root, {"/tmp", 0, 01777}, {"/tmp/m", 7, 0755}}, false, ""},
           Case{{root, {"/tmp", 0, 01777}}, false, "/tmp can be written by its group or by others"},
           Case{{root, {"/tmp", 0, 01777}}, true, ""},
           Case{{root, {"/tmp", 0, 0777}}, true, "/tmp can be written by its group or by others"},
           Case{{{"/", 0, 0757}}, false, "/ can be written by its group or by others"},
       }) {
    SCOPED_TRACE(c.levels.back().path + (c.lastShared ? " shared" : ""));
    // No value means that every level passed, and is compared as the empty string.
    EXPECT_EQ(UntrustedLevel(c.levels, 7, "owner 7", c.lastShared).value_or(""), c.says);
  }
}

}  // namespace
}  // namespace tolvik
