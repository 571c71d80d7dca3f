#pragma once
// The driver's machine on Windows, for `mnu`: the questions about files are
// answered through the file seam; no program is started (cmd.exe runs the
// launch script there, through MENU.BAT), so the Run calls give 127.

#include <string>

#include "hostfs/driver_host.h"

namespace tolvik {

class WindowsHost final : public DriverHost {
 public:
  // mnu starts no shell and holds no folder: the Windows loop is MENU.BAT.
  std::string HoldStartFolder(const std::string&) override { return "no folder is held on Windows"; }
  std::vector<FolderLevel> StartFolderLevels() override { return {}; }
  bool StartFolderExists() override { return true; }
  std::vector<FolderLevel> LevelsAbove(const std::string&) override { return {}; }
  int StartShell(const std::string&) override { return 127; }
  int RunCommand(const std::string&, const std::string&, const std::vector<std::string>&) override { return 127; }
  int StartProgram(const ProgramRun&) override { return 127; }
  void Print(std::string_view text) override;
  void PrintError(std::string_view text) override;
  void ClearScreen() override {}
  void Pause() override {}
  std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) override;
  bool IsDirectory(const std::string& path) override;
  // A file whose extension Windows runs: .EXE, .COM, .BAT or .CMD.
  bool IsProgram(const std::string& path) override;
  std::string SearchPath() override;
  std::optional<HostFileFacts> Facts(const std::string& path) override;
  unsigned UserId() override { return 0; }
  double Seconds() override { return 0; }
  std::vector<std::string> ListDirectory(const std::string& dir) override;
  FileText ReadFile(const std::string& path) override;
  FileText ReadNamedFile(const std::string& path) { return ReadFile(path); }
  std::string WriteFile(const std::string& path, std::string_view text) override;
  std::string RemoveFile(const std::string& path) override;
  std::optional<std::string> MakePrivateFolder(std::string& error) override;
  std::string RemovePrivateFolder(const std::string&) override { return {}; }
};

// The current directory, "/" between its levels.
std::optional<std::string> CurrentHostDirectory();

}  // namespace tolvik
