#pragma once
// The drives that scripts may name, each a host folder, and the state that the
// DOS command interpreter keeps for them: the current drive, and for every
// drive its own current directory.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// A directory below a drive's root, one host name per level; empty at the root.
using DirParts = std::vector<std::string>;

class DriveTable {
 public:
  // C: is the host's root directory and the current drive, at its root.
  DriveTable();

  // Makes drive `letter` (a-z in either case) stand for the absolute host
  // folder `root`, its current directory at that root. False for a non-letter.
  bool Map(char letter, std::string root);
  bool IsMapped(char letter) const;

  // A DOS drive holds DOS programs, which run in the emulator, not on the
  // host. The drive must be mapped.
  void MarkDos(char letter);
  bool IsDos(char letter) const;

  char Current() const { return current_; }
  // The drive must be mapped.
  void SetCurrent(char letter);

  const DirParts& Dir(char letter) const;
  void SetDir(char letter, DirParts dir);

  // The host path of `dir` on drive `letter`: "/srv/games/chess".
  std::string HostPath(char letter, const DirParts& dir) const;
  std::string HostPath(char letter) const { return HostPath(letter, Dir(letter)); }
  // The DOS path of the drive's current directory: "D:\chess".
  std::string DosPath(char letter) const;

 private:
  struct Drive {
    bool mapped = false;
    bool dos = false;
    std::string root;
    DirParts dir;
  };
  static std::size_t IndexOf(char letter);

  std::array<Drive, 26> drives_;
  char current_ = 'C';
};

// "/home/ann" -> {"home", "ann"}; "/" -> {}.
DirParts SplitHostPath(std::string_view path);

// A drive letter in upper case, or 0 when `c` is not a letter.
char DriveLetter(char c);

}  // namespace tolvik
