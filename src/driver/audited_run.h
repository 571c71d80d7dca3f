#pragma once
// The audit lines around one command of a locked login: "launch" as it
// starts, "end" when it is over.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch_interpreter.h"
#include "hostfs/driver_host.h"

namespace tolvik {

class AuditedRun {
 public:
  // Writes the launch line (the entry's description the shell wrote, the
  // command as run, the typed words) when the session has an audit log.
  AuditedRun(DosSession& session, std::string_view command, const std::vector<std::string>& words);
  AuditedRun(const AuditedRun&) = delete;
  AuditedRun& operator=(const AuditedRun&) = delete;

  // The end line: its status or signal, and its length in seconds.
  void End(const CommandEnd& end) const;
  // The end line of a run told in `fields` (DOSBox's).
  void End(std::string_view fields) const;

 private:
  DosSession& session_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tolvik
