/*
 * Puts LockedStartRefusal through a table of menu folders on a fake host and compares the whole
 * refusal text. Each FolderCase starts from the same sound folder, applies one change to the host,
 * has the host hold the folder, and then asks for the refusal. The cases cover owner and mode of
 * the menu folder, its menus, the folders above it and the targets of links, and whether MAIN.MNU
 * is usable.
 */
#include "driver/locked_start.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

constexpr const char* Dir = "/etc/tolvik";
constexpr unsigned Ann = 1000;
// Neither root nor Ann: stands for an administrator whose menus Ann may be given.
constexpr unsigned Admin = 1001;

// One change to a sound menu folder (root's, 0755, with a MAIN.MNU and a
// submenu of root's, 0644) and what `menu --locked` says of it, run as Ann.
struct FolderCase {
  const char* what;
  // Runs after the sound files are in place and before the folder is held, so it may overwrite,
  // add or remove entries.
  std::function<void(testing::FakeHost&)> change;
  const char* says;  // the whole reason; "" when it may start
  // Only the case that runs as root sets this, to 0; there the folder's owner and the user are the
  // same, and it still starts.
  unsigned user = Ann;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }
};

class LockedStart : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LockedStart, RefusesWhatTheUserCouldChange) {
  testing::FakeHost host;
  host.userId = GetParam().user;
  host.AddDirectory(Dir);
  host.AddFile("/etc/tolvik/MAIN.MNU", std::string(1024, 'm'));
  host.AddFile("/etc/tolvik/games.mnu", std::string(512, 'g'));
  // An empty file that is no menu, in every case, so a check that took it for one would show up
  // even in the sound case.
  host.AddFile("/etc/tolvik/README", "");
  GetParam().change(host);
  // Holding must succeed in the refused cases too, so that a refusal can only come from the call
  // below.
  ASSERT_EQ(host.HoldStartFolder(Dir), "");
  const std::optional<std::string> refusal = LockedStartRefusal(Dir, host);
  // No refusal compares as the empty string, which is what `says` holds for a folder that may
  // start.
  EXPECT_EQ(refusal.value_or(""), GetParam().says);
}

// Builds the facts of a readable file or folder with one 512-byte entry's size. The readable flag
// does not follow from the mode, and writable keeps its default, so a case about either sets it
// afterwards.
HostFileFacts Owned(unsigned owner, unsigned mode, bool directory = false) {
  HostFileFacts facts;
  facts.isDirectory = directory;
  facts.isRegular = !directory;
  facts.readable = true;
  facts.owner = owner;
  facts.mode = mode;
  facts.size = 512;
  return facts;
}

