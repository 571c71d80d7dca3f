/*
 * Walks a path from the root down, one opened folder at a time, and records owner and mode of each
 * level for a later judgement of who could change it. OpenByLevels fills the list and returns the
 * last folder held open, UntrustedLevel checks such a list, and NamesIn lists a folder through its
 * descriptor.
 */
#include "posix/folder_levels.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "posix/call_result.h"

namespace tolvik {

namespace {

constexpr unsigned RootId = 0;
constexpr unsigned GroupOrOthersMayWrite = 0022;
constexpr unsigned Sticky = 01000;
// O_PATH needs no read permission on the folder itself, and O_NOFOLLOW with O_DIRECTORY makes a
// symbolic link fail to open.
constexpr int LevelFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool AddLevel(int fd, const std::string& path, std::vector<FolderLevel>& levels) {
  struct stat st {};
  // Asks the descriptor and not the path, so the record describes the folder that is actually
  // held.
  if (fstat(fd, &st) != 0) return false;
  levels.push_back({path, static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_mode & 07777)});
  return true;
}

}  // namespace

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) close(fd_);
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
  // Without this test, assigning a folder to itself would close the descriptor it is to keep.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

HeldFolder OpenByLevels(const std::string& path, std::vector<FolderLevel>& levels, std::string& error) {
  levels.clear();
  const auto failed = [&error](const std::string& where) {
    error = where + ": " + std::strerror(hostfs::Errno());
    return HeldFolder();
  };
  if (hostfs::HoldsNul(path) || path.empty() || path.front() != '/') {
    // `failed` takes its reason from errno, and no call has set it here.
    errno = EINVAL;
    return failed(path);
  }
  // Links are resolved beforehand because the walk refuses them; one put in place afterwards makes
  // the walk fail instead of leading it elsewhere.
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return failed(path);
  const std::string resolved = real;
  std::free(real);

  HeldFolder held(open("/", LevelFlags));
  if (!held.IsOpen() || !AddLevel(held.Fd(), "/", levels)) return failed("/");
  std::string reached;
  std::size_t start = 1;
  // For "/srv/data" the rounds take "srv" (1 to 4) and "data" (5 to 9), so the levels are "/",
  // "/srv" and "/srv/data". For "/" the loop does not run.
  while (start < resolved.size()) {
    std::size_t end = resolved.find('/', start);
    if (end == std::string::npos) end = resolved.size();
    const std::string name = resolved.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    reached += "/" + name;
    // Opened relative to the held parent, so renaming a folder higher up cannot redirect the step.
    // The parent is closed only when `next` replaces it.
    HeldFolder next(openat(held.Fd(), name.c_str(), LevelFlags));
    if (!next.IsOpen() || !AddLevel(next.Fd(), reached, levels)) return failed(reached);
    held = std::move(next);
  }
  return held;
}

int NamesIn(int fd, std::vector<std::string>& names) {
  names.clear();
  // An O_PATH descriptor cannot be read, so "." is opened anew for the listing; the caller's
  // descriptor stays open.
  const int listing = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return hostfs::Errno();
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    const int error = hostfs::Errno();
    // fdopendir takes over `listing` only on success, where closedir closes it. The error is saved
    // first because close may change errno.
    close(listing);
    return error;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(entries);
  return 0;
}

std::optional<std::string> UntrustedLevel(const std::vector<FolderLevel>& levels, unsigned trusted,
                                          const std::string& trustedName, bool lastMayBeShared) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const FolderLevel& level = levels[i];
    if (level.owner != RootId && level.owner != trusted)
      return level.path + " belongs to neither root nor " + trustedName;
    // Mode 01777 passes on a level above the last, and on the last only with lastMayBeShared; 0775
    // has no sticky bit and fails anywhere.
    const bool mayBeShared = i + 1 < levels.size() || lastMayBeShared;
    if ((level.mode & GroupOrOthersMayWrite) != 0 && !(mayBeShared && (level.mode & Sticky) != 0))
      return level.path + " can be written by its group or by others";
  }
  return std::nullopt;
}

}  // namespace tolvik
