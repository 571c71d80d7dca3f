/*
 * Matches DOS names against host names by folding case, and turns host paths into DOS form. The
 * lookup compares whole names, while the wildcard match walks pattern and name together.
 */
#include "host_names.h"

#include <vector>

#include "host_files.h"

namespace tolvik {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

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
      // On a mismatch the latest star takes one more character and the rest is retried: for
      // "*.TXT" and "a.b.txt" the first dot fails at "b", the second one fits.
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

std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name) {
  std::vector<std::string> names;
  if (hostfs::ListDirectory(dir.empty() ? "." : dir, names) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& entry : names) {
    if (entry == name) return entry;
    // Only remembered, since an exact match may still follow; among several inexact ones the first
    // listed wins.
    if (!found && EqualNoCase(entry, name)) found = entry;
  }
  return found;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (Match(pattern, name)) return true;
  // "*.*" fails on "README" for want of a dot, so it is retried as "*".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Match(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::string DosPathOf(std::string_view hostPath) {
  std::string dos = "C:";
  for (char c : hostPath) dos.push_back(c == '/' ? '\\' : c);
  // Only an empty host path gets here with two characters.
  if (dos.size() == 2) dos.push_back('\\');
  return dos;
}

}  // namespace tolvik
