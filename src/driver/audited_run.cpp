/*
 * Writes a launch line on construction and an end line when End is called, and nothing when the
 * session has no audit log. The destructor writes no end line, so the caller must call End once
 * the command is over.
 */
#include "driver/audited_run.h"

#include "driver/audit_log.h"

namespace tolvik {

AuditedRun::AuditedRun(DosSession& session, std::string_view command, const std::vector<std::string>& words)
    : session_(session) {
  if (session_.audit == nullptr) return;
  session_.audit->Write("launch", "entry=" + AuditText(session_.entryNote) + " command=" + AuditText(command) +
                                      " words=" + AuditWords(words));
  // A description belongs to one script only.
  session_.entryNote.clear();
}

void AuditedRun::End(const CommandEnd& end) const {
  // A signal takes the place of the status, so the line holds one of them.
  End(end.signal != 0 ? "signal=" + std::to_string(end.signal) : "status=" + std::to_string(end.status));
}

void AuditedRun::End(std::string_view fields) const {
  if (session_.audit == nullptr) return;
  session_.audit->Write("end", std::string(fields) + " seconds=" + std::to_string(SecondsSince(start_)));
}

}  // namespace tolvik
