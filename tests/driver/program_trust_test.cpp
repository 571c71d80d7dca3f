// Which found programs a locked menu refuses: every way another user could
// have put a program under its name, by the facts of its folder and its own.

#include "driver/program_trust.h"

#include <gtest/gtest.h>

#include "base/launch_contract.h"
#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

constexpr unsigned Ann = 1000;
constexpr unsigned Bob = 1001;

// One placement of a program. The modes are octal permission bits, where a leading 01000 is the
// sticky bit; owner 0 is root, and refused is the expected answer.
struct TrustCase {
  const char* what;
  unsigned folderOwner;
  unsigned folderMode;
  unsigned programOwner;
  bool refused;
};

class ProgramTrust : public ::testing::TestWithParam<TrustCase> {};

TEST_P(ProgramTrust, RefusesWhatAnotherUserCouldHavePlaced) {
  const TrustCase& c = GetParam();
  testing::FakeHost host;
  host.userId = Ann;
  host.AddProgram("/opt/tools/go");
  HostFileFacts folder{.isDirectory = true, .readable = true, .owner = c.folderOwner, .mode = c.folderMode};
  HostFileFacts program{.isRegular = true, .readable = true, .owner = c.programOwner, .mode = 0755};
  // These facts replace whatever the host holds for the two paths, so the verdict rests on the
  // owners and modes of the case alone.
  host.facts["/opt/tools"] = folder;
  host.facts["/opt/tools/go"] = program;
  EXPECT_EQ(OthersMayPlace("/opt/tools/go", host), c.refused);

  DriveTable drives;
  // With /opt/tools as the current folder of C, the name GO leads to the program "go" there. The
  // same verdict must then show in the built line: a quoted path when accepted, no command when
  // refused.
  drives.SetDir('C', {"opt", "tools"});
  const LockedLine locked = LockedShellLine("GO", drives, host);
  EXPECT_EQ(locked.refused.has_value(), c.refused);
  EXPECT_EQ(locked.command.line, c.refused ? "" : "'/opt/tools/go'");
}

// A folder's owner can always replace what is in it, so only root or the user may own it. Write
// permission for group or others (0020 or 0002) lets them do the same, unless the sticky bit
// limits renaming and deleting to the owners and root. Then the program's owner decides: in a
// 01777 folder of root, Ann's program passes and Bob's does not.
INSTANTIATE_TEST_SUITE_P(Folders, ProgramTrust,
                         ::testing::Values(TrustCase{"root's folder", 0, 0755, 0, false},
                                           TrustCase{"the user's folder", Ann, 0700, Ann, false},
                                           TrustCase{"another user's folder", Bob, 0755, 0, true},
                                           TrustCase{"group may write", 0, 0775, 0, true},
                                           TrustCase{"others may write", 0, 0777, 0, true},
                                           TrustCase{"sticky, root's program", 0, 01777, 0, false},
                                           TrustCase{"sticky, the user's program", 0, 01777, Ann, false},
                                           TrustCase{"sticky, another user's program", 0, 01777, Bob, true},
                                           TrustCase{"sticky folder of another user", Bob, 01777, Ann, true}),
                         [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.what); });

// The lookup order stays: a program in the command's folder comes first,
// and is refused there rather than passed over for the one on PATH.
TEST(ProgramTrustOrder, AProgramFoundFirstInAWritableFolderIsRefusedNotSkipped) {
  testing::FakeHost host;
  host.AddProgram("/tmp/echo");
  host.AddProgram("/usr/bin/echo");
  host.facts["/tmp"] = HostFileFacts{.isDirectory = true, .readable = true, .owner = 0, .mode = 01777};
  host.facts["/tmp/echo"] = HostFileFacts{.isRegular = true, .readable = true, .owner = Bob, .mode = 0755};
  DriveTable drives;
  drives.SetDir('C', {"tmp"});
  const LockedLine locked = LockedShellLine(std::string("ECHO") + ParamMark + "hi there", drives, host);
  // The refusal names the host path that was found first. A result built from /usr/bin/echo would
  // mean that the search had gone on past it.
  EXPECT_EQ(locked.refused, std::optional<std::string>("/tmp/echo"));
  EXPECT_EQ(locked.command.line, "");
}

}  // namespace
}  // namespace tolvik
