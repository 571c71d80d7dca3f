/*
 * Makes a fresh folder under the first base that passes the checks, and later empties and deletes
 * it. Make goes through the bases in order; OpenBase opens a base level by level and judges the
 * levels' owners and modes, and only then is a random name created and opened relative to the held
 * base. Both descriptors move into the object, so Remove works from them and not from the path.
 * Reasons for refused bases gather in the error text, which can be non-empty even on success:
 * callers must test the pointer.
 */
#include "posix/private_folder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "base/dos_levels.h"
#include "posix/call_result.h"

namespace tolvik {

namespace {

constexpr unsigned PrivateMode = 0700;
constexpr unsigned OthersAnyRight = 0077;
constexpr int NameTries = 100;
constexpr std::string_view NameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

struct Base {
  const char* variable;  // nullptr for /tmp
  bool ownOnly;          // the user's own, and no one else may even enter it
};
constexpr Base Bases[] = {{"XDG_RUNTIME_DIR", true}, {"TMPDIR", false}, {nullptr, false}};

// Six letters nobody can guess, as mkdtemp makes them; empty without entropy.
std::string RandomTail() {
  unsigned char bytes[6] = {};
  if (getentropy(bytes, sizeof bytes) != 0) return {};
  std::string tail;
  // The remainder picks one of 62 letters: byte 65 gives index 3, a 'D'.
  for (unsigned char b : bytes) tail.push_back(NameLetters[b % NameLetters.size()]);
  return tail;
}

// Why `path` cannot hold the folder; nothing when `base` is held and may,
// `resolved` then its path without links.
std::optional<std::string> OpenBase(const std::string& path, bool ownOnly, HeldFolder& base, std::string& resolved) {
  std::vector<FolderLevel> levels;
  std::string error;
  base = OpenByLevels(path, levels, error);
  if (!base.IsOpen()) return error;
  resolved = levels.back().path;
  const unsigned user = geteuid();
  if (auto why = UntrustedLevel(levels, user, "the user menu runs as", !ownOnly)) return why;
  const FolderLevel& last = levels.back();
  // Mode 0700 leaves 0 under the mask 0077; mode 0750 leaves 0050 and is refused.
  if (ownOnly && (last.owner != user || (last.mode & OthersAnyRight) != 0))
    return last.path + " is not the user's own with mode 0700";
  return std::nullopt;
}

// Empties the folder `dir`; the first failure, or 0.
int RemoveWithin(int dir) {
  std::vector<std::string> names;
  int first = NamesIn(dir, names);
  // One failure does not stop the loop, so as much as possible is removed.
  for (const std::string& name : names) {
    if (unlinkat(dir, name.c_str(), 0) == 0) continue;
    int error = errno;
    // Linux answers EISDIR when a folder is unlinked as a file, which finds folders without a
    // stat. O_NOFOLLOW then fails the open if a link has taken the name meanwhile.
    if (error == EISDIR) {
      const int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      error = sub < 0 ? hostfs::Errno() : RemoveWithin(sub);
      if (sub >= 0) close(sub);
      // Removed only once it was emptied without error; otherwise the inner error is the one
      // reported.
      if (error == 0 && unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0) error = hostfs::Errno();
    }
    if (first == 0) first = error;
  }
  return first;
}

}  // namespace

std::unique_ptr<PrivateFolder> PrivateFolder::Make(std::string_view prefix, std::string& error) {
  error.clear();
  for (const Base& candidate : Bases) {
    std::string path = "/tmp";
    if (candidate.variable != nullptr) {
      const char* value = std::getenv(candidate.variable);
      // Unset, empty or relative: nothing to try.
      if (value == nullptr || value[0] != '/') continue;
      path = value;
    }
    HeldFolder base;
    std::string resolved;
    std::optional<std::string> why = OpenBase(path, candidate.ownOnly, base, resolved);
    for (int i = 0; !why && i < NameTries; ++i) {
      const std::string tail = RandomTail();
      if (tail.empty()) {
        why = std::string("no random name: ") + std::strerror(hostfs::Errno());
        break;
      }
      const std::string name = std::string(prefix) + "-" + tail;
      if (mkdirat(base.Fd(), name.c_str(), PrivateMode) != 0) {
        // A taken name costs one of the 100 tries; any other error ends the work on this base.
        if (errno == EEXIST) continue;
        why = path + ": " + std::strerror(errno);
        break;
      }
      HeldFolder folder(openat(base.Fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!folder.IsOpen()) {
        why = path + "/" + name + ": " + std::strerror(hostfs::Errno());
        // The folder was just made and must not be left behind; the reason is saved first because
        // this call may change errno.
        unlinkat(base.Fd(), name.c_str(), AT_REMOVEDIR);
        break;
      }
      return std::unique_ptr<PrivateFolder>(
          new PrivateFolder(std::move(base), std::move(folder), name, JoinHostPath(resolved, name)));
    }
    // No reason by now means that every try met an existing name.
    if (!why) why = path + ": no free name";
    error += (error.empty() ? "" : "; ") + *why;
  }
  return nullptr;
}

std::string PrivateFolder::Remove() {
  int error = RemoveWithin(folder_.Fd());
  // The folder itself goes last, by its name in the base, since only an empty folder can be
  // removed.
  if (error == 0 && unlinkat(base_.Fd(), name_.c_str(), AT_REMOVEDIR) != 0) error = hostfs::Errno();
  return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace tolvik
