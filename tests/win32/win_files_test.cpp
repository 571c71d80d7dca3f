// The Win32 file seam: its files, its shares, a read-only file, and the one
// table of Windows error codes as the DOS layer then reports them.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/host_path.h"
#include "dos/dos_errors.h"
#include "dos/dos_files.h"
#include "dos/dos_names.h"
#include "dos/file_save.h"
#include "hostfs/host_files.h"
#include "win32/win_errors.h"
#include "win_scratch.h"

namespace tolvik {
namespace {

using testing::Contents;
using testing::WinScratch;

// The second open has to allow FILE_SHARE_WRITE, because the descriptor from Create is still open
// for writing and Windows refuses an open whose share mode forbids an access already granted.
// Create in turn must have let others read.
TEST(Win32Files, AnotherProgramReadsAFileTheShellHasOpen) {
  WinScratch dir;
  int fd = -1;
  ASSERT_EQ(hostfs::Create(dir.File("MAIN.MNU"), fd), 0);
  std::size_t put = 0;
  ASSERT_EQ(hostfs::WriteAt(fd, 0, "menu", 4, put), 0);
  // Another program's plain open for reading, while the file stays open here.
  const HANDLE other = ::CreateFileA((dir.Path() + "/MAIN.MNU").c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  // CreateFileA reports failure as INVALID_HANDLE_VALUE, not as null, so a null check would miss
  // it.
  ASSERT_NE(other, INVALID_HANDLE_VALUE) << ::GetLastError();
  char buf[8] = {};
  DWORD got = 0;
  EXPECT_TRUE(::ReadFile(other, buf, sizeof buf, &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "menu");
  ::CloseHandle(other);
  std::uint64_t length = 0;
  EXPECT_EQ(hostfs::Length(fd, length), 0);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(hostfs::Close(fd), 0);
  // No file is opened between the two closes, so the number cannot have come to mean another file.
  EXPECT_EQ(hostfs::Close(fd), EBADF) << "a number is handed out once";
}

// The dos calls take a bare name, which works because WinScratch has made its folder current; the
// hostfs calls get the full path. The file may stay read-only at the end, since WinScratch gives
// it mode 0666 again before it unlinks it.
TEST(Win32Files, ReadOnlyFileOpensForReadingAlone) {
  WinScratch dir;
  ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", "old", 1), dos::Ok);
  ASSERT_EQ(hostfs::SetPermissions(dir.File("MAIN.MNU"), 0444), 0);
  hostfs::FileStatus status;
  ASSERT_EQ(hostfs::Stat(dir.File("MAIN.MNU"), status), 0);
  EXPECT_FALSE(status.Writable());
  int fd = -1;
  EXPECT_EQ(dos::OpenDosFile("MAIN.MNU", false, dos::Access::ReadWrite, fd), dos::AccessDenied);
  EXPECT_EQ(dos::SaveWholeFile("MAIN.MNU", "new", 1), dos::AccessDenied);
  ASSERT_EQ(dos::OpenDosFile("main.mnu", false, dos::Access::ReadOnly, fd), dos::Ok) << "names ignore case";
  hostfs::Close(fd);
  EXPECT_EQ(Contents(dir.File("MAIN.MNU")), "old");
}

TEST(Win32Files, NamesAndDrivesAreTheRealOnes) {
  WinScratch dir;
  // The path must have the form "X:/...", since the next lines take its first character as the
  // drive letter.
  ASSERT_EQ(dir.Path().substr(1, 2), ":/") << dir.Path();
  const std::string root{dir.Path()[0], ':', '/'};
  EXPECT_EQ(hostfs::DriveRoot(dir.Path()[0]), root);
  ASSERT_EQ(dos::SaveWholeFile("Menu.Mnu", "x", 1), dos::Ok);
  // The file was saved as Menu.Mnu and is asked for in capitals: the lookup must ignore case, yet
  // Leaf must give the spelling on the disk.
  const dos::HostName found = dos::ResolveDosName("MENU.MNU");
  EXPECT_TRUE(found.Exists);
  EXPECT_EQ(found.Leaf, "Menu.Mnu") << "as the folder spells it";
  const std::string full = DosPathOf(dir.Path()) + "\\MENU.MNU";
  EXPECT_TRUE(dos::ResolveDosName(full).Exists) << full;
  // A missing folder is a different error from a missing file, so the result is PathNotFound and
  // not FileNotFound.
  EXPECT_EQ(dos::ResolveDosName("NOWHERE\\MENU.MNU").Result, dos::PathNotFound);
}

// Each code takes two steps, from Windows error to errno and from errno to DOS error, and only the
// end of the chain is checked. The second step also needs the kind of operation, which is why each
// row carries one.
TEST(Win32Files, WindowsErrorsMeanTheirDosErrors) {
  struct Case {
    DWORD code;
    dos::IoKind kind;
    std::uint16_t dos;
  } const cases[] = {
      {ERROR_FILE_NOT_FOUND, dos::IoKind::Open, dos::FileNotFound},
      {ERROR_PATH_NOT_FOUND, dos::IoKind::Open, dos::PathNotFound},
      {ERROR_INVALID_NAME, dos::IoKind::Open, dos::PathNotFound},
      {ERROR_ACCESS_DENIED, dos::IoKind::Open, dos::AccessDenied},
      {ERROR_SHARING_VIOLATION, dos::IoKind::Open, dos::AccessDenied},
      {ERROR_FILE_EXISTS, dos::IoKind::Open, dos::AccessDenied},
      {ERROR_TOO_MANY_OPEN_FILES, dos::IoKind::Open, dos::TooManyOpenFiles},
      {ERROR_DISK_FULL, dos::IoKind::Write, dos::DiskWrite},
      {ERROR_CRC, dos::IoKind::Read, dos::DiskRead},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::DosErrorOf(hostfs::ErrnoOfWindowsError(c.code), c.kind), c.dos) << c.code;
}

}  // namespace
}  // namespace tolvik
