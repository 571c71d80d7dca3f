// A save keeps what the menu file is: its links, its owner, group and mode,
// and the user's own files beside it. Cases about permissions save as the
// user nobody, in a child process, since the tests run as root.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "dos/file_save.h"
#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "support/fault_injection.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
// Owner and group ids that are neither root's nor Nobody's. They need no account, as chown takes
// bare numbers.
constexpr uid_t Foreign = 1234;
constexpr gid_t ForeignGroup = 2345;

const std::string Chess = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE"));
const std::string Tools = RecordBytes(SubmenuRecord("Tools", "TOOLS.MNU"));
// Two records, 1024 bytes, against 512 in New. It must stay below Chess and Tools, since constants
// in one file are initialized from top to bottom.
const std::string Old = Chess + Tools;
const std::string New = Tools;  // shorter: a rewrite in place must cut the file

// A failed call marks the test as failed but does not stop it; the caller then gets a zeroed
// struct.
struct stat Status(const std::string& path, bool follow = true) {
  struct stat st {};
  EXPECT_EQ(follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Lists subfolders and dot files too, so a stray temporary file cannot hide. The set makes the
// order of the directory listing irrelevant.
std::set<std::string> NamesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Loads MAIN.MNU, drops its first entry and saves, as `user`; the exit code
// of the save (0, or the run-time error's number).
int SaveAs(uid_t user) {
  MenuState menus;  // a fresh start's
  CurrentMenu& menu = menus.Menu;
  // Done by the calling process before any change of user, so only the save runs with the rights
  // of `user`.
  EXPECT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  // Moves Tools to the first place, which makes the saved bytes exactly New.
  menu.EntryTable[1] = menu.EntryTable[2];
  menu.EntryCount = 1;
  if (user == 0) {
    const auto halt = RunUntilHalt([&] { SaveMenu(menus); });
    return halt ? halt->ExitCode : 0;
  }
  // Giving up root cannot be undone, so a child does it and the test process keeps its rights for
  // the checks and the cleanup.
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first: after setuid the process would no longer be allowed to change it. 99
    // marks a failed switch, so it cannot pass for a successful save.
    if (setgid(user) != 0 || setuid(user) != 0) _exit(99);
    const auto halt = RunUntilHalt([&] { SaveMenu(menus); });
    // _exit skips destructors and exit handlers, so the child does not clean up what still belongs
    // to the parent or print buffered output twice.
    _exit(halt ? halt->ExitCode : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives 128 plus its number, 137 for signal 9, and so never 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct SaveCase {
  // Also becomes the test's name, so it must be unique and hold letters and digits only.
  const char* title;
  uid_t user;
  std::function<void(const ScratchDir&)> prepare;
  // Where the new bytes must be read, and what that file must still be.
  std::string file;
  nlink_t links;
  mode_t mode;
  uid_t owner;
  gid_t group;
  std::set<std::string> names;  // the folder afterwards
  friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.title; }
};

class MenuSave : public ::testing::TestWithParam<SaveCase> {
 protected:
  // One case takes the write right off the folder. It is given back here, before dir is destroyed,
  // so that the files can be removed without root's rights too.
  void TearDown() override { fs::permissions(dir.Path(), fs::perms::owner_all); }
  ScratchDir dir;
};

TEST_P(MenuSave, KeepsWhatTheFileIs) {
  const SaveCase& c = GetParam();
  c.prepare(dir);
  ASSERT_EQ(SaveAs(c.user), 0);
  // Read through c.file, not always MAIN.MNU: in the link cases this is the other end of the link,
  // which would still hold the old bytes if the save had put a new file in the link's place.
  EXPECT_EQ(dir.Read(c.file), New);
  const struct stat st = Status(dir.File(c.file));
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_nlink, c.links);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(st.st_uid, c.owner);
  EXPECT_EQ(st.st_gid, c.group);
  EXPECT_EQ(NamesIn(dir.Path()), c.names);
}

void Plain(const ScratchDir& dir, mode_t mode) {
  dir.Write("MAIN.MNU", Old);
  // Set after the write, so the mode is exact whatever the umask.
  ASSERT_EQ(chmod(dir.File("MAIN.MNU").c_str(), mode), 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, MenuSave,
                         ::testing::Values(SaveCase{"PlainFileKeepsItsMode",
                                                    0,
                                                    [](const ScratchDir& d) { Plain(d, 0604); },
                                                    "MAIN.MNU",
                                                    1,
                                                    0604,
                                                    0,
                                                    0,
                                                    {"MAIN.MNU"}},
                                           SaveCase{"SymbolicLinkStaysALink",
                                                    0,
                                                    [](const ScratchDir& d) {
                                                      d.Write("REAL/DATA.MNU", Old);
                                                      // The target is relative and is resolved from the
                                                      // link's own folder.
                                                      fs::create_symlink("REAL/DATA.MNU", d.File("MAIN.MNU"));
                                                    },
                                                    "REAL/DATA.MNU",
                                                    1,
                                                    0644,
                                                    0,
                                                    0,
                                                    {"MAIN.MNU", "REAL"}},
                                           SaveCase{"SecondHardLinkSeesTheNewBytes",
                                                    0,
                                                    [](const ScratchDir& d) {
                                                      Plain(d, 0644);
                                                      // Both names share one file. Renaming a new file
                                                      // over MAIN.MNU would leave COPY.MNU with the old
                                                      // bytes and a link count of 1, so the save has to
                                                      // write into the existing file.
                                                      fs::create_hard_link(d.File("MAIN.MNU"), d.File("COPY.MNU"));
                                                    },
                                                    "COPY.MNU",
                                                    2,
                                                    0644,
                                                    0,
                                                    0,
                                                    {"COPY.MNU", "MAIN.MNU"}},
                                           SaveCase{"ForeignOwnerSavedByRoot",
                                                    0,
                                                    [](const ScratchDir& d) {
                                                      Plain(d, 0640);
                                                      // Root may give files away, so here the save is able
                                                      // to restore the owner and group whichever way it
                                                      // writes.
                                                      ASSERT_EQ(
                                                          chown(d.File("MAIN.MNU").c_str(), Foreign, ForeignGroup), 0);
                                                    },
                                                    "MAIN.MNU",
                                                    1,
                                                    0640,
                                                    Foreign,
                                                    ForeignGroup,
                                                    {"MAIN.MNU"}},
                                           SaveCase{"WritableFileInAFolderThatIsNot",
                                                    Nobody,
                                                    [](const ScratchDir& d) {
                                                      Plain(d, 0666);
                                                      // Nobody may write the file but cannot create one
                                                      // beside it, so the only way left is to rewrite it
                                                      // in place, from 1024 bytes down to 512.
                                                      ASSERT_EQ(chmod(d.Path().c_str(), 0555), 0);
                                                    },
                                                    "MAIN.MNU",
                                                    1,
                                                    0666,
                                                    0,
                                                    0,
                                                    {"MAIN.MNU"}},
                                           SaveCase{"OwnerThatCannotBeGivenBack",
                                                    Nobody,
                                                    [](const ScratchDir& d) {
                                                      Plain(d, 0666);
                                                      // Here a new file could be made, but it would belong
                                                      // to Nobody, who may not give it to root. Keeping
                                                      // owner 0 therefore means writing into the old file.
                                                      ASSERT_EQ(chmod(d.Path().c_str(), 0777), 0);
                                                    },
                                                    "MAIN.MNU",
                                                    1,
                                                    0666,
                                                    0,
                                                    0,
                                                    {"MAIN.MNU"}}),
                         [](const ::testing::TestParamInfo<SaveCase>& param) { return param.param.title; });

// A plain test on a parameterized fixture: it has no parameter, so it must not call GetParam.
TEST_F(MenuSave, UserFileUnderTheOldTemporaryNameIsLeftAlone) {
  Plain(dir, 0644);
  dir.Write("()MENU.$$$", "mine");
  ASSERT_EQ(SaveAs(0), 0);
  EXPECT_EQ(dir.Read("()MENU.$$$"), "mine");
  EXPECT_EQ(dir.Read("MAIN.MNU"), New);
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"()MENU.$$$", "MAIN.MNU"}));
}

