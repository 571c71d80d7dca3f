/*
 * Reads a decimal millisecond count, giving the fallback for unusable text.
 */
#include "terminal/esc_delay.h"

#include <algorithm>

namespace tolvik {

std::chrono::milliseconds EscTimeoutFrom(const char* escDelay, std::chrono::milliseconds fallback) {
  constexpr long Longest = 10000;
  if (escDelay == nullptr || *escDelay == '\0') return fallback;
  long ms = 0;
  for (const char* c = escDelay; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return fallback;
    // Capping at every digit prevents overflow, yet scanning continues, so "99999x" still gives
    // the fallback.
    ms = std::min(ms * 10 + (*c - '0'), Longest);
  }
  return std::chrono::milliseconds(ms);
}

}  // namespace tolvik
