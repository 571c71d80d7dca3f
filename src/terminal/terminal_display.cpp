#include "terminal/terminal_display.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>

#include "base/cp437.h"
#include "base/host_text.h"
#include "terminal/terminal_layout.h"
#include "terminal/terminfo_strings.h"
#include "terminal/utf8_locale.h"

namespace tolvik {

namespace {

// Where the entry's own string is unusable: the ANSI forms, which every
// terminal with these capabilities understands.
constexpr std::string_view AnsiMoveTo = "\x1b[%i%p1%d;%p2%dH";
constexpr std::string_view AnsiForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
constexpr std::string_view AnsiBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
// Moves and counts below this are kept once expanded; a larger one (a huge
// window) is expanded each time.
constexpr int MaxKeptParameter = 1024;

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  if (a.CursorCol != b.CursorCol || a.CursorRow != b.CursorRow || !(a.Shape == b.Shape)) return false;
  for (int row = 1; row <= ScreenRows; ++row)
    if (!a.SameRow(b, row)) return false;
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
  utf8_ = Utf8Locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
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
  if (!LoadTerminfo(term, outFd_)) throw TerminalUnavailable("unknown terminal type " + term);
  open_ = true;
  // Without cursor addressing (a dumb terminal, an editor's shell buffer)
  // the screen could only be drawn as scrolling lines.
  if (TerminfoString("cup").empty()) throw TerminalUnavailable("terminal type " + term + " cannot place the cursor");
  cup_ = TerminfoWithNumbers("cup", 2, AnsiMoveTo);

  termios modes{};
  if (tcgetattr(inFd_, &modes) != 0) throw TerminalUnavailable("cannot read the terminal's modes");
  saved_ = modes;
  // Raw: Ctrl+C, Ctrl+S and Ctrl+Z reach us as bytes, Enter as a carriage return.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  // Output goes out as written: no mode of the user's (ocrnl, tab
  // expansion, fill characters) may change a frame's bytes, and the kernel
  // then does not scan them either.
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  programModes_ = modes;

  // The terminal's declared (application) key strings.
  keypadOn_ = TerminfoOutput(TerminfoString("smkx"));
  keypadOff_ = TerminfoOutput(TerminfoString("rmkx"));
  normal_ = TerminfoOutput(TerminfoString("sgr0"));
  clear_ = TerminfoOutput(TerminfoString("clear"));
  bell_ = TerminfoOutput(TerminfoString("bel"));
  if (bell_.empty()) bell_ = "\a";
  bigCursorOn_ = TerminfoOutput(TerminfoString("cvvis"));
  cursorNormal_ = TerminfoOutput(TerminfoString("cnorm"));
  const int colors = TerminfoNumber("colors");
  if (ColoursWanted(std::getenv("NO_COLOR"))) colors_ = colors >= 16 ? 16 : colors >= 8 ? 8 : 0;

  setCursorStyle_ = TerminfoWithNumbers("Ss", 1);
  if (setCursorStyle_.empty() && term.starts_with("xterm")) {
    // The xterm family understands the sequence whether or not its entry says so.
    setCursorStyle_ = "\x1b[%p1%d q";
  }
  bigCursor_ = !bigCursorOn_.empty();

  UpdateSize();
  StartWriter();
  EnterProgramModes();
}

// The modes change at once: Linux converts output as it is written, so
// nothing already sent is affected, and waiting for a pseudo-terminal's
// reader to drain its output would hold up every start and end.
void TerminalDisplay::EnterProgramModes() {
  tcsetattr(inFd_, TCSANOW, &programModes_);
  WriteOut(keypadOn_);
}

void TerminalDisplay::RestoreModes() {
  WriteOut(keypadOff_ + normal_);
  if (saved_) tcsetattr(inFd_, TCSANOW, &*saved_);
  if (writer_) writer_->Forget();
}

void TerminalDisplay::StartWriter() {
  GlyphTable glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    std::string glyph;
    if (utf8_) {
      AppendUtf8(glyph, Cp437ToUnicode(b));  // every glyph of the table is one column wide
    } else {
      glyph.push_back(Cp437ToAscii(b));
    }
    glyphs[byte] = Glyph(glyph);
  }

