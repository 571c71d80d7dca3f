#include "terminal/terminfo_strings.h"

#include <term.h>

#include "terminal/capability_check.h"

namespace tolvik {

namespace {

bool IsString(const char* value) { return value != nullptr && value != reinterpret_cast<const char*>(-1); }

std::string Expanded(const char* value) { return value == nullptr ? std::string() : StripPadding(value); }

}  // namespace

bool LoadTerminfo(const std::string& term, int fd) {
  int error = 0;
  return setupterm(term.c_str(), fd, &error) == 0 && error == 1;
}

void FreeTerminfo() noexcept {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  return IsString(value) ? StripPadding(value) : std::string();
}

std::string TerminfoWithNumbers(const char* name, int count, std::string_view builtIn) {
  const std::string value = TerminfoString(name);
  if (!value.empty() && ExpandsWithNumbers(value, count)) return value;
  return std::string(builtIn);
}

const char* TerminfoCapability(const char* name) { return tigetstr(name); }

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

int TerminfoNumber(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

// Strings without parameters are sent as they stand: a % in them is text.
std::string TerminfoOutput(const std::string& capability) { return StripPadding(capability); }

std::string TerminfoOutput(const std::string& capability, int p1) {
  const std::string value = StripPadding(capability);
  if (value.empty() || !ExpandsWithNumbers(value, 1)) return {};
  return Expanded(tiparm(value.c_str(), p1));
}

std::string TerminfoOutput(const std::string& capability, int p1, int p2) {
  const std::string value = StripPadding(capability);
  if (value.empty() || !ExpandsWithNumbers(value, 2)) return {};
  return Expanded(tiparm(value.c_str(), p1, p2));
}

}  // namespace tolvik
