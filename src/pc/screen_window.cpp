/*
 * Fits the 80x25 screen into a smaller window: WrapText cuts a message into lines, and TopRowShown
 * picks the first screen row to show.
 */
#include "pc/screen_window.h"

namespace tolvik {

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  const auto limit = static_cast<std::size_t>(width < 1 ? 1 : width);
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    // The pending line goes out first to keep the order: at width 5, "ab cdefghi" gives "ab",
    // "cdefg", "hi".
    while (word.size() > limit) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.emplace_back(word.substr(0, limit));
      word.remove_prefix(limit);
    }
    // Repeated blanks give empty words, so they collapse into one.
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > limit) lines.push_back(std::move(line)), line.clear();
    if (!line.empty()) line.push_back(' ');
    line.append(word);
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

int TopRowShown(const TextScreen& screen, int rows) {
  if (rows >= ScreenRows) return 1;
  return screen.CursorRow > rows ? ScreenRows - rows + 1 : 1;
}

}  // namespace tolvik
