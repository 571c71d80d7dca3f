#include "screen/terminal/terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/cp437.h"
#include "screen/terminal/terminal_layout.h"
#include "screen/terminal/terminfo_strings.h"

// The curses headers define macros with common names (clear, erase, move,
// timeout); they stay in this file.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tolvik {

namespace {

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  if (a.CursorCol != b.CursorCol || a.CursorRow != b.CursorRow || !(a.Shape == b.Shape)) return false;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col)
      if (!(a.At(col, row) == b.At(col, row))) return false;
  return true;
}

}  // namespace

void TerminalDisplay::WriteOut(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;  // the terminal has gone: nothing to restore on it
    }
  }
}

std::string TerminalDisplay::Check(const TerminalOptions& options) {
  outFd_ = options.OutFd;
  inFd_ = options.InFd;
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(inFd_) || !isatty(outFd_)) throw TerminalUnavailable("standard input and output must be a terminal");
  std::string term = options.TermName;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    term = env != nullptr ? env : "";
  }
  if (term.empty()) throw TerminalUnavailable("TERM is not set");
  return term;
}

void TerminalDisplay::Start(const std::string& term) {
  out_ = fdopen(dup(outFd_), "w");
  in_ = fdopen(dup(inFd_), "r");
  if (out_ == nullptr || in_ == nullptr) throw TerminalUnavailable("cannot open the terminal");
  curses_ = newterm(term.c_str(), out_, in_);
  if (curses_ == nullptr) throw TerminalUnavailable("unknown terminal type " + term);
  open_ = true;
  // Without cursor addressing (a dumb terminal, an editor's shell buffer)
  // the library can only draw the screen as scrolling lines.
  if (TerminfoString("cup").empty()) throw TerminalUnavailable("terminal type " + term + " cannot place the cursor");

  // The normal screen, not the alternate one: the library has already queued
  // the switch, so it is undone at once, and the strings are blanked so that
  // neither a resume nor the end switches again.
  const std::string leaveAlternate = TerminfoOutput(TerminfoString("rmcup"));
  BlankTerminfoString("smcup");
  BlankTerminfoString("rmcup");

  raw();  // no signals, no flow control: Ctrl+C, Ctrl+S and Ctrl+Z reach us as bytes
  noecho();
  nonl();
  keypad(stdscr, TRUE);  // the terminal's declared (application) key strings
  typeahead(-1);         // draw in full even when keys are waiting
  if (has_colors() && ColoursWanted(std::getenv("NO_COLOR"))) {
    start_color();
    use_default_colors();  // also spares the bottom row from the library's clearing at the end
    colors_ = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
  }

  if (!leaveAlternate.empty()) {
    wnoutrefresh(stdscr);
    doupdate();
    WriteOut(leaveAlternate);
    clearok(curscr, TRUE);
  }

  setCursorStyle_ = TerminfoString("Ss");
  if (setCursorStyle_.empty() && term.starts_with("xterm")) {
    // The xterm family understands the sequence whether or not its entry says so.
    setCursorStyle_ = "\x1b[%p1%d q";
  }
  bigCursor_ = !TerminfoString("cvvis").empty();

  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    wchar_t glyph = static_cast<unsigned char>(Cp437ToAscii(b));
    if (utf8_) {
      const auto wide = static_cast<wchar_t>(Cp437ToUnicode(b));
      if (wcwidth(wide) == 1) glyph = wide;
    }
    glyphs_[byte] = glyph;
  }

  UpdateSize();
}

void TerminalDisplay::Close(const TextScreen* finalScreen) noexcept {
  if (open_) {
    if (tooSmall_) {
      ClearMessage();
    } else if (finalScreen != nullptr) {
      Present(*finalScreen);
    }
    ResetCursorShape();
    endwin();
    ended_ = true;
    if (tooSmall_) {
      WriteOut(TerminfoOutput(TerminfoString("cup"), 0, 0));  // where the cleared message began
    } else {
      LeaveCursorBelowText();
    }
  }
  Cleanup();
}

void TerminalDisplay::Cleanup() noexcept {
  if (open_) {
    if (!ended_) endwin();
    delscreen(curses_);
    open_ = false;
  }
  if (out_ != nullptr) std::fclose(out_);
  if (in_ != nullptr) std::fclose(in_);
  out_ = in_ = nullptr;
  curses_ = nullptr;
}

const char* TerminalDisplay::Capability(const char* name) const { return tigetstr(name); }

void TerminalDisplay::UpdateSize() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    resizeterm(size.ws_row, size.ws_col);
  const bool small = !TerminalLargeEnough(LINES, COLS);
  if (small != tooSmall_) redrawAll_ = true;
  if (!small) messageShown_ = false;
  tooSmall_ = small;
}

