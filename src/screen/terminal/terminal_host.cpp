#include "screen/terminal/terminal_host.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <optional>

#include "base/cp437.h"
#include "screen/terminal/key_decoder.h"
#include "screen/terminal/pc_colors.h"
#include "screen/terminal/pc_keyboard.h"
#include "base/program_halt.h"
#include "screen/terminal/terminal_keys.h"
#include "screen/terminal/terminal_layout.h"
#include "screen/terminal/terminal_signals.h"
#include "screen/terminal/terminfo_strings.h"

// The curses headers define macros with common names (clear, erase, move,
// timeout); they stay in this file.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace tolvik {

namespace {

using Clock = std::chrono::steady_clock;

TerminalHost* openHost = nullptr;

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  if (a.CursorCol != b.CursorCol || a.CursorRow != b.CursorRow || !(a.Shape == b.Shape)) return false;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col)
      if (!(a.At(col, row) == b.At(col, row))) return false;
  return true;
}

}  // namespace

struct TerminalHost::State {
  TerminalOptions options;
  std::optional<TerminalSignals> signals;
  FILE* out = nullptr;
  FILE* in = nullptr;
  SCREEN* screen = nullptr;
  bool open = false;
  bool ended = false;  // endwin has run

  bool utf8 = false;
  int colors = 0;  // 0 without colour, else 8 or 16
  std::array<std::array<short, 8>, 16> pairs{};
  short nextPair = 1;
  std::array<wchar_t, 256> glyphs{};

  std::optional<KeyDecoder> decoder;
  std::deque<KeyEvent> keys;
  bool breakPending = false;
  unsigned tone = 0;

  bool tooSmall = false;
  bool messageShown = false;
  bool redrawAll = true;
  std::optional<TextScreen> drawn;

  std::string setCursorStyle;    // DECSCUSR with one parameter, or empty
  std::string resetCursorStyle;  // back to the terminal's own cursor
  std::optional<CursorShape> startShape;
  bool shapeChanged = false;  // the program has set a shape other than the one at start
  int appliedStyle = 0;       // 0: the terminal's own

  void Open();
  void Cleanup() noexcept;
  void WriteOut(const std::string& bytes) const;
  void UpdateSize();
  void HandleSignals();
  void Present(const TextScreen& screen);
  void DrawCells(const TextScreen& screen);
  void ShowTooSmall();
  void ApplyCursorShape(CursorShape shape);
  void ResetCursorShape();
  void LeaveCursorBelowText();
  short PairFor(const TerminalColor& color);
  void Pump(std::optional<Clock::time_point> until);
  void Suspend();
  void TakeControlKeys();  // outside a key wait: Ctrl+C becomes the break flag, Ctrl+Z suspends
};

void TerminalHost::State::WriteOut(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(options.OutFd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;  // the terminal has gone: nothing to restore on it
    }
  }
}

void TerminalHost::State::Open() {
  std::setlocale(LC_CTYPE, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(options.InFd) || !isatty(options.OutFd))
    throw TerminalUnavailable("standard input and output must be a terminal");
  std::string term = options.TermName;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    term = env != nullptr ? env : "";
  }
  if (term.empty()) throw TerminalUnavailable("TERM is not set");

  // Before the library starts, which then leaves these signals to us.
  signals.emplace();
  out = fdopen(dup(options.OutFd), "w");
  in = fdopen(dup(options.InFd), "r");
  if (out == nullptr || in == nullptr) throw TerminalUnavailable("cannot open the terminal");
  screen = newterm(term.c_str(), out, in);
  if (screen == nullptr) throw TerminalUnavailable("unknown terminal type " + term);
  open = true;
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
  if (has_colors()) {
    start_color();
    use_default_colors();  // also spares the bottom row from the library's clearing at the end
    colors = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
  }

  if (!leaveAlternate.empty()) {
    wnoutrefresh(stdscr);
    doupdate();
    WriteOut(leaveAlternate);
    clearok(curscr, TRUE);
  }

  setCursorStyle = TerminfoString("Ss");
  resetCursorStyle = TerminfoString("Se");
  if (setCursorStyle.empty() && term.starts_with("xterm")) {
    // The xterm family understands the sequence whether or not its entry says so.
    setCursorStyle = "\x1b[%p1%d q";
    resetCursorStyle = "\x1b[0 q";
  }

  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    wchar_t glyph = static_cast<unsigned char>(Cp437ToAscii(b));
    if (utf8) {
      const auto wide = static_cast<wchar_t>(Cp437ToUnicode(b));
      if (wcwidth(wide) == 1) glyph = wide;
    }
    glyphs[byte] = glyph;
  }

  KeyDecoderConfig config;
  config.EscTimeout = options.EscTimeout;
  config.Utf8 = utf8;
  config.Layout = LayoutOfTerminal(term);
  config.Declared = DeclaredKeys([](const char* name) -> const char* { return tigetstr(name); }, config.Layout);
  decoder.emplace(std::move(config));

  UpdateSize();
}

