// Fuzz target: arbitrary bytes as a locked configuration file. Whatever the
// text, every mistake is one line "FILE:LINE: message" with a line of the
// text, in the file's order; and a file without mistakes holds only what a
// locked start may trust: absolute folders and search paths, environment
// names that are names, durations that fit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/locked_config.h"
#include "support/fuzz_check.h"

namespace tolvik {
namespace {

constexpr const char* Label = "locked.toml";

unsigned long LineOf(const std::string& error) {
  const std::string prefix = std::string(Label) + ":";
  FUZZ_CHECK(error.compare(0, prefix.size(), prefix) == 0, "a mistake names the file");
  char* end = nullptr;
  const unsigned long line = std::strtoul(error.c_str() + prefix.size(), &end, 10);
  FUZZ_CHECK(end != error.c_str() + prefix.size() && std::string_view(end).substr(0, 2) == ": ",
             "a mistake names its line");
  return line;
}

}  // namespace
}  // namespace tolvik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ConfigReading read = ParseLockedConfig(text, Label);
  unsigned long lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  unsigned long previous = 0;
  for (const std::string& error : read.errors) {
    const unsigned long line = LineOf(error);
    FUZZ_CHECK(line >= 1 && line <= lines + 1, "the line is one of the text's");
    FUZZ_CHECK(line >= previous, "the mistakes come in the file's order");
    previous = line;
  }
  if (!read.errors.empty()) return 0;
  const LockedConfig& c = read.config;
  for (const MenuChoice& menu : c.menus) {
    FUZZ_CHECK(!menu.folder.empty() && menu.folder.front() == '/', "a menu folder is absolute");
    FUZZ_CHECK(!menu.name.empty(), "a table names a group or a user");
  }
  if (c.path) {
    FUZZ_CHECK(!c.path->empty() && c.path->front() == '/', "the search path starts absolute");
    for (std::size_t colon = c.path->find(':'); colon != std::string::npos; colon = c.path->find(':', colon + 1))
      FUZZ_CHECK(colon + 1 < c.path->size() && (*c.path)[colon + 1] == '/',
                 "every entry of the search path is absolute");
  }
  if (c.logFile) FUZZ_CHECK(!c.logFile->empty() && c.logFile->front() == '/', "the log file is absolute");
  if (c.logFacility) FUZZ_CHECK(IsLogFacility(*c.logFacility), "the facility is one syslog has");
  for (const auto& [name, value] : c.env)
    FUZZ_CHECK(IsEnvironmentName(name) && value.find('\0') == std::string::npos, "env holds names and texts");
  return 0;
}