// Group and others' write bits are 0022: 0775 and 0646 each hit one of them. The sticky bit
// excuses a folder above the menus, as /etc with 01777 starts, but not the menu folder itself,
// which is refused with the same mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedStart,
    ::testing::Values(
        FolderCase{"sound", [](testing::FakeHost&) {}, ""},
        FolderCase{"an administrator's",
                   [](testing::FakeHost& h) {
                     h.facts[Dir] = Owned(Admin, 0755, true);
                     // The submenu stays root's, so menus of root and of an administrator may be
                     // mixed in one folder.
                     h.facts["/etc/tolvik/MAIN.MNU"] = Owned(Admin, 0644);
                   },
                   ""},
        FolderCase{"root's own, as root", [](testing::FakeHost& h) { h.facts[Dir] = Owned(0, 0755, true); }, "", 0},
        FolderCase{"the user's folder", [](testing::FakeHost& h) { h.facts[Dir] = Owned(Ann, 0755, true); },
                   "--locked: /etc/tolvik belongs to the user menu runs as; it must belong to root or an "
                   "administrator"},
        FolderCase{"the user's MAIN.MNU",
                   [](testing::FakeHost& h) { h.facts["/etc/tolvik/MAIN.MNU"] = Owned(Ann, 0444); },
                   "--locked: /etc/tolvik/MAIN.MNU belongs to the user menu runs as; it must belong to root or an "
                   "administrator"},
        FolderCase{"a folder the group may write", [](testing::FakeHost& h) { h.facts[Dir] = Owned(0, 0775, true); },
                   "--locked: /etc/tolvik can be written by its group or by others"},
        FolderCase{"a folder anybody may write, sticky",
                   [](testing::FakeHost& h) { h.facts[Dir] = Owned(0, 01777, true); },
                   "--locked: /etc/tolvik can be written by its group or by others"},
        FolderCase{"a submenu others may write",
                   [](testing::FakeHost& h) { h.facts["/etc/tolvik/games.mnu"] = Owned(0, 0646); },
                   "--locked: /etc/tolvik/games.mnu can be written by its group or by others"},
        FolderCase{"a submenu written through an ACL",
                   [](testing::FakeHost& h) {
                     HostFileFacts acl = Owned(0, 0644);
                     // 0644 shows no write bit for group or others, so only this flag can bring
                     // the refusal, and its text names the user instead.
                     acl.writable = true;
                     h.facts["/etc/tolvik/games.mnu"] = acl;
                   },
                   "--locked: /etc/tolvik/games.mnu can be written by the user menu runs as"},
        FolderCase{"other files are no menus",
                   [](testing::FakeHost& h) {
                     h.facts["/etc/tolvik/README"] = Owned(Ann, 0666);
                     h.AddDirectory("/etc/tolvik/OLD.MNU");
                     // Owner and mode would each refuse a menu, but README lacks the ending and
                     // OLD.MNU is a folder, so neither counts.
                     h.facts["/etc/tolvik/OLD.MNU"] = Owned(Ann, 0777, true);
                   },
                   ""},
        FolderCase{"no MAIN.MNU", [](testing::FakeHost& h) { h.RemoveFile("/etc/tolvik/MAIN.MNU"); },
                   "--locked: no usable MAIN.MNU in /etc/tolvik"},
        FolderCase{"a MAIN.MNU without a whole entry",
                   [](testing::FakeHost& h) { h.texts["/etc/tolvik/MAIN.MNU"] = std::string(511, 'm'); },
                   "--locked: no usable MAIN.MNU in /etc/tolvik"},
        FolderCase{"a MAIN.MNU the user cannot read",
                   [](testing::FakeHost& h) {
                     HostFileFacts secret = Owned(0, 0600);
                     // Owned sets readable whatever the mode, so 0600 alone would not make the
                     // file unreadable to Ann here.
                     secret.readable = false;
                     h.facts["/etc/tolvik/MAIN.MNU"] = secret;
                   },
                   "--locked: no usable MAIN.MNU in /etc/tolvik"},
        FolderCase{"a MAIN.MNU that is a folder",
                   [](testing::FakeHost& h) {
                     h.RemoveFile("/etc/tolvik/MAIN.MNU");
                     h.AddDirectory("/etc/tolvik/MAIN.MNU");
                   },
                   "--locked: no usable MAIN.MNU in /etc/tolvik"},
        FolderCase{"a folder above of the user's",
                   [](testing::FakeHost& h) { h.facts["/etc"] = Owned(Ann, 0755, true); },
                   "--locked: /etc belongs to neither root nor the owner of /etc/tolvik"},
        FolderCase{"a folder above of the administrator's",
                   [](testing::FakeHost& h) {
                     h.facts["/etc"] = Owned(Admin, 0755, true);
                     // Both must change: /etc passes because its owner is also the owner of the
                     // menu folder, not because Admin is an administrator.
                     h.facts[Dir] = Owned(Admin, 0755, true);
                   },
                   ""},
        FolderCase{"a folder above others may write", [](testing::FakeHost& h) { h.facts["/"] = Owned(0, 0757, true); },
                   "--locked: / can be written by its group or by others"},
        FolderCase{"a sticky folder above anybody may write",
                   [](testing::FakeHost& h) { h.facts["/etc"] = Owned(0, 01777, true); }, ""},
        FolderCase{"a submenu linked into the user's folder",
                   [](testing::FakeHost& h) {
                     h.links["/etc/tolvik/games.mnu"] = "/home/ann/games.mnu";
                     // The link's own folder is sound; the folder it leads to is checked as well,
                     // and the refusal names both.
                     h.facts["/home/ann"] = Owned(Ann, 0755, true);
                   },
                   "--locked: /etc/tolvik/games.mnu leads to /home/ann: /home/ann belongs to neither root nor the "
                   "owner of /etc/tolvik"},
        FolderCase{"a submenu linked into root's folder",
                   [](testing::FakeHost& h) { h.links["/etc/tolvik/games.mnu"] = "/srv/menus/games.mnu"; }, ""},
        FolderCase{"a main.mnu in lower case",
                   [](testing::FakeHost& h) {
                     h.RemoveFile("/etc/tolvik/MAIN.MNU");
                     // Names match in either case, and 512 bytes, one whole entry, is just enough
                     // where 511 is refused.
                     h.AddFile("/etc/tolvik/main.mnu", std::string(512, 'm'));
                   },
                   ""}),
    [](const auto& case_info) { return testing::CaseName(case_info.index, case_info.param.what); });

}  // namespace
}  // namespace tolvik
