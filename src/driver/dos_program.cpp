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
  plan.command = Utf8ToCp437Lossy(command);
  return plan;
}

DosRun Fail(DriverHost& host, const std::string& message) {
  host.PrintError("menu: " + message + "\n");
  return DosRun::Failed;
}

// The last `count` lines of `text` that are not blank at its end, each on
// a line of its own and indented, for the end of a message.
std::string LastLines(std::string_view text, std::size_t count) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
  std::string shown;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    shown += "\n  " + std::string(lines[i]);
  return shown;
}

}  // namespace

DosBoxScreen DosBoxScreenOf(const char* display, const char* waylandDisplay, const char* sdlVideoDriver) {
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(sdlVideoDriver)) {
    const std::string_view driver(sdlVideoDriver);
    return driver == "caca" || driver == "aalib" ? DosBoxScreen::Terminal : DosBoxScreen::Window;
  }
  return set(display) || set(waylandDisplay) ? DosBoxScreen::Window : DosBoxScreen::None;
}

DosRun RunInDosBox(std::string_view line, const DriveTable& drives, const DosBoxSettings& settings, DriverHost& host) {
  const std::string_view command = TrimBlanks(DropReturnPrefixes(line));
  if (command.empty()) return DosRun::Nothing;
  const std::optional<std::string> program = FindDosBox(settings.program, host);
  if (!program)
    return Fail(host, "DOSBox runs the programs of DOS drive " + std::string(1, drives.Current()) + ": and '" +
                          settings.program + "' was not found; install the package dosbox or set --dosbox PROGRAM");
  // Over ssh without X forwarding SDL would fall back to drawing the screen
  // in letters over this terminal, unreadable at 80 x 25: better one line
  // that says so.
  if (settings.screen == DosBoxScreen::None)
    return Fail(host, "DOSBox runs the programs of DOS drive " + std::string(1, drives.Current()) +
                          ": and needs a display, but DISPLAY and WAYLAND_DISPLAY are not set; connect with ssh -X, "
                          "or set SDL_VIDEODRIVER=caca to have the DOS screen drawn in this terminal");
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
    // Its messages would land over the menu; drawn in letters, it needs the terminal.
    if (settings.screen != DosBoxScreen::Terminal) run.outputLog = JoinHostPath(*folder, DosBoxLogFile);
    if (settings.screen == DosBoxScreen::Terminal)
      host.PrintError("menu: DOSBox draws the DOS screen in this terminal; Ctrl+F9 ends it\n");
    host.StartProgram(run);
    // DOSBox ends with 0 even when it could not start; only the mark tells.
    if (!host.FindEntry(*folder, DosBoxStartMark)) {
      const FileText log = run.outputLog.empty() ? FileText{} : host.ReadFile(run.outputLog);
      const std::string said = log.state == FileText::State::Read ? LastLines(log.text, DosBoxLogLinesShown) : "";
      result = Fail(host, "DOSBox (" + *program + ") did not start; give it a display (SDL_VIDEODRIVER), or set " +
                              "--dosbox PROGRAM" + (said.empty() ? "" : "; the end of its messages:" + said));
    }
  }
  if (std::string failed = host.RemovePrivateFolder(*folder); !failed.empty())
    host.PrintError("menu: cannot remove " + *folder + ": " + failed + "\n");
  return result;
}

}  // namespace tolvik