void TerminalDisplay::Leave() {
  ResetCursorShape();
  endwin();
  LeaveCursorBelowText();
}

void TerminalDisplay::Resume() {
  reset_prog_mode();  // in case something else stopped us and the shell changed the modes
  UpdateSize();
  redrawAll_ = true;
}

void TerminalDisplay::Resize() {
  UpdateSize();
  redrawAll_ = true;
}

void TerminalDisplay::Tone(unsigned hz) {
  if (open_ && hz != 0 && tone_ == 0) beep();
  tone_ = hz;
}

short TerminalDisplay::PairFor(const TerminalColor& color) {
  if (color.Fg < 0) return 0;
  short& pair = pairs_[color.Fg][color.Bg];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, color.Fg, color.Bg);
    pair = nextPair_++;
  }
  return pair;
}

void TerminalDisplay::DrawCells(const TextScreen& text) {
  std::array<cchar_t, ScreenCols> line{};
  const int last = top_ + (LINES < ScreenRows ? LINES : ScreenRows) - 1;
  for (int row = top_; row <= last; ++row) {
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = text.At(col, row);
      const TerminalColor color = TerminalColorOf(cell.Attr, colors_);
      attr_t attrs = A_NORMAL;
      if (color.Bold) attrs |= A_BOLD;
      if (color.Reverse) attrs |= A_REVERSE;
      const wchar_t glyph[2] = {glyphs_[cell.Ch], L'\0'};
      setcchar(&line[col - 1], glyph, attrs, PairFor(color), nullptr);
    }
    mvwadd_wchnstr(stdscr, row - top_, 0, line.data(), ScreenCols);
  }
}

void TerminalDisplay::ShowTooSmall() {
  if (messageShown_ && !redrawAll_) return;
  werase(stdscr);
  const std::vector<std::string> lines = WrapText(TooSmallMessage, COLS);
  const int top = LINES > static_cast<int>(lines.size()) ? (LINES - static_cast<int>(lines.size())) / 2 : 0;
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    const int width = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + static_cast<int>(i), COLS > width ? (COLS - width) / 2 : 0, lines[i].c_str(), COLS);
  }
  clearok(curscr, TRUE);
  redrawAll_ = false;
  messageShown_ = true;
  drawn_.reset();  // the whole screen again once the terminal is large enough
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::ClearMessage() {
  werase(stdscr);
  wmove(stdscr, 0, 0);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::Present(const TextScreen& text) {
  if (tooSmall_) {
    ShowTooSmall();
    return;
  }
  const int top = TopRowShown(text, LINES);
  if (redrawAll_ || !drawn_ || top != top_ || !SameScreen(*drawn_, text)) {
    top_ = top;
    DrawCells(text);
    drawn_ = text;
  }
  if (redrawAll_) clearok(curscr, TRUE);
  redrawAll_ = false;
  wmove(stdscr, text.CursorRow - top_, text.CursorCol - 1);
  wnoutrefresh(stdscr);
  doupdate();
  ApplyCursorShape(text.Shape);
}

void TerminalDisplay::ApplyCursorShape(CursorShape shape) {
  if (setCursorStyle_.empty() && !bigCursor_) return;
  if (!startShape_) startShape_ = shape;
  if (!(shape == *startShape_)) shapeChanged_ = true;
  if (!shapeChanged_) return;  // until the program sets one, the cursor keeps the user's shape
  const int style = CursorStyleOf(shape);
  if (style == appliedStyle_) return;
  if (!setCursorStyle_.empty()) {
    WriteOut(TerminfoOutput(setCursorStyle_, style));
  } else {
    curs_set(style == BlockCursorStyle ? 2 : 1);  // cvvis, cnorm
  }
  appliedStyle_ = style;
}

void TerminalDisplay::ResetCursorShape() {
  if (appliedStyle_ == 0) return;
  if (!setCursorStyle_.empty()) {
    WriteOut(std::string(TerminalsOwnCursorStyle));
  } else {
    curs_set(1);
  }
  appliedStyle_ = 0;
}

void TerminalDisplay::LeaveCursorBelowText() {
  if (!drawn_ || tooSmall_) return;
  const int row = RowAfterScreen(*drawn_) - (top_ - 1);
  const std::string cup = TerminfoString("cup");
  if (cup.empty()) return;
  if (row <= LINES) {
    WriteOut(TerminfoOutput(cup, row - 1, 0));
  } else {
    WriteOut(TerminfoOutput(cup, LINES - 1, 0) + "\r\n");  // scrolls the full screen up by one
  }
}

}  // namespace tolvik