  FrameStrings strings;
  // Expanded once for each parameter, then kept, in arrays indexed by the
  // parameters (a hash map costs more per look-up than a frame's moves are
  // worth): the moves of a frame are few but come again and again.
  auto withTwo = [](const std::string& capability) -> std::function<std::string(int, int)> {
    if (capability.empty()) return {};
    return [capability, kept = std::vector<std::vector<std::string>>()](int a, int b) mutable {
      if (a < 0 || b < 0 || a >= MaxKeptParameter || b >= MaxKeptParameter) return TerminfoOutput(capability, a, b);
      if (kept.size() <= static_cast<std::size_t>(a)) kept.resize(static_cast<std::size_t>(a) + 1);
      std::vector<std::string>& row = kept[static_cast<std::size_t>(a)];
      if (row.size() <= static_cast<std::size_t>(b)) row.resize(static_cast<std::size_t>(b) + 1);
      std::string& bytes = row[static_cast<std::size_t>(b)];
      if (bytes.empty()) bytes = TerminfoOutput(capability, a, b);
      return bytes;
    };
  };
  auto withOne = [](const char* name) -> std::function<std::string(int)> {
    const std::string capability = TerminfoWithNumbers(name, 1);
    if (capability.empty()) return {};
    return [capability, kept = std::vector<std::string>()](int a) mutable {
      if (a < 0 || a >= MaxKeptParameter) return TerminfoOutput(capability, a);
      if (kept.size() <= static_cast<std::size_t>(a)) kept.resize(static_cast<std::size_t>(a) + 1);
      std::string& bytes = kept[static_cast<std::size_t>(a)];
      if (bytes.empty()) bytes = TerminfoOutput(capability, a);
      return bytes;
    };
  };
  strings.MoveTo = withTwo(cup_);
  strings.MoveToRow = withOne("vpa");
  strings.MoveToColumn = withOne("hpa");
  strings.EraseChars = withOne("ech");
  if (const std::string rep = TerminfoWithNumbers("rep", 2); !rep.empty()) {
    // rep sends the character itself first: a stand-in, cut off again.
    strings.RepeatLast = [rep, kept = std::unordered_map<int, std::string>()](int times) mutable {
      auto found = kept.find(times);
      if (found != kept.end()) return found->second;
      const std::string bytes = TerminfoOutput(rep, 'X', times + 1);
      return kept[times] = bytes.starts_with('X') ? bytes.substr(1) : std::string();
    };
  }
  strings.Clear = TerminfoOutput(TerminfoString("clear"));
  strings.EraseLine = TerminfoOutput(TerminfoString("el"));
  strings.EraseUsesBackground = TerminfoFlag("bce");
  strings.Normal = TerminfoOutput(TerminfoString("sgr0"));
  strings.Bold = TerminfoOutput(TerminfoString("bold"));
  strings.Reverse = TerminfoOutput(TerminfoString("rev"));
  if (TerminfoString("setaf").empty() || TerminfoString("setab").empty()) colors_ = 0;
  const std::string setaf = TerminfoWithNumbers("setaf", 1, AnsiForeground);
  const std::string setab = TerminfoWithNumbers("setab", 1, AnsiBackground);
  for (int color = 0; color < colors_; ++color) {
    strings.Foreground[color] = TerminfoOutput(setaf, color);
    strings.Background[color] = TerminfoOutput(setab, color);
  }
  strings.Colors = colors_;
  strings.Rows = rows_;
  strings.Cols = cols_;
  strings.LastCellScrolls = TerminfoFlag("am") && !TerminfoFlag("xenl");
  strings.InsertChar = TerminfoOutput(TerminfoString("ich1"));
  if (strings.InsertChar.empty()) strings.InsertChar = TerminfoOutput(TerminfoString("ich"), 1);
  strings.EnterInsert = TerminfoOutput(TerminfoString("smir"));
  strings.ExitInsert = TerminfoOutput(TerminfoString("rmir"));
  writer_.emplace(std::move(strings), glyphs);
}

void TerminalDisplay::Close(const TextScreen* finalScreen) noexcept {
  if (open_) {
    if (tooSmall_) {
      ClearMessage();
    } else if (finalScreen != nullptr) {
      LeaveInOwnColours(*finalScreen);
    }
    ResetCursorShape();
    RestoreModes();
    ended_ = true;
    if (tooSmall_) {
      WriteOut(TerminfoOutput(cup_, 0, 0));  // where the cleared message began
    } else {
      LeaveCursorBelowText();
    }
  }
  Cleanup();
}

// The last screen in the terminal's own colours where the PC's black shows
// nothing: a cleared screen is cleared again with them, and of a screen that
// leaves text for the user ("^C", an error) the rows without any are.
void TerminalDisplay::LeaveInOwnColours(const TextScreen& finalScreen) {
  if (ScreenShowsNothing(finalScreen)) {
    std::string bytes = normal_ + clear_;
    if (clear_.empty()) bytes += TerminfoOutput(cup_, 0, 0) + TerminfoOutput(TerminfoString("ed"));
    WriteOut(bytes);
    drawn_ = finalScreen;
    top_ = TopRowShown(finalScreen, rows_);
    writer_->Forget();
    return;
  }
  Present(finalScreen);
  const std::string eraseLine = TerminfoOutput(TerminfoString("el"));
  if (eraseLine.empty()) return;
  std::string bytes = normal_;
  const int rows = rows_ < ScreenRows ? rows_ : ScreenRows;
  for (int i = 0; i < rows; ++i)
    if (RowShowsNothing(finalScreen, top_ + i)) bytes += TerminfoOutput(cup_, i, 0) + eraseLine;
  WriteOut(bytes);
  writer_->Forget();
}

