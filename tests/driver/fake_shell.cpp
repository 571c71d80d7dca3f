/*
 * Plays the part of the menu shell in tests: a visit becomes an exit code and, for a choice or a
 * leave, a batch script in the given folder. A choice reads its record from MAIN.MNU there and
 * turns it into script text; the same text builders also serve tests that plan scripts directly.
 */
#include "fake_shell.h"

#include <fstream>
#include <stdexcept>

#include "base/ascii.h"
#include "base/host_path.h"

namespace tolvik::test {

namespace {

void WriteScript(const std::string& dir, const std::string& text) {
  std::ofstream(dir + "/()TEMP.BAT", std::ios::binary) << text;
}

MenuEntry ReadEntry(const std::string& dir, int number) {
  std::ifstream in(dir + "/MAIN.MNU", std::ios::binary);
  MenuEntry entry;
  // Records are fixed-size and numbered from 1, so entry 3 starts at 2 * sizeof entry. Number 0 or
  // one past the end fails the read and throws.
  in.seekg(static_cast<std::streamoff>(number - 1) * static_cast<std::streamoff>(sizeof entry));
  if (!in.read(reinterpret_cast<char*>(&entry), sizeof entry))
    throw std::runtime_error("no entry " + std::to_string(number) + " in " + dir + "/MAIN.MNU");
  return entry;
}

}  // namespace

std::string CommandFormScript(const MenuEntry& entry, std::string_view params, const std::string& homeDir) {
  const std::string home = DosPathOf(homeDir);
  std::string command = entry.Command.Str();
  // Empty params still leave the blank after the command; the locked login test searches for it.
  if (entry.AskParams) command += " " + std::string(params);
  return "ECHO=OFF\r\n" + std::string(1, entry.Drive) + ":\r\n" + "CD " + entry.Path.Str() + "\r\n" + command +
         "\r\n" + home.substr(0, 1) + ":\r\n" + "CD " + home + "\r\n" + "MENU\r\n";
}

std::string LeavingFormScript() { return "CLS\r\nCD \\\r\n"; }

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

int PlayVisit(const Visit& visit, const std::string& dir) {
  switch (visit.kind) {
    case Visit::Kind::Choose:
      WriteScript(dir, CommandFormScript(ReadEntry(dir, visit.entry), visit.params, dir));
      return 0;
    case Visit::Kind::Leave:
      WriteScript(dir, LeavingFormScript());
      return 0;
    // Success without a script, unlike Leave.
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

}  // namespace tolvik::test
