#include "driver/dos_path.h"

#include <vector>

namespace tolvik {

namespace {

std::vector<std::string_view> SplitLevels(std::string_view path) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsPathSeparator(path[end])) ++end;
    if (end > start) levels.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return levels;
}

DosPathResult Failed(DosPathResult::Error error) {
  DosPathResult result;
  result.error = error;
  return result;
}

}  // namespace

bool HasDrivePrefix(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' && DriveLetter(text[0]) != 0;
}

DosPathResult ResolveDosPath(std::string_view text, const DriveTable& drives, DriverHost& host,
                             PathTarget target) {
  char drive = drives.Current();
  if (HasDrivePrefix(text)) {
    drive = DriveLetter(text[0]);
    text.remove_prefix(2);
  } else if (text.size() >= 2 && text[1] == ':') {
    return Failed(DosPathResult::Error::InvalidDrive);
  }
  if (!drives.IsMapped(drive)) return Failed(DosPathResult::Error::InvalidDrive);

  DirParts parts;
  if (text.empty() || !IsPathSeparator(text.front())) parts = drives.Dir(drive);
  const std::vector<std::string_view> levels = SplitLevels(text);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string_view level = levels[i];
    if (level == ".") continue;
    if (level == "..") {
      if (parts.empty()) return Failed(DosPathResult::Error::NotFound);
      parts.pop_back();
      continue;
    }
    std::optional<std::string> found = host.FindEntry(drives.HostPath(drive, parts), level);
    if (!found) return Failed(DosPathResult::Error::NotFound);
    parts.push_back(std::move(*found));
    // A file in the middle of a path would let ".." climb out of it.
    if (i + 1 < levels.size() && !host.IsDirectory(drives.HostPath(drive, parts)))
      return Failed(DosPathResult::Error::NotFound);
  }

  const std::string hostPath = drives.HostPath(drive, parts);
  const bool fits = target == PathTarget::Directory ? host.IsDirectory(hostPath) : host.IsProgram(hostPath);
  if (!fits) return Failed(DosPathResult::Error::NotFound);
  DosPathResult result;
  result.drive = drive;
  result.parts = std::move(parts);
  return result;
}

}  // namespace tolvik
