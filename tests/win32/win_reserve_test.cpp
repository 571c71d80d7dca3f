// The Win32 seam's reservation and the path a write reaches: a reservation
// keeps the file's size and bytes, and a save in place over a second link
// fails on a full disk before its first byte changes, whether the file
// system reserves or not.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "dos/dos_files.h"
#include "dos/file_save.h"
#include "hostfs/host_files.h"
#include "hostfs/host_save.h"
#include "support/fault_injection.h"
#include "win_scratch.h"

namespace tolvik {
namespace {

using testing::Contents;
using testing::FileCall;
using testing::FileFaults;
using testing::WinScratch;

TEST(Win32Reserve, KeepsTheSizeAndTheBytes) {
  WinScratch dir;
  ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", "abc", 1), dos::Ok);
  int fd = -1;
  ASSERT_EQ(hostfs::OpenForWriting(dir.File("MAIN.MNU"), fd), 0);
  for (const std::uint64_t length : {0u, 2u, 3u, 4096u}) {
    const int err = hostfs::Reserve(fd, length);
    EXPECT_TRUE(err == 0 || (err == EOPNOTSUPP && length > 3)) << length << ": " << err;
    std::uint64_t size = 0;
    ASSERT_EQ(hostfs::Length(fd, size), 0);
    EXPECT_EQ(size, 3u) << length;
  }
  hostfs::Close(fd);
  EXPECT_EQ(Contents(dir.File("MAIN.MNU")), "abc");
}

TEST(Win32Reserve, ARefusedReservationOnAFullDiskTakesNothing) {
  WinScratch dir;
  ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", "abc", 1), dos::Ok);
  int fd = -1;
  ASSERT_EQ(hostfs::OpenForWriting(dir.File("MAIN.MNU"), fd), 0);
  {
    FileFaults faults;
    faults.LimitWrites(10);
    EXPECT_EQ(hostfs::Reserve(fd, 100), ENOSPC);
    std::size_t put = 0;
    EXPECT_EQ(hostfs::WriteAt(fd, 0, "0123456789abc", 13, put), 0) << "the 10 bytes are still free";
    EXPECT_EQ(put, 13u);
    EXPECT_EQ(faults.Calls(FileCall::Reserve), 1);
  }
  {
    FileFaults faults;
    faults.FailAt(FileCall::Reserve, 1, EOPNOTSUPP);
    EXPECT_EQ(hostfs::Reserve(fd, 100), EOPNOTSUPP) << "the planned errno comes back through the Windows code";
  }
  hostfs::Close(fd);
}

// A second link makes the save rewrite the file in place.
TEST(Win32Reserve, AFullDiskFailsAnInPlaceSaveBeforeTheFirstByteChanges) {
  const std::string old(512, 'o');
  const std::string three(3 * 512, 'n');
  for (const int reserve : {0, EOPNOTSUPP}) {
    SCOPED_TRACE(reserve == 0 ? "the file system reserves" : "the file system cannot reserve");
    WinScratch dir;
    ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", old, 512), dos::Ok);
    ASSERT_TRUE(::CreateHardLinkA(dir.File("COPY.MNU").c_str(), dir.File("MAIN.MNU").c_str(), nullptr));
    std::uint16_t result = 0;
    {
      FileFaults faults;
      faults.LimitWrites(100);
      if (reserve != 0) faults.FailAt(FileCall::Reserve, 1, reserve);
      result = dos::SaveWholeFile("MAIN.MNU", three, 512);
    }
    EXPECT_EQ(result, dos::DiskWrite);
    EXPECT_EQ(Contents(dir.File("MAIN.MNU")), old);
    EXPECT_EQ(Contents(dir.File("COPY.MNU")), old);
    EXPECT_EQ(dos::SaveWholeFile("MAIN.MNU", three, 512), dos::Ok) << "with room";
    EXPECT_EQ(Contents(dir.File("COPY.MNU")), three) << "the link is kept";
  }
}

// Windows follows every link on a write (no owners of the Unix kind); the
// path a write reaches has no link and need not exist yet.
TEST(Win32ResolveForWriting, GivesTheFinalPathOfTheFileOrOfItsFolder) {
  WinScratch dir;
  ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", "abc", 1), dos::Ok);
  EXPECT_TRUE(hostfs::FollowsLinkOf(1000));
  std::string real;
  ASSERT_EQ(hostfs::ResolveForWriting("MAIN.MNU", real), 0);
  EXPECT_EQ(real, dir.File("MAIN.MNU"));
  ASSERT_EQ(hostfs::ResolveForWriting("NEW.MNU", real), 0);
  EXPECT_EQ(real, dir.File("NEW.MNU"));
  std::string same = dir.Path() + "/./NEW.MNU";
  ASSERT_EQ(hostfs::ResolveForWriting(same, same), 0) << "into the name it was given";
  EXPECT_EQ(same, dir.File("NEW.MNU"));
  EXPECT_NE(hostfs::ResolveForWriting("NOWHERE/NEW.MNU", real), 0);
  EXPECT_EQ(hostfs::ResolveForWriting(std::string("A\0B", 3), real), EINVAL);
}

}  // namespace
}  // namespace tolvik
