/*
 * Keeps one slot per letter, A to Z, with its host root and current directory, and builds host and
 * DOS paths from them. Map fills a slot and has to come before the other setters for that letter.
 * These store what they are given without checking that a folder exists.
 */
#include "driver/drive_table.h"

#include "base/ascii.h"
#include "base/dos_levels.h"

namespace tolvik {

DriveTable::DriveTable() { Map('C', "/"); }

char DriveLetter(char c) {
  const char u = UpperAscii(c);
  return (u >= 'A' && u <= 'Z') ? u : 0;
}

// 'd' and 'D' both give 3. A non-letter has no slot: Map and IsMapped test for it first, the other
// methods rely on their caller.
std::size_t DriveTable::IndexOf(char letter) { return static_cast<std::size_t>(DriveLetter(letter) - 'A'); }

bool DriveTable::Map(char letter, std::string root) {
  if (DriveLetter(letter) == 0) return false;
  // A root of "/srv/games/" and one of "/srv/games" are the same folder.
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // Mapping a letter again replaces the whole slot, so its DOS mark and current directory are
  // lost.
  drives_[IndexOf(letter)] = Drive{true, false, std::move(root), {}};
  return true;
}

bool DriveTable::IsMapped(char letter) const { return DriveLetter(letter) != 0 && drives_[IndexOf(letter)].mapped; }

void DriveTable::MarkDos(char letter) { drives_[IndexOf(letter)].dos = true; }

bool DriveTable::IsDos(char letter) const { return IsMapped(letter) && drives_[IndexOf(letter)].dos; }

void DriveTable::SetCurrent(char letter) { current_ = DriveLetter(letter); }

const DirParts& DriveTable::Dir(char letter) const { return drives_[IndexOf(letter)].dir; }

void DriveTable::SetDir(char letter, DirParts dir) { drives_[IndexOf(letter)].dir = std::move(dir); }

std::string DriveTable::HostPath(char letter, const DirParts& dir) const {
  return JoinHostPath(drives_[IndexOf(letter)].root, dir);
}

std::string DriveTable::DosPath(char letter) const {
  std::string path{DriveLetter(letter), ':', '\\'};
  const DirParts& dir = Dir(letter);
  for (std::size_t i = 0; i < dir.size(); ++i) {
    if (i > 0) path.push_back('\\');
    path += dir[i];
  }
  return path;
}

DirParts SplitHostPath(std::string_view path) {
  DirParts parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Empty pieces are skipped: "/home//ann/" gives "home" and "ann".
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace tolvik
