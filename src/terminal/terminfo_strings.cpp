#include "terminal/terminfo_strings.h"

#include <term.h>

namespace tolvik {

namespace {

bool IsString(const char* value) { return value != nullptr && value != reinterpret_cast<const char*>(-1); }

// tputs hands its output over one byte at a time, to a plain function.
std::string* collected = nullptr;
int CollectByte(int ch) {
  collected->push_back(static_cast<char>(ch));
  return ch;
}

std::string Padded(const char* value) {
  std::string bytes;
  if (value == nullptr) return bytes;
  collected = &bytes;
  tputs(value, 1, CollectByte);
  collected = nullptr;
  return bytes;
}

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
  return IsString(value) ? std::string(value) : std::string();
}

const char* TerminfoCapability(const char* name) { return tigetstr(name); }

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

int TerminfoNumber(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

std::string TerminfoOutput(const std::string& capability) {
  return capability.empty() ? std::string() : Padded(capability.c_str());
}

std::string TerminfoOutput(const std::string& capability, int p1) {
  return capability.empty() ? std::string() : Padded(tiparm(capability.c_str(), p1));
}

std::string TerminfoOutput(const std::string& capability, int p1, int p2) {
  return capability.empty() ? std::string() : Padded(tiparm(capability.c_str(), p1, p2));
}

}  // namespace tolvik
