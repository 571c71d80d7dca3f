/*
 * Builds the audit lines of one login and sends them to a file or to syslog. Open picks the
 * destination and comes before the first Write, which puts the constructor's prefix before each
 * event. The first append that fails clears toFile_, so that line and the later ones go to syslog,
 * and fileNamed_ decides whether they count as lost.
 */
#include "driver/audit_log.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace tolvik {

std::string AuditText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
    // control bytes below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string AuditWords(const std::vector<std::string>& words) {
  std::string out = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ',';
    out += AuditText(words[i]);
  }
  out += ']';
  return out;
}

long SecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
}

AuditLog::AuditLog(std::string user, long login)
    : prefix_("login=" + std::to_string(login) + " user=" + AuditText(user)), login_(login) {}

std::optional<std::string> AuditLog::Open(const std::optional<std::string>& file, const std::string& facility) {
  facility_ = facility;
  // Set even when opening fails below, so that Write counts the lines which then go to syslog.
  fileNamed_ = file.has_value();
  if (file) {
    if (const int error = file_.Open(*file); error == 0) {
      toFile_ = true;
      return std::nullopt;
    } else {
      OpenSystemLog(facility_);
      systemLogOpen_ = true;
      return "cannot write the log file " + *file + ": " + std::strerror(error) + "; the audit lines go to syslog";
    }
  }
  OpenSystemLog(facility_);
  systemLogOpen_ = true;
  return std::nullopt;
}

void AuditLog::Write(std::string_view event, std::string_view fields) {
  std::string line = prefix_ + " event=" + std::string(event);
  if (!fields.empty()) line += " " + std::string(fields);
  if (toFile_) {
    // Stays empty when the time cannot be converted; the line is still written.
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    if (file_.Append(std::string(stamp) + " menu[" + std::to_string(login_) + "]: " + line) == 0) return;
    // The file failed: this line and the rest go to syslog, and are counted.
    toFile_ = false;
  }
  if (!systemLogOpen_) {
    OpenSystemLog(facility_);
    systemLogOpen_ = true;
  }
  if (fileNamed_) ++lost_;
  WriteSystemLog(line);
}

void AuditLog::WriteLogout(std::string_view how) {
  // The logout line itself would be the last lost one.
  const unsigned lost = lost_ + (fileNamed_ && !toFile_ ? 1 : 0);
  // The count is put into the text before Write raises it: with 2 lines lost and the file already
  // given up, the line says lost=3.
  Write("logout", "how=" + std::string(how) + " lost=" + std::to_string(lost) +
                      " seconds=" + std::to_string(SecondsSince(start_)));
}

}  // namespace tolvik
