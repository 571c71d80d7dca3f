#include "terminal/terminfo_strings.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "posix/terminfo_file.h"
#include "terminal/capability_check.h"
#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_params.h"

namespace tolvik {

namespace {

// The entry of the terminal in use, read once at the start.
std::optional<TerminfoEntry> current;

const char* const NotAString = reinterpret_cast<const char*>(-1);

}  // namespace

bool LoadTerminfo(const std::string& term, int /*fd*/) {
  const std::vector<std::string> folders =
      TerminfoFolders(std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS"));
  const std::optional<std::string> bytes = ReadTerminfoFile(term, folders);
  if (bytes) current = TerminfoEntry::Parse(*bytes);
  return current.has_value();
}

void FreeTerminfo() noexcept { current.reset(); }

std::string TerminfoString(const char* name) {
  const char* value = current ? current->String(name) : nullptr;
  return value != nullptr ? StripPadding(value) : std::string();
}

std::string TerminfoWithNumbers(const char* name, int count, std::string_view builtIn) {
  const std::string value = TerminfoString(name);
  if (!value.empty() && ExpandsWithNumbers(value, count)) return value;
  return std::string(builtIn);
}

const char* TerminfoCapability(const char* name) {
  if (!current) return NotAString;
  // A string the entry has is a string's name: asked first, it settles nearly every name in one look.
  if (const char* value = current->String(name)) return value;
  return current->IsStringName(name) ? nullptr : NotAString;
}

bool TerminfoFlag(const char* name) { return current && current->Flag(name); }

// As the terminfo library gave them: the size that LINES and COLUMNS name
// comes before the entry's own, and without either, 24 x 80.
int TerminfoNumber(const char* name) {
  const int value = current ? current->Number(name) : -1;
  const std::string_view capability = name;
  if (capability != "lines" && capability != "cols") return value;
  if (const char* text = std::getenv(capability == "lines" ? "LINES" : "COLUMNS")) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && number > 0 && number <= 32767) return static_cast<int>(number);
  }
  if (value > 0 || !current) return value;
  return capability == "lines" ? 24 : 80;
}

// Strings without parameters are sent as they stand: a % in them is text.
std::string TerminfoOutput(const std::string& capability) { return StripPadding(capability); }

std::string TerminfoOutput(const std::string& capability, int p1) {
  const std::string value = StripPadding(capability);
  if (value.empty() || !ExpandsWithNumbers(value, 1)) return {};
  const int params[] = {p1};
  return StripPadding(ExpandTerminfo(value, params));
}

std::string TerminfoOutput(const std::string& capability, int p1, int p2) {
  const std::string value = StripPadding(capability);
  if (value.empty() || !ExpandsWithNumbers(value, 2)) return {};
  const int params[] = {p1, p2};
  return StripPadding(ExpandTerminfo(value, params));
}

}  // namespace tolvik
