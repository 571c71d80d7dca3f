/*
 * Builds menu records in memory, writes them out as raw files, and runs the dump and load commands
 * in this process with their streams caught as strings. A test goes from the entry builders
 * through MenuBytes into a folder, hands that folder to Dump or Load, and compares folders through
 * FilesOf. Nothing is kept between calls.
 */
#include "mnu/mnu_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/ascii.h"
#include "mnu/mnu_commands.h"

namespace tolvik::mnu::test {

namespace fs = std::filesystem;

MenuEntry CommandEntry(std::string_view description, char drive, std::string_view path, std::string_view command,
                       bool askParams, std::string_view prompt) {
  MenuEntry entry;
  entry.Description = description;
  entry.Drive = drive;
  entry.Path = path;
  entry.Command = command;
  entry.AskParams = askParams ? 1 : 0;
  entry.ParamPrompt = prompt;
  return entry;
}

MenuEntry SubmenuEntry(std::string_view description, std::string_view fileName) {
  MenuEntry entry;
  entry.IsSubmenu = 1;
  entry.Description = description;
  entry.Path = fileName;
  return entry;
}

std::string MenuBytes(const std::vector<MenuEntry>& entries) {
  std::string bytes;
  // Each record is copied as it lies in memory, so the length is a multiple of sizeof entry; no
  // entries give an empty file.
  for (const MenuEntry& entry : entries) bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  return bytes;
}

void WriteMenu(const TempFolder& folder, const std::string& name, const std::vector<MenuEntry>& entries) {
  folder.Write(name, MenuBytes(entries));
}

std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;  // the demo's DOS folder, say
    std::string key = entry.path().filename().string();
    // Names that differ only in case fall on one key, and the file visited last wins.
    for (char& c : key) c = UpperAscii(c);
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[key] = bytes.str();
  }
  return files;
}

Outcome Dump(const std::string& folder) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = RunDump(folder, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

Outcome Load(std::string_view text, const std::string& folder, const std::string& label) {
  std::ostringstream err;
  Outcome outcome;
  // RunLoad gets no output stream, so outcome.out stays empty.
  outcome.status = RunLoad(text, label, folder, err);
  outcome.err = err.str();
  return outcome;
}

}  // namespace tolvik::mnu::test
