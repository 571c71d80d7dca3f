// The DOS file services under host failures made by the test seam: short
// and failing writes, one chosen failing call, a crash in the middle of a write.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <string>

#include "dos/dos_files.h"
#include "support/fault_injection.h"
#include "support/scratch_dir.h"

namespace tolvik::dos {
namespace {

using tolvik::testing::FileCall;
using tolvik::testing::FileFaults;
using tolvik::testing::ScratchDir;
using tolvik::testing::WriteFailureAfter;

TEST(FaultInjection, WritesFailShortAfterTheGivenBytesUntilReleased) {
  ScratchDir dir;
  RecordFile f;
  f.Assign("BIG");
  ASSERT_EQ(f.Rewrite(512), Ok);
  const std::string record(512, 'r');
  {
    WriteFailureAfter failure(600);
    EXPECT_EQ(f.Write(record.data()), Ok);
    EXPECT_EQ(f.Write(record.data()), DiskWrite);
    EXPECT_EQ(f.Write(record.data()), DiskWrite) << "the disk stays full";
    TextFile t;
    t.Assign("T.BAT");
    ASSERT_EQ(t.Rewrite(), Ok);
    EXPECT_EQ(t.Write("x"), DiskWrite);
    EXPECT_EQ(t.Close(), Ok);
  }
  EXPECT_EQ(f.Close(), Ok);
  EXPECT_EQ(dir.Read("BIG").size(), 600u) << "a short write keeps what the disk took";
  EXPECT_EQ(dir.Read("T.BAT"), "");
  {
    WriteFailureAfter failure(3, EPERM);  // a sealed file
    TextFile t;
    t.Assign("T.BAT");
    ASSERT_EQ(t.Rewrite(), Ok);
    EXPECT_EQ(t.Write("abcdef"), AccessDenied);
    EXPECT_EQ(t.Close(), Ok);
  }
  EXPECT_EQ(dir.Read("T.BAT"), "abc");
  ASSERT_EQ(f.Rewrite(512), Ok);
  EXPECT_EQ(f.Write(record.data()), Ok) << "normal again";
  EXPECT_EQ(f.Close(), Ok);
}

// Only the call asked for fails, with the host's own errno, read as DOS reads it.
TEST(FaultInjection, TheChosenCallFailsAndNoOther) {
  ScratchDir dir;
  dir.Write("A.MNU", "a");
  FileFaults faults;
  faults.FailAt(FileCall::Sync, 2, EIO);
  faults.FailAt(FileCall::Rename, 1, EACCES);
  for (const std::uint16_t expected : {Ok, DiskWrite, Ok}) {
    TextFile t;
    t.Assign("T.BAT");
    ASSERT_EQ(t.Rewrite(), Ok);
    ASSERT_EQ(t.Write("x"), Ok);
    EXPECT_EQ(t.Close(), expected);
  }
  EXPECT_EQ(faults.Calls(FileCall::Sync), 3);
  EXPECT_EQ(RenameFile("A.MNU", "B.MNU"), AccessDenied);
  EXPECT_TRUE(dir.Exists("A.MNU"));
  EXPECT_EQ(RenameFile("A.MNU", "B.MNU"), Ok);
}

#ifndef _WIN32  // killed by a signal: a Unix death
TEST(FaultInjection, ACrashAtAWriteLeavesTheFileAsTheDiskHadIt) {
  ScratchDir dir;
  const std::string record(512, 'r');
  EXPECT_EXIT(
      {
        FileFaults faults;
        faults.CrashAt(FileCall::Write, 2);
        RecordFile f;
        f.Assign("BIG");
        f.Rewrite(512);
        f.Write(record.data());
        f.Write(record.data());
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(dir.Read("BIG"), record);
}

#endif

}  // namespace
}  // namespace tolvik::dos
