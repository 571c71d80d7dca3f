#include "terminal/terminal_layout.h"

namespace tolvik {

namespace {

// A blank shows nothing but its background; black is the terminal's own.
bool Visible(const Cell& cell) {
  const bool blank = cell.Ch == ' ' || cell.Ch == 0 || cell.Ch == 255;
  return !blank || AttrBg(cell.Attr) != 0;
}

}  // namespace

bool RowShowsNothing(const TextScreen& screen, int row) {
  for (int col = 1; col <= ScreenCols; ++col)
    if (Visible(screen.At(col, row))) return false;
  return true;
}

bool ScreenShowsNothing(const TextScreen& screen) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (!RowShowsNothing(screen, row)) return false;
  return true;
}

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
    while (word.size() > limit) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.emplace_back(word.substr(0, limit));
      word.remove_prefix(limit);
    }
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

int RowAfterScreen(const TextScreen& screen) {
  int row = screen.CursorCol == 1 ? screen.CursorRow : screen.CursorRow + 1;
  for (int r = ScreenRows; r >= row; --r) {
    for (int c = 1; c <= ScreenCols; ++c) {
      if (Visible(screen.At(c, r))) return r + 1;
    }
  }
  return row;
}

}  // namespace tolvik