void TerminalHost::State::Cleanup() noexcept {
  if (open) {
    if (!ended) endwin();
    delscreen(screen);
    open = false;
  }
  if (out != nullptr) std::fclose(out);
  if (in != nullptr) std::fclose(in);
  out = in = nullptr;
  screen = nullptr;
  signals.reset();
}

void TerminalHost::State::UpdateSize() {
  winsize size{};
  if (ioctl(options.OutFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    resizeterm(size.ws_row, size.ws_col);
  const bool small = !TerminalLargeEnough(LINES, COLS);
  if (small != tooSmall) redrawAll = true;
  if (!small) messageShown = false;
  tooSmall = small;
}

void TerminalHost::State::HandleSignals() {
  const SignalReport report = signals->Take();
  if (report.Terminate != 0) throw ProgramHalt{128 + report.Terminate, {}};
  if (report.Interrupt) breakPending = true;
  if (report.Suspend) Suspend();
  if (report.Resumed) {
    reset_prog_mode();  // in case something else stopped us and the shell changed the modes
    redrawAll = true;
  }
  if (report.Resized || report.Resumed) {
    UpdateSize();
    redrawAll = true;
  }
}

short TerminalHost::State::PairFor(const TerminalColor& color) {
  if (color.Fg < 0) return 0;
  short& pair = pairs[color.Fg][color.Bg];
  if (pair == 0 && nextPair < COLOR_PAIRS) {
    init_pair(nextPair, color.Fg, color.Bg);
    pair = nextPair++;
  }
  return pair;
}

void TerminalHost::State::DrawCells(const TextScreen& screen) {
  std::array<cchar_t, ScreenCols> line{};
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = screen.At(col, row);
      const TerminalColor color = TerminalColorOf(cell.Attr, colors);
      attr_t attrs = A_NORMAL;
      if (color.Bold) attrs |= A_BOLD;
      if (color.Reverse) attrs |= A_REVERSE;
      const wchar_t text[2] = {glyphs[cell.Ch], L'\0'};
      setcchar(&line[col - 1], text, attrs, PairFor(color), nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, line.data(), ScreenCols);
  }
}

void TerminalHost::State::ShowTooSmall() {
  if (messageShown && !redrawAll) return;
  werase(stdscr);
  const std::vector<std::string> lines = WrapText(TooSmallMessage, COLS);
  const int top = LINES > static_cast<int>(lines.size()) ? (LINES - static_cast<int>(lines.size())) / 2 : 0;
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    const int width = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + static_cast<int>(i), COLS > width ? (COLS - width) / 2 : 0, lines[i].c_str(), COLS);
  }
  clearok(curscr, TRUE);
  redrawAll = false;
  messageShown = true;
  drawn.reset();  // the whole screen again once the terminal is large enough
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalHost::State::Present(const TextScreen& screen) {
  if (tooSmall) {
    ShowTooSmall();
    return;
  }
  if (redrawAll || !drawn || !SameScreen(*drawn, screen)) {
    DrawCells(screen);
    drawn = screen;
  }
  if (redrawAll) clearok(curscr, TRUE);
  redrawAll = false;
  wmove(stdscr, screen.CursorRow - 1, screen.CursorCol - 1);
  wnoutrefresh(stdscr);
  doupdate();
  ApplyCursorShape(screen.Shape);
}

void TerminalHost::State::ApplyCursorShape(CursorShape shape) {
  if (setCursorStyle.empty()) return;
  if (!startShape) startShape = shape;
  if (!(shape == *startShape)) shapeChanged = true;
  if (!shapeChanged) return;  // until the program sets one, the cursor keeps the user's shape
  const int style = CursorStyleOf(shape);
  if (style == appliedStyle) return;
  WriteOut(TerminfoOutput(setCursorStyle, style));
  appliedStyle = style;
}

void TerminalHost::State::ResetCursorShape() {
  if (appliedStyle == 0) return;
  WriteOut(TerminfoOutput(resetCursorStyle));
  appliedStyle = 0;
}

