/*
 * Reads capabilities through the curses library's terminfo calls and turns them into strings of
 * bytes. Parameters go through tiparm first; then tputs resolves the padding and hands each byte
 * to CollectByte, which appends it to the string Padded has set in collected.
 */
#include "screen/terminal/terminfo_strings.h"

#include <curses.h>
#include <term.h>

namespace tolvik {

namespace {

// tigetstr answers null for an absent capability and (char*)-1 for a name that is no string
// capability.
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
  // Points at a local string, so it is set only around the tputs call.
  collected = &bytes;
  tputs(value, 1, CollectByte);
  collected = nullptr;
  return bytes;
}

}  // namespace

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  return IsString(value) ? std::string(value) : std::string();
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

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

// Writes into the library's own string; copies TerminfoString gave earlier keep their bytes.
void BlankTerminfoString(const char* name) {
  char* value = tigetstr(name);
  if (IsString(value)) value[0] = '\0';
}

}  // namespace tolvik
