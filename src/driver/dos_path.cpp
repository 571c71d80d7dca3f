/*
 * Turns a DOS path into a drive and the levels below its root: pick the drive, walk the levels,
 * then check that the end is of the wanted kind. The drive table is only read; making the result
 * current is left to the caller.
 */
#include "driver/dos_path.h"

#include <vector>

#include "base/dos_levels.h"

namespace tolvik {

namespace {

DosPathResult Failed(DosPathResult::Error error) {
  DosPathResult result;
  result.error = error;
  return result;
}

}  // namespace

bool HasDrivePrefix(std::string_view text) { return NamesDrive(text) && DriveLetter(text[0]) != 0; }

DosPathResult ResolveDosPath(std::string_view text, const DriveTable& drives, DriverHost& host, PathTarget target) {
  char drive = drives.Current();
  if (HasDrivePrefix(text)) {
    drive = DriveLetter(text[0]);
    text.remove_prefix(2);
  } else if (NamesDrive(text)) {
    // The prefix has no letter here, so it must not pass as a name on the current drive.
    return Failed(DosPathResult::Error::InvalidDrive);
  }
  if (!drives.IsMapped(drive)) return Failed(DosPathResult::Error::InvalidDrive);

  DirParts parts;
  // "D:SAVES" with D: at \CHESS starts from CHESS, even while C: is current.
  if (!StartsAtRoot(text)) parts = drives.Dir(drive);
  // A drive is a folder of its own: ".." does not climb above its root.
  if (!ResolveLevels(drives.HostPath(drive, {}), parts, DosLevels(text), DotLevels::InPlace, host))
    return Failed(DosPathResult::Error::NotFound);

  const std::string hostPath = drives.HostPath(drive, parts);
  const bool fits = target == PathTarget::Directory ? host.IsDirectory(hostPath) : host.IsProgram(hostPath);
  if (!fits) return Failed(DosPathResult::Error::NotFound);
  DosPathResult result;
  result.drive = drive;
  result.parts = std::move(parts);
  return result;
}

}  // namespace tolvik
