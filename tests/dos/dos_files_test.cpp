/*
 * Checks the DOS-style file layer against a real scratch folder: DOS names go in, and the result
 * codes and the bytes left on disk are compared. A file object takes one path: Assign stores a
 * name, Reset or Rewrite opens it, reads and writes follow, and Close ends it. Operations hand
 * back a code, and Check turns a code other than Ok into a halt. The tests pass bare names such as
 * PLAIN.TXT, so they rely on the scratch folder being the working directory.
 */
#include "dos/dos_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "base/host_path.h"
#include "dos/file_save.h"
#include "scratch_files.h"
#include "support/headless_pc.h"
#include "support/scratch_dir.h"

namespace tolvik::dos {
namespace {

namespace fs = std::filesystem;
using tolvik::testing::RunUntilHalt;
using tolvik::testing::ScratchDir;

#ifndef _WIN32  // on Unix the root is drive C
TEST(DosNames, CurrentDirectoryIsDriveCWithBackslashes) {
  EXPECT_EQ(DosPathOf("/home/ann/menus"), "C:\\home\\ann\\menus");
  ScratchDir dir;
  fs::create_directory(dir.File("Menus"));
  fs::current_path(dir.File("Menus"));
  // The host path already starts with a slash, so only the drive is put in front: a folder /tmp/x
  // gives C:\tmp\x\Menus once the slashes are turned.
  std::string expected = "C:" + dir.Path() + "\\Menus";
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(CurrentDirectory(), expected) << "case kept";
  fs::current_path("/");
  EXPECT_EQ(CurrentDirectory(), "C:\\") << "nothing after the backslash at the root";
}
#endif

// Every failing operation gives its DOS code, and none leaves a file behind
// or changes one; the read-only cases matter because the tests run as root.
TEST(DosResults, FailuresGiveDosCodes) {
  ScratchDir dir;
  dir.Write("plain.txt", "plain");
  dir.Write("locked.mnu", "keep me");
  // Root may open a file for writing whatever its permission bits say, so AccessDenied for this
  // file has to come from the file layer's own look at them.
  MakeReadOnly(dir, "locked.mnu");
  fs::create_directory(dir.File("sub"));

  struct Case {
    const char* what;
    std::function<std::uint16_t()> op;
    std::uint16_t expected;
  };
  // The count must match the list: with a larger one the spare entries hold an empty
  // std::function, and calling it throws std::bad_function_call. PLAIN.TXT, SUB and LOCKED.MNU are
  // found under their lower-case names on disk, so their codes are about the file and not about a
  // missed spelling.
  const std::array<Case, 18> cases{{
      {"reset of a missing file",
       [] {
         RecordFile f;
         f.Assign("NONE.MNU");
         return f.Reset(512);
       },
       FileNotFound},
      {"reset in a missing directory",
       [] {
         RecordFile f;
         f.Assign("NODIR\\A.MNU");
         return f.Reset(512);
       },
       PathNotFound},
      {"a file named as a directory",
       [] {
         RecordFile f;
         // PLAIN.TXT exists but is no directory, so the failure lies in the path part and not in
         // the file part.
         f.Assign("PLAIN.TXT\\A.MNU");
         return f.Reset(512);
       },
       PathNotFound},
      {"rewrite in a missing directory",
       [] {
         RecordFile f;
         f.Assign("NODIR/A.MNU");
         return f.Rewrite(512);
       },
       PathNotFound},
      {"another drive",
       [] {
         RecordFile f;
         f.Assign("D:\\A.MNU");
         return f.Rewrite(512);
       },
       PathNotFound},
      {"reset of a read-only file",
       [] {
         RecordFile f;
         f.Assign("LOCKED.MNU");
         return f.Reset(512);
       },
       AccessDenied},
      {"rewrite of a read-only file",
       [] {
         RecordFile f;
         f.Assign("LOCKED.MNU");
         return f.Rewrite(512);
       },
       AccessDenied},
      {"text rewrite of a read-only file",
       [] {
         TextFile f;
         f.Assign("locked.mnu");
         return f.Rewrite();
       },
       AccessDenied},
      {"erase of a read-only file", [] { return EraseFile("LOCKED.MNU"); }, AccessDenied},
      {"rename over a read-only file", [] { return RenameFile("PLAIN.TXT", "LOCKED.MNU"); }, AccessDenied},
      {"reset of a directory",
       [] {
         RecordFile f;
         f.Assign("SUB");
         return f.Reset(512);
       },
       AccessDenied},
      {"erase of a directory", [] { return EraseFile("SUB"); }, AccessDenied},
      {"erase of a missing file", [] { return EraseFile("NONE.MNU"); }, FileNotFound},
      {"erase in a missing directory", [] { return EraseFile("NODIR\\NONE.MNU"); }, PathNotFound},
      {"rename of a missing file", [] { return RenameFile("NONE.MNU", "X.MNU"); }, FileNotFound},
      {"rename into a missing directory", [] { return RenameFile("PLAIN.TXT", "NODIR\\X"); }, PathNotFound},
      {"attributes of a missing file",
       [] {
         std::uint8_t a;
         return GetAttributes("NONE.MNU", a);
       },
       FileNotFound},
      {"attributes in a missing directory",
       [] {
         std::uint8_t a;
         return GetAttributes("NODIR\\X", a);
       },
       PathNotFound},
  }};
  // The cases share one folder and run in order, so an operation that wrongly succeeded could also
  // upset the cases after it and the checks below.
  for (const Case& c : cases) EXPECT_EQ(c.op(), c.expected) << c.what;

  EXPECT_EQ(dir.Read("locked.mnu"), "keep me");
  EXPECT_EQ(dir.Read("plain.txt"), "plain");
  EXPECT_EQ(EntriesIn(dir), 3u) << "no failed operation creates a file";
  std::uint8_t attr = 0;
  EXPECT_EQ(GetAttributes("Locked.Mnu", attr), Ok);
  EXPECT_EQ(attr & ReadOnlyAttr, ReadOnlyAttr);
  EXPECT_EQ(GetAttributes("PLAIN.TXT", attr), Ok);
  EXPECT_EQ(attr & ReadOnlyAttr, 0);
}

// A name without a file part names no file to make, on every way of making one.
TEST(DosResults, CreatingUnderNoFileNameGives5) {
  ScratchDir dir;
  dir.Write("plain.txt", "plain");
  fs::create_directory(dir.File("sub"));
  struct Case {
    const char* what;
    std::function<std::uint16_t()> op;
  };
  // SUB exists, so the path part resolves and what fails is the empty part after the last
  // separator; the code is therefore AccessDenied and not PathNotFound.
  const std::array<Case, 6> cases{{
      {"record rewrite of an empty name",
       [] {
         RecordFile f;
         f.Assign("");
         return f.Rewrite(512);
       }},
      {"record rewrite of a directory name",
       [] {
         RecordFile f;
         f.Assign("SUB\\");
         return f.Rewrite(512);
       }},
      {"text rewrite of an empty name",
       [] {
         TextFile f;
         f.Assign("");
         return f.Rewrite();
       }},
      {"save under an empty name", [] { return SaveWholeFile("", "x", 1); }},
      {"save under a directory name", [] { return SaveWholeFile("SUB\\", "x", 1); }},
      {"rename to a directory name", [] { return RenameFile("PLAIN.TXT", "SUB\\"); }},
  }};
  for (const Case& c : cases) EXPECT_EQ(c.op(), AccessDenied) << c.what;
  EXPECT_EQ(dir.Read("plain.txt"), "plain");
  EXPECT_EQ(EntriesIn(dir), 2u);
}

// Assign only stores the name, so these calls meet a file that was never opened. Close is no
// exception: it too needs a successful open first. The empty folder at the end shows that a
// refused write does not create the file.
TEST(DosResults, OperationsOnAClosedFileGive103) {
  ScratchDir dir;
  RecordFile f;
  f.Assign("A.MNU");
  std::array<char, 4> rec{};
  std::uint32_t n = 0;
  bool eof = false;
  EXPECT_EQ(f.Read(rec.data()), FileNotOpen);
  EXPECT_EQ(f.Write(rec.data()), FileNotOpen);
  EXPECT_EQ(f.FileSize(n), FileNotOpen);
  EXPECT_EQ(f.Eof(eof), FileNotOpen);
  EXPECT_EQ(f.Close(), FileNotOpen);
  TextFile t;
  t.Assign("A.BAT");
  EXPECT_EQ(t.Write("x"), FileNotOpen);
  EXPECT_EQ(t.WriteLn(), FileNotOpen);
  EXPECT_EQ(t.Close(), FileNotOpen);
  EXPECT_EQ(EntriesIn(dir), 0u);
}

// Check lets Ok pass, and RunUntilHalt then gives an empty result. Another code halts the program
// and becomes both the exit code and the number in the report, so Reset on a missing file gives 2
// in both places.
TEST(DosResults, UnaskedFailureEndsWithRuntimeError) {
  ScratchDir dir;
  EXPECT_FALSE(RunUntilHalt([&] { Check(Ok); }));
  const auto halt = RunUntilHalt([&] {
    RecordFile f;
    f.Assign("NONE.MNU");
    Check(f.Reset(512));
  });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 2);
  EXPECT_EQ(halt->Report, "Runtime error 2");
  const auto full = RunUntilHalt([&] { Check(DiskWrite); });
  ASSERT_TRUE(full);
  EXPECT_EQ(full->ExitCode, 101);
  EXPECT_EQ(full->Report, "Runtime error 101");
}

// Members are destroyed in reverse order, so keep file below dir: the file object then goes before
// the folder it works in.
class RecordFiles : public ::testing::Test {
 protected:
  ScratchDir dir;
  RecordFile file;
  std::array<char, 4> rec{};
  std::uint32_t count = 0;
  bool eof = false;