// A save killed before its rename leaves its new file; the next save of that
// menu removes it, and nothing that it cannot prove its own.
TEST_F(MenuSave, LeftoversOfAKilledSaveGoAtTheNextSave) {
  Plain(dir, 0644);
  MenuState menus;
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  const pid_t pid = fork();
  if (pid == 0) {
    // Set up in the child only, so the parent's later saves run without the fault. The kill comes
    // at the first rename, when the new file is written but not yet in place.
    FileFaults faults;
    faults.CrashAt(FileCall::Rename, 1);
    SaveMenu(menus);
    // Reached only if the save made no rename; the parent's check for a signal then stops the
    // test.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> left = NamesIn(dir.Path());
  left.erase("MAIN.MNU");
  ASSERT_EQ(left.size(), 1u) << "the killed save's new file";
  const std::string leftover = *left.begin();
  EXPECT_TRUE(dos::IsSaveNameOf(leftover, "MAIN.MNU")) << leftover;
  EXPECT_EQ(dir.Read("MAIN.MNU"), Old);

  // Files that are not provably a killed save's of this menu.
  const std::string prefix = leftover.substr(0, leftover.size() - 6);
  // Foreig, Broken and Linked have six letters, so their names fit the pattern and each must be
  // spared for another reason: a foreign owner, 17 bytes where records take 512, and being a link.
  // Longer1 has seven letters, and the two names after it lack the prefix.
  dir.Write(prefix + "Foreig", Chess);
  ASSERT_EQ(chown(dir.File(prefix + "Foreig").c_str(), Foreign, ForeignGroup), 0);
  dir.Write(prefix + "Broken", "not whole records");
  dir.Write(prefix + "Longer1", Chess);
  dir.Write(".[OTHER.MNU]abcdef", Chess);
  dir.Write("MAIN.MNU.abcdef", Chess);
  fs::create_symlink("MAIN.MNU", dir.File(prefix + "Linked"));

  ASSERT_EQ(SaveAs(0), 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), New);
  // Only the killed save's leftover may be gone; its absence from this set is what proves the
  // cleanup.
  EXPECT_EQ(NamesIn(dir.Path()),
            (std::set<std::string>{"MAIN.MNU", prefix + "Foreig", prefix + "Broken", prefix + "Longer1",
                                   ".[OTHER.MNU]abcdef", "MAIN.MNU.abcdef", prefix + "Linked"}));
}

}  // namespace
}  // namespace tolvik
