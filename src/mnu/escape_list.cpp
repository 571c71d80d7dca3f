/*
 * Reads lists of program names with reasons and looks names up in them without regard to ASCII
 * case. Add can be called for several lists, which share one map; Key folds the names both there
 * and in Find, so the two must keep using it. The last functions only build paths and do not test
 * whether a file is there.
 */
#include "mnu/escape_list.h"

#include "base/ascii.h"

namespace tolvik::mnu {

namespace {

// The key a name is kept under: upper case, as DOS names are.
std::string Key(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// A carriage return counts as blank, so lines ending in CR LF read like the others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<std::string> EscapeList::Add(std::string_view text, const std::string& label) {
  std::vector<std::string> problems;
  unsigned number = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so the number in a message is the line in the list.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed is taken whole, and the emptied text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsSpace(line[nameEnd])) ++nameEnd;
    const std::string_view name = line.substr(0, nameEnd);
    std::string_view reason = line.substr(nameEnd);
    while (!reason.empty() && IsSpace(reason.front())) reason.remove_prefix(1);
    if (name.find('/') != std::string_view::npos) {
      problems.push_back(label + ":" + std::to_string(number) + ": '" + std::string(name) +
                         "' is a path; the list holds file names");
      continue;
    }
    // A name given again replaces the earlier reason, also across lists, so the list added last
    // wins.
    reasons_[Key(name)] = reason.empty() ? "on the list of programs that can escape" : std::string(reason);
  }
  return problems;
}

std::optional<std::string> EscapeList::Find(std::string_view fileName) const {
  const auto found = reasons_.find(Key(fileName));
  if (found == reasons_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> InstalledEscapeLists(const std::string& programFolder) {
  const std::string name(EscapeListName);
  return {programFolder + "/../share/tolvik/" + name, programFolder + "/share/tolvik/" + name};
}

std::string LocalEscapeList() { return std::string(TOLVIK_SYSCONF_DIR "/tolvik/") + std::string(EscapeListName); }

}  // namespace tolvik::mnu
