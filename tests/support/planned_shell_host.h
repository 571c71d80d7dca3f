#pragma once
// The machine itself, but the shell's starts are played from a plan and the
// driver's output is kept for the test.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posix/posix_host.h"
#include "support/fake_shell.h"

namespace tolvik::testing {

class PlannedShellHost : public PosixHost {
 public:
  PlannedShellHost() : PosixHost("/bin/false") {}

  std::vector<Visit> plan;
  std::vector<std::string> starts;
  std::vector<std::string> folders;  // the script folder of each start
  std::vector<mode_t> folderModes;
  std::string output;
  std::string errors;
  int clears = 0;
  int pauses = 0;

  int StartShell(const std::string& scriptFolder) override {
    const std::vector<FolderLevel> levels = StartFolderLevels();
    const std::string dir = levels.empty() ? std::string() : levels.back().path;
    starts.push_back(dir);
    folders.push_back(scriptFolder);
    struct stat st {};
    folderModes.push_back(::stat(scriptFolder.c_str(), &st) == 0 ? st.st_mode & (S_IFMT | 07777) : 0);
    if (starts.size() > plan.size()) {
      ADD_FAILURE() << "the shell was started more often than planned, in " << dir;
      return 99;
    }
    return PlayVisit(plan[starts.size() - 1], dir, scriptFolder);
  }
  void Print(std::string_view text) override { output += text; }
  void PrintError(std::string_view text) override { errors += text; }
  void ClearScreen() override { ++clears; }
  // Nobody is there to press Enter.
  void Pause() override { ++pauses; }
};

}  // namespace tolvik::testing
