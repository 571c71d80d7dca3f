#include "driver/outside_loop.h"

#include <csignal>
#include <deque>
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

// A locked shell that keeps ending at once is broken: so many starts in so
// many seconds end the login instead of spinning.
constexpr std::size_t RestartLimit = 10;
constexpr double RestartWindowSeconds = 10;

// Locked, the shell's Ctrl+Break is no way out, nor a Ctrl+C or Ctrl+\ that
// reached a shell just started, before it could ignore them.
bool StartsAgain(int code) { return code == BreakExitCode || code == 128 + SIGINT || code == 128 + SIGQUIT; }

// When the shell last ended so; true when the end at `now` makes too many.
class RestartCount {
 public:
  bool TooMany(double now) {
    starts_.push_back(now);
    while (!starts_.empty() && now - starts_.front() >= RestartWindowSeconds) starts_.pop_front();
    return starts_.size() >= RestartLimit;
  }

 private:
  std::deque<double> starts_;
};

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

int RunOutsideLoop(DosSession& session, DriverHost& host) {
  std::string error;
  const ScriptFolder folder(host, error);
  if (folder.Path().empty()) {
    host.PrintError("menu: cannot make a folder for the launch script: " + error + "\n");
    return DriverFailed;
  }
  const std::string script = JoinHostPath(folder.Path(), LaunchScriptName);
  RestartCount restarts;
  for (;;) {
    // The shell starts in the start folder by its descriptor, never where
    // the script's last CD led: gone, the loop has nowhere to come back to.
    if (!host.StartFolderExists()) {
      const std::vector<FolderLevel> levels = host.StartFolderLevels();
      host.PrintError("menu: the start folder " + (levels.empty() ? std::string() : levels.back().path + " ") +
                      "is gone\n");
      return DriverFailed;
    }
    // A run that writes no script must not replay the one before.
    if (std::string why = RemoveOldScript(folder.Path(), host); !why.empty()) {
      host.PrintError("menu: cannot remove the old " + why + "\n");
      return DriverFailed;
    }
    const int code = host.StartShell(folder.Path());
    // Locked, the shell's idle timeout ends the login as leaving it does.
    if (code == IdleLogoutExitCode && session.locked) {
      session.idleLogout = true;
      return 0;
    }
    if (session.locked && StartsAgain(code)) {
      if (restarts.TooMany(host.Seconds())) {
        host.PrintError("menu: the shell ended " + std::to_string(RestartLimit) + " times in " +
                        std::to_string(static_cast<int>(RestartWindowSeconds)) + " seconds; the login ends\n");
        return DriverFailed;
      }
      continue;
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