void TerminalHost::State::LeaveCursorBelowText() {
  if (!drawn || tooSmall) return;  // the library has left the cursor on the bottom row
  const int row = RowAfterScreen(*drawn);
  const std::string cup = TerminfoString("cup");
  if (cup.empty()) return;
  if (row <= LINES) {
    WriteOut(TerminfoOutput(cup, row - 1, 0));
  } else {
    WriteOut(TerminfoOutput(cup, LINES - 1, 0) + "\r\n");  // scrolls the full screen up by one
  }
}

void TerminalHost::State::Suspend() {
  ResetCursorShape();
  endwin();
  LeaveCursorBelowText();
  signals->StopProcess();
  // Continued: the next drawing takes the terminal back.
  reset_prog_mode();
  UpdateSize();
  redrawAll = true;
}

void TerminalHost::State::Pump(std::optional<Clock::time_point> until) {
  std::optional<Clock::time_point> wake = decoder->Deadline();
  if (until && (!wake || *until < *wake)) wake = until;
  int timeoutMs = -1;
  if (wake) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Clock::now()).count();
    timeoutMs = left < 0 ? 0 : static_cast<int>(left);
  }
  pollfd fds[2] = {{options.InFd, POLLIN, 0}, {signals->WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  const Clock::time_point now = Clock::now();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buffer[4096];
    const ssize_t n = read(options.InFd, buffer, sizeof buffer);
    if (n > 0) {
      for (const KeyEvent& key : decoder->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), now))
        keys.push_back(key);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw ProgramHalt{128 + SIGHUP, {}};  // the terminal has gone, as after a hang-up
    }
  }
  for (const KeyEvent& key : decoder->Poll(now)) keys.push_back(key);
}

void TerminalHost::State::TakeControlKeys() {
  for (auto it = keys.begin(); it != keys.end();) {
    if (it->Break) {
      breakPending = true;
      it = keys.erase(it);
    } else if (*it == SuspendKey()) {
      it = keys.erase(it);
      Suspend();
    } else {
      ++it;
    }
  }
}

TerminalHost::TerminalHost(const TerminalOptions& options) : state_(std::make_unique<State>()) {
  if (openHost != nullptr) throw std::logic_error("only one terminal host can be open");
  state_->options = options;
  try {
    state_->Open();
  } catch (...) {
    state_->Cleanup();
    throw;
  }
  openHost = this;
}

TerminalHost::~TerminalHost() { Close(); }

bool TerminalHost::IsOpen() const { return state_->open; }

KeyEvent TerminalHost::WaitKey(const TextScreen& screen) {
  State& s = *state_;
  if (!s.open) throw std::logic_error("the terminal host is closed");
  for (;;) {
    s.HandleSignals();
    s.Present(screen);
    if (s.breakPending) {
      s.breakPending = false;
      return BreakKey();
    }
    bool suspended = false;
    while (!s.keys.empty() && !suspended) {
      const KeyEvent key = s.keys.front();
      s.keys.pop_front();
      if (key == SuspendKey()) {
        s.Suspend();
        suspended = true;
      } else if (key.Break || !s.tooSmall) {
        return key;  // while the screen cannot be seen, other keys are dropped
      }
    }
    if (!suspended) s.Pump(std::nullopt);
  }
}

bool TerminalHost::TakeBreak() {
  State& s = *state_;
  if (s.open) s.HandleSignals();
  const bool pending = s.breakPending;
  s.breakPending = false;
  return pending;
}

void TerminalHost::Tone(unsigned hz) {
  State& s = *state_;
  if (s.open && hz != 0 && s.tone == 0) beep();
  s.tone = hz;
}

void TerminalHost::Delay(const TextScreen& screen, std::chrono::milliseconds ms) {
  State& s = *state_;
  if (!s.open) throw std::logic_error("the terminal host is closed");
  const Clock::time_point until = Clock::now() + ms;
  for (;;) {
    s.HandleSignals();
    s.Present(screen);
    s.TakeControlKeys();
    if (Clock::now() >= until) return;
    s.Pump(until);
  }
}

void TerminalHost::Close(const TextScreen* finalScreen) noexcept {
  State& s = *state_;
  if (s.open) {
    if (finalScreen != nullptr) s.Present(*finalScreen);
    s.ResetCursorShape();
    endwin();
    s.ended = true;
    s.LeaveCursorBelowText();
  }
  s.Cleanup();
  if (openHost == this) openHost = nullptr;
}

void RestoreTerminal() noexcept {
  if (openHost != nullptr) openHost->Close();
}

}  // namespace tolvik
