// How a write reaches its file through the user's own links: relative and
// absolute ones, chains, a folder on the way, ".." after a link, a link to
// a file not there yet; and what it never does: wait on a FIFO, follow a
// loop for ever, or take a directory for a file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "hostfs/host_files.h"
#include "hostfs/host_save.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using testing::ScratchDir;

struct WriteCase {
  const char* what;
  const char* name;   // what is opened
  const char* lands;  // the file that gets the bytes, or nothing
  int err;
};

TEST(WritePath, OwnLinksLeadTheWriteAndNothingElseDoes) {
  ScratchDir dir;
  dir.MakeDir("real/deep");
  dir.Write("real/file", "old");
  ASSERT_EQ(symlink("real/file", dir.File("rel").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("real/file").c_str(), dir.File("abs").c_str()), 0);
  ASSERT_EQ(symlink("rel", dir.File("chain").c_str()), 0);
  ASSERT_EQ(symlink("real/deep", dir.File("folder").c_str()), 0);
  ASSERT_EQ(symlink("real/new", dir.File("dangling").c_str()), 0);
  ASSERT_EQ(symlink("loop2", dir.File("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", dir.File("loop2").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  for (const WriteCase& c :
       {WriteCase{"a relative link", "rel", "real/file", 0}, WriteCase{"an absolute link", "abs", "real/file", 0},
        WriteCase{"a chain of links", "chain", "real/file", 0},
        WriteCase{"dot dot after a folder link", "folder/../file", "real/file", 0},
        WriteCase{"a link to no file yet", "dangling", "real/new", 0}, WriteCase{"a loop", "loop1", nullptr, ELOOP},
        WriteCase{"a FIFO", "fifo", nullptr, EACCES}, WriteCase{"a directory", "real", nullptr, EISDIR},
        WriteCase{"a folder link ending in a slash", "folder/", nullptr, EISDIR}}) {
    SCOPED_TRACE(c.what);
    int fd = -1;
    ASSERT_EQ(hostfs::Create(c.name, fd), c.err);
    if (c.err != 0) {
      EXPECT_EQ(fd, -1);
      continue;
    }
    std::size_t put = 0;
    ASSERT_EQ(hostfs::WriteAt(fd, 0, "new", 3, put), 0);
    hostfs::Close(fd);
    EXPECT_EQ(dir.Read(c.lands), "new");
    dir.Write(c.lands, "old");
    std::string real;
    ASSERT_EQ(hostfs::ResolveForWriting(c.name, real), 0);
    EXPECT_EQ(real, dir.File(c.lands));
  }
  struct stat st {};
  ASSERT_EQ(lstat(dir.File("rel").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the links stay links";
}

}  // namespace
}  // namespace tolvik
