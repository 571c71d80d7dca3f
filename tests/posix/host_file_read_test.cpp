// The driver's reads on the real machine: the launch script is read only
// from a plain file, never waiting on what stands in its place; a file the
// user names on mnu's command line is read as cat would.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "posix/posix_host.h"
#include "support/scratch_dir.h"
#include "support/within_time.h"

namespace tolvik {
namespace {

using testing::ScratchDir;
using testing::WithinTime;

std::string Outcome(const FileText& text) {
  switch (text.state) {
    case FileText::State::Missing:
      return "missing";
    case FileText::State::Failed:
      return "failed: " + text.error;
    case FileText::State::Read:
      break;
  }
  return "read: " + text.text;
}

TEST(HostFileRead, TheScriptIsReadOnlyFromAPlainFileAndNeverWaitedOn) {
  ScratchDir dir;
  dir.Write("PLAIN", "CLS\r\n");
  ASSERT_EQ(mkfifo(dir.File("FIFO").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", dir.File("ZERO").c_str()), 0);
  ASSERT_EQ(mkdir(dir.File("DIR").c_str(), 0700), 0);
  struct Case {
    const char* name;
    std::string outcome;
  };
  for (const Case& c :
       {Case{"PLAIN", "read: CLS\r\n"}, Case{"NONE", "missing"}, Case{"FIFO", "failed: not a regular file"},
        Case{"ZERO", "failed: not a regular file"}, Case{"DIR", "failed: not a regular file"}}) {
    const std::string path = dir.File(c.name);
    const std::optional<std::string> seen = WithinTime(5, [&path] { return Outcome(PosixHost("").ReadFile(path)); });
    ASSERT_TRUE(seen.has_value()) << c.name << ": the read waited";
    EXPECT_EQ(*seen, c.outcome) << c.name;
  }
}

TEST(HostFileRead, ANamedFifoIsReadToItsEnd) {
  ScratchDir dir;
  const std::string path = dir.File("FIFO");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::thread writer([&path] {
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd >= 0) {
      EXPECT_EQ(write(fd, "[[menu]]\n", 9), 9);
      close(fd);
    }
  });
  const FileText text = PosixHost("").ReadNamedFile(path);
  writer.join();
  EXPECT_EQ(Outcome(text), "read: [[menu]]\n");
}

}  // namespace
}  // namespace tolvik