void TerminalDisplay::Cleanup() noexcept {
  if (open_) {
    if (!ended_ && saved_) tcsetattr(inFd_, TCSANOW, &*saved_);
    FreeTerminfo();
    open_ = false;
  }
  saved_.reset();
  writer_.reset();
}

const char* TerminalDisplay::Capability(const char* name) const { return TerminfoCapability(name); }

void TerminalDisplay::UpdateSize() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    cols_ = size.ws_col;
  } else if (rows_ == 0) {
    rows_ = TerminfoNumber("lines") > 0 ? TerminfoNumber("lines") : ScreenRows;
    cols_ = TerminfoNumber("cols") > 0 ? TerminfoNumber("cols") : ScreenCols;
  }
  const bool small = !TerminalLargeEnough(rows_, cols_);
  if (small != tooSmall_) redrawAll_ = true;
  if (!small) messageShown_ = false;
  tooSmall_ = small;
  if (writer_) writer_->Resize(rows_, cols_);
}

void TerminalDisplay::Leave() {
  ResetCursorShape();
  RestoreModes();
  LeaveCursorBelowText();
}

void TerminalDisplay::Resume() {
  EnterProgramModes();  // in case something else stopped us and the shell changed the modes
  UpdateSize();
  redrawAll_ = true;
}

void TerminalDisplay::Resize() {
  UpdateSize();
  redrawAll_ = true;
}

void TerminalDisplay::Tone(unsigned hz) {
  if (open_ && hz != 0 && tone_ == 0) WriteOut(bell_);
  tone_ = hz;
}

void TerminalDisplay::ShowTooSmall() {
  if (messageShown_ && !redrawAll_) return;
  std::string bytes = normal_ + clear_;
  const std::string& cup = cup_;
  const std::vector<std::string> lines = WrapText(TooSmallMessage, cols_);
  const int count = static_cast<int>(lines.size());
  const int top = rows_ > count ? (rows_ - count) / 2 : 0;
  for (int i = 0; i < count && top + i < rows_; ++i) {
    const int width = static_cast<int>(lines[i].size());
    bytes += TerminfoOutput(cup, top + i, cols_ > width ? (cols_ - width) / 2 : 0);
    bytes += lines[i].substr(0, static_cast<std::size_t>(cols_));
  }
  WriteOut(bytes);
  redrawAll_ = false;
  messageShown_ = true;
  drawn_.reset();  // the whole screen again once the terminal is large enough
  writer_->Forget();
}

void TerminalDisplay::ClearMessage() {
  WriteOut(normal_ + clear_);
  writer_->Forget();
}

void TerminalDisplay::Present(const TextScreen& text) {
  if (tooSmall_) {
    ShowTooSmall();
    return;
  }
  const int top = TopRowShown(text, rows_);
  if (redrawAll_ || !drawn_ || top != top_ || !SameScreen(*drawn_, text)) {
    // A window that moved is drawn afresh, as after a resume.
    const bool all = redrawAll_ || !drawn_ || top != top_;
    top_ = top;
    const int rows = rows_ < ScreenRows ? rows_ : ScreenRows;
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
    WriteOut(style == BlockCursorStyle ? bigCursorOn_ : cursorNormal_);
  }
  appliedStyle_ = style;
}

void TerminalDisplay::ResetCursorShape() {
  if (appliedStyle_ == 0) return;
  if (!setCursorStyle_.empty()) {
    WriteOut(std::string(TerminalsOwnCursorStyle));
  } else {
    WriteOut(cursorNormal_);
  }
  appliedStyle_ = 0;
}

void TerminalDisplay::LeaveCursorBelowText() {
  if (tooSmall_) return;
  // Nothing drawn: the bottom row, as a full-screen program leaves it.
  const int row = drawn_ ? RowAfterScreen(*drawn_) - (top_ - 1) : rows_;
  const std::string& cup = cup_;
  if (row <= rows_) {
    WriteOut(TerminfoOutput(cup, row - 1, 0));
  } else {
    WriteOut(TerminfoOutput(cup, rows_ - 1, 0) + "\r\n");  // scrolls the full screen up by one
  }
}

}  // namespace tolvik
