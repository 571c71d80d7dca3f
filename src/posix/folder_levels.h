#pragma once
// A folder trusted by its handle: reached from / one level at a time, no
// level taken through a symbolic link, so that the folders that were checked
// are the ones that lead to the descriptor that is held.

#include <optional>
#include <string>
#include <vector>

#include "hostfs/folder_level.h"

namespace tolvik {

// A descriptor that closes itself.
class HeldFolder {
 public:
  HeldFolder() = default;
  explicit HeldFolder(int fd) : fd_(fd) {}
  ~HeldFolder();
  HeldFolder(HeldFolder&& other) noexcept : fd_(other.Release()) {}
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Opens host folder `path` (absolute; its symbolic links resolved first) one
// level at a time from /, refusing a level that is a link by then, and gives
// its descriptor (O_PATH, close-on-exec) and in `levels` every folder on the
// way, / first and the folder itself last. Not open, with `error` set
// ("path: reason"), when a level cannot be reached.
HeldFolder OpenByLevels(const std::string& path, std::vector<FolderLevel>& levels, std::string& error);

// The names in the folder that `fd` holds, "." and ".." left out; 0, or
// the errno value when it cannot be read.
int NamesIn(int fd, std::vector<std::string>& names);

// Why someone other than root or the user `trusted` could rename, replace or
// fill the last of `levels` or a folder above it; nothing when no one can.
// Each level must belong to root or `trusted` and be writable by neither its
// group nor others (an ACL's rights show in the group bits), except that a
// level with the sticky bit may be, as /tmp is, since then only the owner of
// what it holds can rename that: the levels above the last, and the last
// one too when `lastMayBeShared`. `trustedName` names `trusted` in the reason.
std::optional<std::string> UntrustedLevel(const std::vector<FolderLevel>& levels, unsigned trusted,
                                          const std::string& trustedName, bool lastMayBeShared);

}  // namespace tolvik
