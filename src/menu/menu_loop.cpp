#include "menu_loop.h"

#include <string>

#include "batch_lines.h"

namespace tolvik {

namespace {
// The driver's own failures around the script, distinct from a bad option (2).
constexpr int DriverFailed = 1;
}  // namespace

int RunMenuLoop(DosSession& session, DriverHost& host) {
  for (;;) {
    const std::string dir = session.drives.HostPath(session.drives.Current());
    const std::string script = (dir == "/" ? dir : dir + "/") + std::string(LaunchScriptFile);
    // A run that writes no script must not replay the one before.
    if (std::string error = host.RemoveFile(script); !error.empty()) {
      host.PrintError("menu: cannot remove the old " + script + ": " + error + "\n");
      return DriverFailed;
    }
    const int code = host.RunShell(dir);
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
