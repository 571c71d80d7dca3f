#include "driver/dos_program.h"

#include <optional>
#include <vector>

#include "base/dos_levels.h"
#include "base/host_text.h"
#include "base/search_path.h"
#include "driver/batch_words.h"
#include "driver/command_line.h"
#include "driver/dosbox_conf.h"

namespace tolvik {

namespace {

constexpr std::string_view ConfFile = "dosbox.conf";

// A program named with a "/" is a path; a bare name is looked up along the
// search path, as a shell does.
std::optional<std::string> FindDosBox(const std::string& program, DriverHost& host) {
  if (program.find('/') != std::string::npos) {
    if (host.IsProgram(program)) return program;
    return std::nullopt;
  }
  for (const std::string& dir : SearchPathEntries(host.SearchPath())) {
    // The driver runs DOSBox in its private folder, so a relative entry would mean nothing there.
    if (dir.empty() || dir.front() != '/') continue;
    if (std::string path = JoinHostPath(dir, program); host.IsProgram(path)) return path;
  }
  return std::nullopt;
}

// The start mark's drive: a letter that no DOS drive uses, from Y: down
// (Z: is DOSBox's own drive).
char FreeLetter(const DriveTable& drives) {
  for (char letter = 'Y'; letter >= 'A'; --letter)
    if (letter != 'C' && !drives.IsDos(letter)) return letter;
  return 0;
}

// The drive's current directory as DOSBox names its levels.
std::vector<std::string> DosBoxDir(char letter, const DriveTable& drives, DriverHost& host) {
  std::vector<std::string> names;
  DirParts above;
  for (const std::string& level : drives.Dir(letter)) {
    std::vector<std::string> before;
    for (std::string& name : host.ListDirectory(drives.HostPath(letter, above))) {
      if (name == level) break;
      before.push_back(std::move(name));
    }
    names.push_back(DosBoxShortName(level, before));
    above.push_back(level);
  }
  return names;
}

DosBoxPlan PlanFor(std::string_view command, const DriveTable& drives, const std::string& folder, char mark,
                   DriverHost& host) {
  DosBoxPlan plan;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (drives.IsDos(letter)) plan.mounts.push_back({letter, drives.HostPath(letter, {})});
  plan.markDrive = mark;
  plan.markFolder = folder;
  plan.drive = drives.Current();
  plan.dir = DosBoxDir(drives.Current(), drives, host);
  plan.command = DosTextOf(command);
  return plan;
}

DosRun Fail(DriverHost& host, const std::string& message) {
  host.PrintError("menu: " + message + "\n");
  return DosRun::Failed;
}

}  // namespace

DosRun RunInDosBox(std::string_view line, const DriveTable& drives, const DosBoxSettings& settings,
                   DriverHost& host) {
  const std::string_view command = TrimBlanks(DropReturnPrefixes(line));
  if (command.empty()) return DosRun::Nothing;
  const std::optional<std::string> program = FindDosBox(settings.program, host);
  if (!program)
    return Fail(host, "DOSBox runs the programs of DOS drive " + std::string(1, drives.Current()) + ": and '" +
                          settings.program + "' was not found; install the package dosbox or set --dosbox PROGRAM");
  const char mark = FreeLetter(drives);
  if (mark == 0) return Fail(host, "every drive letter is a DOS drive; DOSBox needs one more");

  std::string error;
  const std::optional<std::string> folder = host.MakePrivateFolder(error);
  if (!folder) return Fail(host, "cannot make a private folder for DOSBox: " + error);
  const std::string conf = JoinHostPath(*folder, ConfFile);
  DosRun result = DosRun::Ran;
  if (std::string failed = host.WriteFile(conf, DosBoxConfText(PlanFor(command, drives, *folder, mark, host)));
      !failed.empty()) {
    result = Fail(host, "cannot write " + conf + ": " + failed);
  } else {
    ProgramRun run;
    run.dir = *folder;
    // Only the generated settings and the user's own file: nothing from, nor
    // into, DOSBox's own settings in the home directory.
    run.argv = {*program, "-conf", conf};
    if (!settings.extraConf.empty()) run.argv.insert(run.argv.end(), {"-conf", settings.extraConf});
    run.startMark = JoinHostPath(*folder, DosBoxStartMark);
    run.startSeconds = DosBoxStartSeconds;
    host.RunProgram(run);
    // DOSBox ends with 0 even when it could not start; only the mark tells.
    if (!host.FindEntry(*folder, DosBoxStartMark))
      result = Fail(host, "DOSBox (" + *program +
                              ") did not start; see its messages above, give it a display (SDL_VIDEODRIVER), "
                              "or set --dosbox PROGRAM");
  }
  if (std::string failed = host.RemovePrivateFolder(*folder); !failed.empty())
    host.PrintError("menu: cannot remove " + *folder + ": " + failed + "\n");
  return result;
}

}  // namespace tolvik