  // Reads one record and leaves the result code in last. The dots wipe the previous record, so old
  // bytes cannot pass for newly read ones.
  std::string ReadRecord() {
    rec.fill('.');
    last = file.Read(rec.data());
    return std::string(rec.data(), rec.size());
  }
  std::uint16_t last = 0;
};

TEST_F(RecordFiles, CountEndOfFileAndShortLastRecord) {
  // With records of 4 bytes, 10 bytes make 10 / 4 = 2 whole records. After two reads the position
  // is 8, so Eof is still false; the third read takes the last two bytes, reports DiskRead and
  // moves to 10.
  dir.Write("DATA", "1111222233");  // two whole records and two bytes
  file.Assign("data");
  ASSERT_EQ(file.Reset(4), Ok);
  EXPECT_EQ(file.FileSize(count), Ok);
  EXPECT_EQ(count, 2u) << "a partial last record is not counted";
  EXPECT_EQ(file.Eof(eof), Ok);
  EXPECT_FALSE(eof);
  EXPECT_EQ(ReadRecord(), "1111");
  EXPECT_EQ(ReadRecord(), "2222");
  EXPECT_EQ(last, Ok);
  EXPECT_EQ(file.Eof(eof), Ok);
  EXPECT_FALSE(eof) << "two bytes are left";
  EXPECT_EQ(ReadRecord().substr(0, 2), "33");
  EXPECT_EQ(last, DiskRead);
  EXPECT_EQ(file.Eof(eof), Ok);
  EXPECT_TRUE(eof) << "a short read moves to the end";
  ReadRecord();
  EXPECT_EQ(last, DiskRead) << "reading at the end";
  EXPECT_EQ(file.Close(), Ok);
}

TEST_F(RecordFiles, RewriteEmptiesResetWritesInPlaceEraseRemoves) {
  dir.Write("DATA", std::string(100, 'z'));
  file.Assign("DATA");
  ASSERT_EQ(file.Rewrite(4), Ok);
  EXPECT_EQ(file.FileSize(count), Ok);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(file.Eof(eof), Ok);
  EXPECT_TRUE(eof);
  // Write takes one record of the size given to Rewrite, 4 bytes here, so the literal's closing
  // zero is not written and three writes make 12 bytes.
  EXPECT_EQ(file.Write("aaaa"), Ok);
  EXPECT_EQ(file.Write("bbbb"), Ok);
  EXPECT_EQ(file.Write("cccc"), Ok);
  EXPECT_EQ(file.FileSize(count), Ok);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(file.Close(), Ok);
  EXPECT_EQ(dir.Read("DATA"), "aaaabbbbcccc");

  ASSERT_EQ(file.Reset(4), Ok);
  EXPECT_EQ(ReadRecord(), "aaaa");
  // Reading and writing share one position: the first record was read, so this lands on bytes 4 to
  // 7 and the rest keeps its old contents.
  EXPECT_EQ(file.Write("XXXX"), Ok) << "reset opens for writing too";
  EXPECT_EQ(file.Close(), Ok);
  EXPECT_EQ(dir.Read("DATA"), "aaaaXXXXcccc");

  ASSERT_EQ(file.Reset(4), Ok);
  EXPECT_EQ(file.Erase(), Ok) << "erasing closes the file first";
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(dir.Exists("DATA"));
  // The file object keeps its name after Erase, so a second call looks for it again and finds
  // nothing.
  EXPECT_EQ(file.Erase(), FileNotFound);
}

// The target is matched without regard to case, so the new bytes take over the name main.mnu and
// no second MAIN.MNU appears. Other.Mnu matches nothing, so that name is used as given.
TEST(DosFiles, RenameReplacesTheTargetUnderItsOwnName) {
  ScratchDir dir;
  dir.Write("main.mnu", "old");
  dir.Write("MAIN.$$$", "new");
  EXPECT_EQ(RenameFile("MAIN.$$$", "MAIN.MNU"), Ok);
  EXPECT_EQ(dir.Read("main.mnu"), "new");
  EXPECT_FALSE(dir.Exists("MAIN.$$$"));
  EXPECT_EQ(EntriesIn(dir), 1u);
  EXPECT_EQ(RenameFile("main.mnu", "Other.Mnu"), Ok);
  EXPECT_TRUE(dir.Exists("Other.Mnu"));
}

#ifndef _WIN32  // Unix permission bits
// A bare rename would carry the source's 0600 over to the target name, so RenameFile has to bring
// the replaced file's 0664 across.
TEST(DosFiles, ARenamedFileKeepsThePermissionsOfTheFileItReplaces) {
  ScratchDir dir;
  dir.Write("MAIN.MNU", "old");
  dir.Write("MAIN.$$$", "new");
  std::filesystem::permissions(dir.File("MAIN.MNU"), std::filesystem::perms(0664));
  std::filesystem::permissions(dir.File("MAIN.$$$"), std::filesystem::perms(0600));
  EXPECT_EQ(RenameFile("MAIN.$$$", "MAIN.MNU"), Ok);
  EXPECT_EQ(std::filesystem::status(dir.File("MAIN.MNU")).permissions(), std::filesystem::perms(0664))
      << "a menu shared with a group stays writable for it";
}
#endif

// The old text is longer than the new one, so leftovers would show if Rewrite did not empty the
// file. Write adds no line end: the C, the colon and the bare WriteLn together make one line.
TEST(DosFiles, TextFileWritesCrLfLines) {
  ScratchDir dir;
  dir.Write("()temp.bat", "something long that must go");
  TextFile t;
  t.Assign("()TEMP.BAT");
  ASSERT_EQ(t.Rewrite(), Ok);
  EXPECT_EQ(t.WriteLn("ECHO=OFF"), Ok);
  EXPECT_EQ(t.Write('C'), Ok);
  EXPECT_EQ(t.Write(":"), Ok);
  EXPECT_EQ(t.WriteLn(), Ok);
  EXPECT_EQ(t.Close(), Ok);
  EXPECT_EQ(dir.Read("()temp.bat"), "ECHO=OFF\r\nC:\r\n");
}

}  // namespace
}  // namespace tolvik::dos
