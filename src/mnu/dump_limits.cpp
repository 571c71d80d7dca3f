/*
 * Holds a dump's raw text against the size limit, then scans it once for nesting and stray
 * characters, and turns the first limit passed into one message.
 */
#include "mnu/dump_limits.h"

#include <algorithm>

#include "driver/toml_guard.h"

namespace tolvik::mnu {

namespace {

unsigned LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<unsigned>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

std::string DumpLimitProblem(std::string_view text, const std::string& label) {
  // A text of exactly 128 MiB passes; the size is tested first, so the scan never runs over more.
  if (text.size() > MaxDumpBytes)
    return label + ":" + std::to_string(LineAt(text, MaxDumpBytes)) + ": the dump is longer than the " +
           std::to_string(MaxDumpBytes >> 20) + " MiB that mnu load reads";
  const TomlHazard hazard = FirstTomlHazard(text, MaxDumpNesting);
  switch (hazard.kind) {
    case TomlHazard::Kind::TooDeep:
      return label + ":" + std::to_string(hazard.line) + ": nested more than " + std::to_string(MaxDumpNesting) +
             " levels deep (tables, arrays, dotted keys); a dump needs 4";
    case TomlHazard::Kind::NonAscii:
      return label + ":" + std::to_string(hazard.line) +
             ": a character beyond ASCII outside quotes and comments, where TOML has none";
    case TomlHazard::Kind::None:
      break;
  }
  return {};
}

}  // namespace tolvik::mnu
