/*
 * Cuts a batch file's text at Ctrl+Z and then into lines, each converted by LaunchLineOnHost.
 */
#include "driver/batch_lines.h"

#include "base/launch_contract.h"

namespace tolvik {

namespace {
constexpr char EndOfFile = 26;  // Ctrl+Z
}

std::vector<std::string> SplitBatchLines(std::string_view text) {
  if (std::size_t end = text.find(EndOfFile); end != std::string_view::npos) text = text.substr(0, end);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line feed at the very end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(LaunchLineOnHost(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace tolvik
