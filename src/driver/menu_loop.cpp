#include "driver/menu_loop.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/dos_levels.h"
#include "base/driver_mark.h"
#include "base/launch_contract.h"
#include "base/program_halt.h"
#include "driver/batch_lines.h"

namespace tolvik {

namespace {

// The driver's own failures around the script, distinct from a bad option (2).
constexpr int DriverFailed = 1;

// DOS names ignore case, and the shell writes into an old script under
// whatever spelling it has, so every spelling goes. Empty, or the reason.
std::string RemoveOldScript(const std::string& dir, DriverHost& host) {
  // The exact name first: it goes even where the directory cannot be listed.
  std::optional<std::string> old = std::string(LaunchScriptName);
  while (old) {
    const std::string path = JoinHostPath(dir, *old);
    if (std::string error = host.RemoveFile(path); !error.empty()) return path + ": " + error;
    old = host.FindEntry(dir, LaunchScriptName);
  }
  return {};
}

// The private folder lives as long as the loop.
class ScriptFolder {
 public:
  ScriptFolder(DriverHost& host, std::string& error) : host_(host), path_(host.MakePrivateFolder(error).value_or("")) {}
  ~ScriptFolder() {
    if (!path_.empty()) host_.RemovePrivateFolder(path_);
  }
  ScriptFolder(const ScriptFolder&) = delete;
  ScriptFolder& operator=(const ScriptFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  DriverHost& host_;
  std::string path_;
};

}  // namespace

int RunMenuLoop(DosSession& session, DriverHost& host) {
  std::string error;
  const ScriptFolder folder(host, error);
  if (folder.Path().empty()) {
    host.PrintError("menu: cannot make a folder for the launch script: " + error + "\n");
    return DriverFailed;
  }
  const std::string script = JoinHostPath(folder.Path(), LaunchScriptName);
  for (;;) {
    const std::string dir = session.drives.HostPath(session.drives.Current());
    // A run that writes no script must not replay the one before.
    if (std::string why = RemoveOldScript(folder.Path(), host); !why.empty()) {
      host.PrintError("menu: cannot remove the old " + why + "\n");
      return DriverFailed;
    }
    const int code = host.RunShell(dir, folder.Path());
    // Locked, Ctrl+Break is no way out: the shell starts again.
    if (code == BreakExitCode && session.locked) continue;
    // Locked, the shell's idle timeout ends the login as leaving it does.
    if (code == IdleLogoutExitCode && session.locked) {
      session.idleLogout = true;
      return 0;
    }
    if (code != 0) return code;
    FileText text = host.ReadFile(script);
    switch (text.state) {
      case FileText::State::Missing:
        return 0;
      case FileText::State::Failed:
        host.PrintError("menu: cannot read " + script + ": " + text.error + "\n");
        return DriverFailed;
      case FileText::State::Read:
        break;
    }
    if (RunBatchScript(SplitBatchLines(text.text), session, host) == ScriptEnd::Finished) return 0;
  }
}

}  // namespace tolvik
