/*
 * Matches a name in one scan that goes back to the latest star on a mismatch, then tries again
 * without a trailing ".*" for names that have no dot.
 */
#include "base/wildcard.h"

#include "base/ascii.h"

namespace tolvik {

namespace {

bool Match(std::string_view p, std::string_view n) {
  // Iterative glob with one backtrack point: linear in practice, no recursion.
  std::size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || UpperAscii(p[pi]) == UpperAscii(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string_view::npos) {
      // The latest star takes one more character: "*ab" on "aab" fails at the second "a", resumes
      // with starN 1 and matches.
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (Match(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Match(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace tolvik
