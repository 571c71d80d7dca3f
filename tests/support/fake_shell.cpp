/*
 * Builds launch scripts as text and puts one on disk when a planned visit calls for it. PlayVisit
 * ties the steps together: for a chosen entry it reads the raw record from MAIN.MNU in one folder,
 * turns it into script lines and writes them into another folder, and its result stands for the
 * shell's exit code. The script builders touch no files, so a test can also compare their text
 * directly.
 */
#include "support/fake_shell.h"

#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "base/ascii.h"
#include "base/host_path.h"
#include "base/launch_contract.h"

namespace tolvik::testing {

namespace {

void WriteScript(const std::string& dir, const std::string& text) {
  std::ofstream(dir + "/" + std::string(LaunchScriptName), std::ios::binary) << text;
}

std::string ScriptOf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(LaunchLineEnd);
  return text;
}

MenuEntry ReadEntry(const std::string& dir, int number) {
  std::ifstream in(dir + "/MAIN.MNU", std::ios::binary);
  MenuEntry entry;
  // Records lie back to back and are numbered from 1, so entry 3 begins at 2 * sizeof entry. A
  // number past the last whole record makes the read fail, which throws.
  in.seekg(static_cast<std::streamoff>(number - 1) * static_cast<std::streamoff>(sizeof entry));
  if (!in.read(reinterpret_cast<char*>(&entry), sizeof entry))
    throw std::runtime_error("no entry " + std::to_string(number) + " in " + dir + "/MAIN.MNU");
  return entry;
}

}  // namespace

std::string CommandFormScript(const MenuEntry& entry, std::string_view params, const std::string& homeDir) {
  const std::string home = DosPathOf(homeDir);
  std::string command = entry.Command.Str();
  // The space goes in even when params is empty, so "EDIT" then becomes "EDIT " with a trailing
  // space.
  if (entry.AskParams) command += " " + std::string(params);
  // The last three lines lead back: the drive is the first character of home, so "C:\M" gives
  // "C:", "CD C:\M" and "MENU".
  return ScriptOf({"ECHO=OFF", std::string(1, entry.Drive) + ":", "CD " + entry.Path.Str(), command,
                   home.substr(0, 1) + ":", "CD " + home, "MENU"});
}

std::string LeavingFormScript() { return ScriptOf({"CLS", "CD \\"}); }

MenuEntry CommandEntry(char drive, std::string_view path, std::string_view command, bool askParams) {
  MenuEntry entry;
  entry.Description = "A command";
  entry.Drive = drive;
  entry.Path = path;
  entry.Command = command;
  entry.AskParams = askParams ? 1 : 0;
  if (askParams) entry.ParamPrompt = "Parameters:";
  return entry;
}

int PlayVisit(const Visit& visit, const std::string& dir, const std::string& scriptFolder) {
  switch (visit.kind) {
    case Visit::Kind::Choose:
      WriteScript(scriptFolder, CommandFormScript(ReadEntry(dir, visit.entry), visit.params, dir));
      return 0;
    case Visit::Kind::Leave:
      WriteScript(scriptFolder, LeavingFormScript());
      return 0;
    case Visit::Kind::EscWelcome:
      return 0;
    case Visit::Kind::Fail:
      return visit.code;
  }
  return 0;
}

std::string UpperDosDir(const std::string& hostDir) {
  std::string dos;
  for (char c : hostDir) dos.push_back(c == '/' ? '\\' : UpperAscii(c));
  return dos;
}

}  // namespace tolvik::testing
