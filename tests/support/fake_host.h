#pragma once
// A machine in memory for the interpreter and the loop: a small file tree,
// and a record of everything the driver asked to run or print.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hostfs/driver_host.h"

namespace tolvik::testing {

class FakeHost : public DriverHost {
 public:
  enum class Kind { Directory, Program, File };

  // Each adds the missing parent directories as well.
  void AddDirectory(const std::string& path) { Add(path, Kind::Directory); }
  void AddProgram(const std::string& path) { Add(path, Kind::Program); }
  void AddFile(const std::string& path, std::string text = {});

  struct Ran {
    std::string dir;
    std::string line;
    std::vector<std::string> args = {};  // $1 on
    bool operator==(const Ran&) const = default;
  };

  // The stand-in shell; without one every start ends with 0 and writes nothing.
  std::function<int(const std::string& dir)> shell;
  int commandStatus = 0;  // what every command returns
  std::string searchPath = "/usr/local/bin:/usr/bin";

  // A stand-in for the programs the driver starts itself; without one each
  // ends with 0 and does nothing.
  std::function<int(const ProgramRun& run)> program;
  bool privateFolderFails = false;

  std::vector<std::string> shellStarts;
  std::vector<ProgramRun> programs;
  std::vector<std::string> privateFolders;  // those made and not yet removed
  std::vector<Ran> commands;
  std::vector<std::vector<std::string>> foundPrograms;
  std::string output;
  std::string errors;
  int clears = 0;
  int pauses = 0;
  std::set<std::string> unremovable;         // RemoveFile fails on these
  std::set<std::string> unreadable;          // ReadFile fails on these
  std::map<std::string, std::string> texts;  // the contents of files
  // What Facts tells of an entry; one without is root's, 0755 or 0644,
  // readable, and as long as its text.
  std::map<std::string, HostFileFacts> facts;
  unsigned userId = 0;

  // The start folder as held; `startFolderGone` once it has been removed.
  std::string startFolder;
  bool startFolderGone = false;
  std::string HoldStartFolder(const std::string& dir) override;
  // Each folder from / down, with its Facts.
  std::vector<FolderLevel> StartFolderLevels() override { return LevelsOf(startFolder); }
  // A file's own folder, or its link's in `links`.
  std::vector<FolderLevel> LevelsAbove(const std::string& path) override;
  std::map<std::string, std::string> links;  // a link's path and the real path it leads to
  bool StartFolderExists() override { return !startFolderGone; }
  // Starts the stand-in shell in the held start folder.
  int StartShell(const std::string& scriptFolder) override;
  // The folder the last start of the shell was told to write its script
  // into, and that script.
  std::string scriptFolder;
  std::string ScriptPath() const { return scriptFolder + "/()TEMP.BAT"; }
  int RunCommand(const std::string& dir, const std::string& line, const std::vector<std::string>& args) override;
  // Recorded in `commands` too, its words in `foundPrograms`.
  CommandEnd RunFoundProgram(const std::string& dir, const std::string& line, const std::vector<std::string>& args,
                             const std::vector<std::string>& words) override;
  int StartProgram(const ProgramRun& run) override;
  void Print(std::string_view text) override { output += text; }
  void PrintError(std::string_view text) override { errors += text; }
  void ClearScreen() override { ++clears; }
  void Pause() override { ++pauses; }
  std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) override;
  bool IsDirectory(const std::string& path) override { return KindOf(path) == Kind::Directory; }
  bool IsProgram(const std::string& path) override { return KindOf(path) == Kind::Program; }
  std::string SearchPath() override { return searchPath; }
  std::optional<HostFileFacts> Facts(const std::string& path) override;
  unsigned UserId() override { return userId; }
  double now = 0;  // what Seconds tells
  double Seconds() override { return now; }
  std::vector<std::string> ListDirectory(const std::string& dir) override;
  FileText ReadFile(const std::string& path) override;
  std::string WriteFile(const std::string& path, std::string_view text) override;
  std::string RemoveFile(const std::string& path) override;
  std::optional<std::string> MakePrivateFolder(std::string& error) override;
  std::string RemovePrivateFolder(const std::string& folder) override;

 private:
  void Add(const std::string& path, Kind kind);
  std::vector<FolderLevel> LevelsOf(const std::string& dir);
  std::optional<Kind> KindOf(const std::string& path) const;
  std::map<std::string, Kind> entries_{{"/", Kind::Directory}};
};

}  // namespace tolvik::testing
