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

bool SameRow(const TextScreen& a, const TextScreen& b, int row) {
  for (int col = 1; col <= ScreenCols; ++col)
    if (!(a.At(col, row) == b.At(col, row))) return false;
  return true;
}

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  if (a.CursorCol != b.CursorCol || a.CursorRow != b.CursorRow || !(a.Shape == b.Shape)) return false;
  for (int row = 1; row <= ScreenRows; ++row)
    if (!SameRow(a, b, row)) return false;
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

  StartWriter();
  UpdateSize();
}

void TerminalDisplay::StartWriter() {
  std::array<std::string, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    std::string& glyph = glyphs[byte];
    glyph = std::string(1, Cp437ToAscii(b));
    if (!utf8_) continue;
    const auto wide = static_cast<wchar_t>(Cp437ToUnicode(b));
    if (wcwidth(wide) != 1) continue;
    const auto code = static_cast<std::uint32_t>(wide);
    if (code < 0x80) {
      glyph = std::string(1, static_cast<char>(code));
    } else if (code < 0x800) {
      glyph = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    } else {
      glyph = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
               static_cast<char>(0x80 | (code & 0x3F))};
    }
  }

  FrameStrings strings;
  auto withTwo = [](const char* name) -> std::function<std::string(int, int)> {
    const std::string capability = TerminfoString(name);
    if (capability.empty()) return {};
    return [capability](int a, int b) { return TerminfoOutput(capability, a, b); };
  };
  auto withOne = [](const char* name) -> std::function<std::string(int)> {
    const std::string capability = TerminfoString(name);
    if (capability.empty()) return {};
    return [capability](int a) { return TerminfoOutput(capability, a); };
  };
  strings.MoveTo = withTwo("cup");
  strings.MoveToRow = withOne("vpa");
  strings.MoveToColumn = withOne("hpa");
  strings.EraseChars = withOne("ech");
  if (const std::string rep = TerminfoString("rep"); !rep.empty()) {
    // rep sends the character itself first: a stand-in, cut off again.
    strings.RepeatLast = [rep](int times) {
      const std::string bytes = TerminfoOutput(rep, 'X', times + 1);
      return bytes.starts_with('X') ? bytes.substr(1) : std::string();
    };
  }
  strings.Clear = TerminfoOutput(TerminfoString("clear"));
  strings.EraseLine = TerminfoOutput(TerminfoString("el"));
  strings.EraseUsesBackground = TerminfoFlag("bce");
  strings.Normal = TerminfoOutput(TerminfoString("sgr0"));
  strings.Bold = TerminfoOutput(TerminfoString("bold"));
  strings.Reverse = TerminfoOutput(TerminfoString("rev"));
  const std::string setaf = TerminfoString("setaf");
  const std::string setab = TerminfoString("setab");
  if (setaf.empty() || setab.empty()) colors_ = 0;
  for (int color = 0; color < colors_; ++color) {
    strings.Foreground[color] = TerminfoOutput(setaf, color);
    strings.Background[color] = TerminfoOutput(setab, color);
  }
  strings.Colors = colors_;
  strings.Rows = LINES;
  strings.Cols = COLS;
  strings.LastCellScrolls = TerminfoFlag("am") && !TerminfoFlag("xenl");
  writer_.emplace(std::move(strings), glyphs);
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
  if (writer_) writer_->Resize(LINES, COLS);
  tooSmall_ = small;
}

void TerminalDisplay::Leave() {
  ResetCursorShape();
  endwin();
  LeaveCursorBelowText();
  writer_->Forget();
}

void TerminalDisplay::Resume() {
  reset_prog_mode();  // in case something else stopped us and the shell changed the modes
  wnoutrefresh(stdscr);
  doupdate();  // the library's own resume: its modes and the keypad strings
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
  writer_->Forget();
}

void TerminalDisplay::ClearMessage() {
  werase(stdscr);
  wmove(stdscr, 0, 0);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  writer_->Forget();
}

void TerminalDisplay::Present(const TextScreen& text) {
  if (tooSmall_) {
    ShowTooSmall();
    return;
  }
  const int top = TopRowShown(text, LINES);
  if (redrawAll_ || !drawn_ || top != top_ || !SameScreen(*drawn_, text)) {
    // A window that moved is drawn afresh, as after a resume.
    const bool all = redrawAll_ || !drawn_ || top != top_;
    top_ = top;
    const int rows = LINES < ScreenRows ? LINES : ScreenRows;
    WriteOut(writer_->Frame(all ? nullptr : &*drawn_, text, top_, rows));
    drawn_ = text;
  }
  redrawAll_ = false;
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
