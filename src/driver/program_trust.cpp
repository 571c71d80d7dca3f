/*
 * Looks a command's program up once and judges where it lies before any command is built.
 * LockedShellLine hands the path found to OthersMayPlace, which tests the folder with
 * OthersMayWrite and, if a sticky bit may help, the program's owner. A refusal returns early, with
 * the command left unset.
 */
#include "driver/program_trust.h"

#include "base/launch_contract.h"
#include "driver/command_line.h"

namespace tolvik {

bool OthersMayWrite(const HostFileFacts& folder, unsigned user) {
  return (folder.owner != 0 && folder.owner != user) || (folder.mode & 022) != 0;
}

bool OthersMayPlace(const std::string& path, DriverHost& host) {
  const std::size_t slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::optional<HostFileFacts> folder = host.Facts(folderPath);
  const unsigned user = host.UserId();
  if (!folder) return true;
  if (!OthersMayWrite(*folder, user)) return false;
  // In a sticky folder only a file's owner (and the folder's, and root) may
  // rename or remove it.
  if ((folder->mode & 01000) == 0 || (folder->owner != 0 && folder->owner != user)) return true;
  const std::optional<HostFileFacts> program = host.Facts(path);
  // Without facts the program's owner is unknown, so it counts as placed by others.
  return !program || (program->owner != 0 && program->owner != user);
}

LockedLine LockedShellLine(std::string_view line, const DriveTable& drives, DriverHost& host) {
  const std::size_t mark = line.rfind(ParamMark);
  // Without a mark, rfind gives npos and the whole line is taken.
  const std::string_view command = line.substr(0, mark);
  const std::string_view word = ProgramWord(command);
  LockedLine locked;
  const std::optional<std::string> program = word.empty() ? std::nullopt : FindProgram(word, drives, host);
  if (program && OthersMayPlace(*program, host)) {
    locked.refused = program;
    return locked;
  }
  // A word that finds no program is not refused; it arrives here with program empty.
  locked.command = PlainWordsLine(line, program);
  locked.program = program;
  return locked;
}

}  // namespace tolvik
