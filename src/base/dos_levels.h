#pragma once
// The DOS path core that the shell's DOS layer and the loop driver share: a
// DOS path's levels, separated by "\" or "/", found on the host one by one
// without regard to case, so that the upper-case names of a menu reach host
// folders. How "." and ".." are taken is the one thing in which the two differ.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

inline bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

// True when `path` starts with a separator: it goes from the root, not from
// the current directory.
inline bool StartsAtRoot(std::string_view path) { return !path.empty() && IsDosSeparator(path.front()); }

// True when `path` begins with a character and a colon, as "D:\GAMES" does;
// whether that character names a drive is the caller's to decide.
inline bool NamesDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// "\GAMES\\CHESS/" -> {"GAMES", "CHESS"}: doubled separators name no level.
std::vector<std::string_view> DosLevels(std::string_view path);

// `name` in host folder `dir`; an empty `dir` is the current directory, so
// the name stands alone.
std::string JoinHostPath(std::string_view dir, std::string_view name);
// `parts`, one host name a level, below host folder `top`.
std::string JoinHostPath(std::string_view top, const std::vector<std::string>& parts);

// What resolving levels asks of the host's file system.
class DirectoryLookup {
 public:
  virtual ~DirectoryLookup() = default;
  // The entry of `dir` whose name equals `name` ignoring the case of a-z.
  virtual std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
};

// How the levels "." and ".." are taken on the way down.
enum class DotLevels {
  // Kept as they stand, for the host to resolve: ".." of the host's root is
  // the root, and a file before ".." is the host's to refuse.
  ToHost,
  // Taken in place: "." is skipped, ".." drops the level before and above
  // `top` there is nothing. Every level found before the last must be a
  // directory, since ".." would climb out of a file.
  InPlace,
};

// Walks `levels` down from `parts` below host folder `top`, adding each one
// as the host spells it. False when a level is not found; `parts` then holds
// the levels found up to it.
bool ResolveLevels(std::string_view top, std::vector<std::string>& parts, const std::vector<std::string_view>& levels,
                   DotLevels dots, DirectoryLookup& lookup);

}  // namespace tolvik
