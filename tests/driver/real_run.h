#pragma once
// The built `menu` program itself, started as a user starts it. The shell
// beside it is a stand-in script that plays back planned runs.

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

namespace tolvik {

namespace fs = std::filesystem;

// Start n copies plan/n.bat, if there is one, to "()TEMP.BAT" in the folder
// the driver names, then runs plan/n.sh, if there is one, and ends with the
// code in plan/n.code; a start beyond the plan ends with 99.
inline constexpr const char* ShellStandIn = R"sh(#!/bin/sh
plan="$(dirname "$0")/../plan"
n=$(( $(cat "$plan/count" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$plan/count"
pwd >> "$plan/starts"
echo "${TOLVIK_MENU-unset}" >> "$plan/marks"
echo "${TOLVIK_LOCKED-unset}" >> "$plan/locks"
[ -f "$plan/$n.code" ] || exit 99
echo "${TOLVIK_SCRIPT_DIR-unset}" >> "$plan/folders"
if [ -f "$plan/$n.bat" ]; then cp "$plan/$n.bat" "$TOLVIK_SCRIPT_DIR/()TEMP.BAT"; fi
if [ -f "$plan/$n.sh" ]; then . "$plan/$n.sh"; fi
exit "$(cat "$plan/$n.code")"
)sh";

inline constexpr const char* TraceProgram = "#!/bin/sh\nprintf '%s|%s\\n' \"$(pwd)\" \"$*\" >> trace.txt\n";

class RealRun : public ::testing::Test {
 protected:
  RealRun() : home(folder.MakeDir("home")), menu(folder.Path() + "/bin/menu") {
    folder.MakeDir("bin");
    folder.MakeDir("plan");
    fs::copy_file(MENU_PROGRAM, menu);
  }

  void AddShell() { folder.Write("bin/tolvik", ShellStandIn, true); }

  // `then`: shell commands for the stand-in to run after it wrote the script.
  void Plan(int run, int code, const std::string& script = {}, const std::string& then = {}) {
    folder.Write("plan/" + std::to_string(run) + ".code", std::to_string(code));
    if (!script.empty()) folder.Write("plan/" + std::to_string(run) + ".bat", script);
    if (!then.empty()) folder.Write("plan/" + std::to_string(run) + ".sh", then + "\n");
  }

  // Runs `menu` in the start directory with a hard time limit and no terminal;
  // `user` is the command that runs it as another user, as "setpriv ...".
  int Run(const std::string& args, const std::string& env = {}, const std::string& user = {}) {
    const std::string command = "cd '" + home + "' && timeout 30 " + user + " env " + env + " '" + menu + "' " + args +
                                " </dev/null >'" + folder.Path() + "/out' 2>'" + folder.Path() + "/err'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Lets another user reach the programs, the plan and the start folder.
  void OpenToOthers() {
    for (const std::string& path : {folder.Path(), folder.Path() + "/bin", home})
      ASSERT_EQ(chmod(path.c_str(), 0755), 0) << path;
    for (const std::string& path : {menu, folder.Path() + "/bin/tolvik"}) ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    ASSERT_EQ(chmod((folder.Path() + "/plan").c_str(), 0777), 0);
    if (folder.Exists("home/MAIN.MNU")) {
      ASSERT_EQ(chmod((home + "/MAIN.MNU").c_str(), 0644), 0);
    }
  }

  std::string Out() { return folder.Read("out"); }
  std::string Err() { return folder.Read("err"); }

  testing::ScratchDir folder;
  std::string home;
  std::string menu;
};

}  // namespace tolvik
