#include "driver/batch_interpreter.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/launch_contract.h"
#include "base/shell_exec.h"
#include "driver/audited_run.h"
#include "driver/batch_words.h"
#include "driver/command_line.h"
#include "driver/dos_messages.h"
#include "driver/dos_path.h"
#include "driver/dos_program.h"
#include "driver/program_trust.h"

namespace tolvik {

namespace {

class Interpreter {
 public:
  Interpreter(DosSession& session, DriverHost& host) : s_(session), drives_(session.drives), host_(host) {}

  // False when the line starts the loop again.
  bool RunLine(std::string_view raw) {
    std::string_view line = SkipBlanks(raw);
    bool shown = s_.echoOn;
    if (!line.empty() && line.front() == '@') {
      shown = false;
      line = SkipBlanks(line.substr(1));
    }
    // An empty line and a label do nothing and are never shown.
    if (line.empty() || line.front() == ':') return true;
    if (shown) host_.Print(drives_.DosPath(drives_.Current()) + ">" + std::string(line) + "\n");

    const std::string_view word = TrimBlanks(line);
    if (std::optional<std::string_view> args = ArgumentsAfter(word, "ECHO")) {
      if (EqualsUpperWord(*args, "OFF") || EqualsUpperWord(*args, "ON")) {
        s_.echoOn = EqualsUpperWord(*args, "ON");
        return true;
      }
      if (args->empty()) {
        host_.Print(s_.echoOn ? "ECHO is on\n" : "ECHO is off\n");
        return true;
      }
    }
    if (ArgumentsAfter(word, "REM")) {
      // What the shell says of the entry: the text after the remark, exactly.
      if (s_.locked)
        s_.entryNote =
            std::string(line.size() > EntryRemark.size() ? line.substr(EntryRemark.size()) : std::string_view());
      return true;
    }
    if (word.size() == 2 && word[1] == ':') {
      ChangeDrive(word[0]);
      return true;
    }
    for (std::string_view name : {std::string_view("CD"), std::string_view("CHDIR")}) {
      // "CD\" and "CD.." need no blank after the name.
      if (std::optional<std::string_view> args = ArgumentsAfter(word, name, "\\/.")) {
        ChangeDirectory(*args);
        return true;
      }
    }
    if (ArgumentsAfter(word, "CLS")) {
      host_.ClearScreen();
      return true;
    }
    if (ArgumentsAfter(word, "MENU")) return false;
    RunCommand(line);
    return true;
  }

 private:
  void ChangeDrive(char letter) {
    if (!drives_.IsMapped(letter)) {
      host_.Print(InvalidDriveMessage);
      return;
    }
    drives_.SetCurrent(letter);
  }

  void ChangeDirectory(std::string_view path) {
    // Without a directory, CD tells where the drive stands.
    if (path.empty() || (path.size() == 2 && path[1] == ':')) {
      const char letter = path.empty() ? drives_.Current() : path[0];
      if (!drives_.IsMapped(letter))
        host_.Print(InvalidDriveMessage);
      else
        host_.Print(drives_.DosPath(letter) + "\n");
      return;
    }
    DosPathResult found = ResolveDosPath(path, drives_, host_, PathTarget::Directory);
    switch (found.error) {
      case DosPathResult::Error::InvalidDrive:
        host_.Print(InvalidDriveMessage);
        return;
      case DosPathResult::Error::NotFound:
        host_.Print(InvalidDirectoryMessage);
        return;
      case DosPathResult::Error::None:
        // The drive named in the path gets the directory; the current drive stays.
        drives_.SetDir(found.drive, std::move(found.parts));
        return;
    }
  }

  void RunCommand(std::string_view line) {
    if (drives_.IsDos(drives_.Current())) {
      // DOS has no quoting: a DOS program's typed words go to it as DOS
      // itself would pass them, inside DOSBox.
      std::string dosLine(line);
      std::replace(dosLine.begin(), dosLine.end(), ParamMark, ' ');
      const AuditedRun audited(s_, dosLine, {});
      const DosRun ran = RunInDosBox(dosLine, drives_, s_.dosbox, host_);
      audited.End(ran == DosRun::Ran ? "dosbox=ran" : "dosbox=failed");
      // Why DOSBox did not run stays on the screen until the user has read it.
      if (ran == DosRun::Failed || (ran == DosRun::Ran && s_.pauseAfterCommand)) host_.Pause();
      return;
    }
    ShellCommand command;
    std::optional<std::string> program;
    if (s_.locked) {
      LockedLine locked = LockedShellLine(line, drives_, host_);
      if (locked.refused) {
        // Anyone who may write that folder may have put this program there.
        host_.PrintError("menu: " + *locked.refused + " is not run: others may write its folder\n");
        host_.Pause();
        return;
      }
      command = std::move(locked.command);
      program = std::move(locked.program);
    } else {
      const std::string_view word = ProgramWord(line);
      if (!word.empty()) program = FindProgram(word, drives_, host_);
      command.line = ShellLineOf(line, program);
    }
    if (TrimBlanks(command.line).empty()) return;
    // A program found here, with words that mean nothing more to /bin/sh,
    // starts without it: the path run is the path found (and checked).
    const std::optional<std::vector<std::string>> words =
        program ? PlainCommandWords(command.line, command.args) : std::nullopt;
    const std::string dir = drives_.HostPath(drives_.Current());
    // Its status does not stop the script: DOS goes on after any program.
    if (s_.audit != nullptr) {
      const AuditedRun audited(s_, ShellLineFor(line.substr(0, line.rfind(ParamMark)), drives_, host_),
                               TypedWords(line));
      audited.End(words ? host_.RunFoundProgram(dir, command.line, command.args, *words)
                        : host_.RunAuditedCommand(dir, command.line, command.args));
    } else if (words) {
      host_.RunFoundProgram(dir, command.line, command.args, *words);
    } else {
      host_.RunCommand(dir, command.line, command.args);
    }
    if (s_.pauseAfterCommand) host_.Pause();
  }

  DosSession& s_;
  DriveTable& drives_;
  DriverHost& host_;
};

}  // namespace

ScriptEnd RunBatchScript(const std::vector<std::string>& lines, DosSession& session, DriverHost& host) {
  Interpreter interpreter(session, host);
  for (const std::string& line : lines)
    if (!interpreter.RunLine(line)) return ScriptEnd::MenuAgain;
  return ScriptEnd::Finished;
}

}  // namespace tolvik
