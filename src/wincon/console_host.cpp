#include "wincon/console_host.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/program_halt.h"
#include "pc/screen_window.h"
#include "wincon/console_cells.h"
#include "wincon/console_keys.h"

namespace tolvik {

namespace {

// ESC while the window is too small leaves, as a normal end.
constexpr int LeftWhileTooSmall = 0;

// Cursor sizes, in per cent of the cell: the insert block and the underline.
constexpr DWORD BlockCursorSize = 100;
constexpr DWORD UnderlineCursorSize = 25;

// The Ctrl+C and Ctrl+Break that the console reports to its handler: the
// handler runs on a thread of its own, so it sets a flag and an event.
std::atomic<bool> BreakPending{false};
HANDLE BreakEvent = nullptr;

BOOL WINAPI OnControl(DWORD kind) {
  switch (kind) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      BreakPending = true;
      if (BreakEvent != nullptr) ::SetEvent(BreakEvent);
      return TRUE;
    default:
      // The window is closing or the user logs off: put the console back first.
      RestoreConsole();
      return FALSE;
  }
}

// What the console was before the program, to be put back.
struct Saved {
  DWORD InMode = 0;
  DWORD OutMode = 0;
  CONSOLE_CURSOR_INFO Cursor{};
  CONSOLE_SCREEN_BUFFER_INFO Buffer{};
  std::vector<CHAR_INFO> Cells;  // the visible window's
};

bool ColoursWanted() {
  const char* noColor = std::getenv("NO_COLOR");
  return noColor == nullptr || *noColor == '\0';
}

}  // namespace

struct ConsoleHost::State {
  HANDLE In = INVALID_HANDLE_VALUE;
  HANDLE Out = INVALID_HANDLE_VALUE;
  Saved Before;
  bool Open = false;
  bool Colours = true;
  // The last frame drawn; a resize or a message forgets it.
  std::optional<TextScreen> Shown;
  int ShownTop = 0;
  bool TooSmall = false;
  std::vector<KeyEvent> Repeats;

  SMALL_RECT Window() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(Out, &info);
    return info.srWindow;
  }

  void Clear(const SMALL_RECT& window) {
    const auto cols = static_cast<DWORD>(window.Right - window.Left + 1);
    for (SHORT y = window.Top; y <= window.Bottom; ++y) {
      DWORD done = 0;
      ::FillConsoleOutputCharacterW(Out, L' ', cols, COORD{window.Left, y}, &done);
      ::FillConsoleOutputAttribute(Out, 0x07, cols, COORD{window.Left, y}, &done);
    }
  }

  void DrawMessage(const SMALL_RECT& window) {
    const int cols = window.Right - window.Left + 1;
    const int rows = window.Bottom - window.Top + 1;
    std::vector<CHAR_INFO> blank(static_cast<std::size_t>(cols) * rows);
    for (CHAR_INFO& cell : blank) {
      cell.Char.UnicodeChar = L' ';
      cell.Attributes = 0x07;
    }
    const std::vector<std::string> lines = WrapText(TooSmallMessage, cols);
    for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < rows; ++r)
      for (std::size_t c = 0; c < lines[r].size(); ++c)
        blank[r * static_cast<std::size_t>(cols) + c].Char.UnicodeChar = static_cast<WCHAR>(lines[r][c]);
    SMALL_RECT area = window;
    ::WriteConsoleOutputW(Out, blank.data(), COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                          &area);
    ::SetConsoleCursorPosition(Out, COORD{window.Left, window.Top});
  }

  void Draw(const TextScreen& screen) {
    const SMALL_RECT window = Window();
    const int rows = window.Bottom - window.Top + 1;
    const int cols = window.Right - window.Left + 1;
    if (!TerminalLargeEnough(rows, cols)) {
      if (!TooSmall) DrawMessage(window);
      TooSmall = true;
      Shown.reset();
      return;
    }
    if (TooSmall) {
      TooSmall = false;
      Shown.reset();
    }
    const int top = TopRowShown(screen, rows);
    if (top != ShownTop) Shown.reset();
    ShownTop = top;
    // A whole frame starts on a blank window: nothing of what stood there
    // before shows beside or below the 80x25 screen.
    if (!Shown) Clear(window);
    const int shownRows = std::min(rows, ScreenRows);
    std::array<CHAR_INFO, ScreenCols> line{};
    for (int r = top; r < top + shownRows; ++r) {
      if (Shown && screen.SameRow(*Shown, r)) continue;
      for (int c = 1; c <= ScreenCols; ++c) {
        const Cell& cell = screen.At(c, r);
        line[c - 1].Char.UnicodeChar = static_cast<WCHAR>(console::ConsoleGlyphOf(cell.Ch));
        line[c - 1].Attributes = console::ConsoleAttributeOf(cell.Attr, Colours);
      }
      const auto y = static_cast<SHORT>(window.Top + r - top);
      SMALL_RECT area{window.Left, y, static_cast<SHORT>(window.Left + ScreenCols - 1), y};
      ::WriteConsoleOutputW(Out, line.data(), COORD{ScreenCols, 1}, COORD{0, 0}, &area);
    }
    Shown = screen;
    const CONSOLE_CURSOR_INFO cursor{screen.Shape.Start == 0 ? BlockCursorSize : UnderlineCursorSize, TRUE};
    ::SetConsoleCursorInfo(Out, &cursor);
    ::SetConsoleCursorPosition(Out, COORD{static_cast<SHORT>(window.Left + screen.CursorCol - 1),
                                          static_cast<SHORT>(window.Top + screen.CursorRow - top)});
  }

  // The next record of the console, or nothing when a break came first.
  std::optional<INPUT_RECORD> NextRecord() {
    const HANDLE waits[] = {In, BreakEvent};
    const DWORD which = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (which != WAIT_OBJECT_0) return std::nullopt;
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!::ReadConsoleInputW(In, &record, 1, &got) || got == 0) return std::nullopt;
    return record;
  }
};

namespace {

ConsoleHost* OpenHost = nullptr;
std::terminate_handler PreviousTerminate = nullptr;
bool AtExitSet = false;

}  // namespace

void RestoreConsole() noexcept {
  if (OpenHost != nullptr) OpenHost->Close();
}

ConsoleHost::ConsoleHost() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.In = ::GetStdHandle(STD_INPUT_HANDLE);
  s.Out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (!::GetConsoleMode(s.In, &s.Before.InMode) || !::GetConsoleMode(s.Out, &s.Before.OutMode) ||
      !::GetConsoleScreenBufferInfo(s.Out, &s.Before.Buffer))
    throw ConsoleUnavailable("standard input and output must be a console");
  if (OpenHost != nullptr) throw ConsoleUnavailable("the console is taken already");
  ::GetConsoleCursorInfo(s.Out, &s.Before.Cursor);
  const SMALL_RECT window = s.Before.Buffer.srWindow;
  const COORD size{static_cast<SHORT>(window.Right - window.Left + 1),
                   static_cast<SHORT>(window.Bottom - window.Top + 1)};
  s.Before.Cells.resize(static_cast<std::size_t>(size.X) * size.Y);
  SMALL_RECT area = window;
  if (!::ReadConsoleOutputW(s.Out, s.Before.Cells.data(), size, COORD{0, 0}, &area)) s.Before.Cells.clear();
  s.Colours = ColoursWanted();

  if (BreakEvent == nullptr) BreakEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  BreakPending = false;
  // Keys as records: Ctrl+C among them, no line editing, no echo, no mouse
  // selection; resizes reported.
  ::SetConsoleMode(s.In, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  ::SetConsoleMode(s.Out, s.Before.OutMode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT));
  ::SetConsoleCtrlHandler(OnControl, TRUE);
  s.Open = true;
  OpenHost = this;
  if (!AtExitSet) {
    std::atexit(RestoreConsole);
    AtExitSet = true;
  }
  PreviousTerminate = std::set_terminate([] {
    RestoreConsole();
    if (PreviousTerminate != nullptr) PreviousTerminate();
    std::abort();
  });
}

ConsoleHost::~ConsoleHost() { Close(); }

void ConsoleHost::Close() noexcept {
  State& s = *state_;
  if (!s.Open) return;
  s.Open = false;
  if (OpenHost == this) OpenHost = nullptr;
  ::SetConsoleCtrlHandler(OnControl, FALSE);
  ::SetConsoleMode(s.In, s.Before.InMode);
  ::SetConsoleMode(s.Out, s.Before.OutMode);
  const SMALL_RECT window = s.Before.Buffer.srWindow;
  if (!s.Before.Cells.empty()) {
    SMALL_RECT area = window;
    const COORD size{static_cast<SHORT>(window.Right - window.Left + 1),
                     static_cast<SHORT>(window.Bottom - window.Top + 1)};
    ::WriteConsoleOutputW(s.Out, s.Before.Cells.data(), size, COORD{0, 0}, &area);
  }
  ::SetConsoleTextAttribute(s.Out, s.Before.Buffer.wAttributes);
  ::SetConsoleCursorInfo(s.Out, &s.Before.Cursor);
  ::SetConsoleCursorPosition(s.Out, s.Before.Buffer.dwCursorPosition);
  ::FlushConsoleInputBuffer(s.In);
}

KeyEvent ConsoleHost::WaitKey(const TextScreen& screen) {
  State& s = *state_;
  for (;;) {
    if (BreakPending.exchange(false)) return BreakKey();
    if (!s.Repeats.empty() && !s.TooSmall) {
      const KeyEvent again = s.Repeats.back();
      s.Repeats.pop_back();
      return again;
    }
    // Drawn only when no record is waiting, so that typed-ahead keys draw one frame.
    DWORD waiting = 0;
    if (!::GetNumberOfConsoleInputEvents(s.In, &waiting) || waiting == 0) s.Draw(screen);
    const std::optional<INPUT_RECORD> record = s.NextRecord();
    if (!record) continue;
    if (record->EventType == WINDOW_BUFFER_SIZE_EVENT) {
      s.Shown.reset();
      s.TooSmall = false;
      continue;
    }
    if (record->EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& k = record->Event.KeyEvent;
    const console::ConsoleKey key{k.bKeyDown != 0, k.wVirtualKeyCode, k.wVirtualScanCode,
                                  static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState};
    const std::optional<KeyEvent> event = console::ConsoleKeyEvent(key);
    if (!event) continue;
    // A held key may come as one record with a count: each is a key of its own.
    if (k.wRepeatCount > 1) s.Repeats.assign(k.wRepeatCount - 1u, *event);
    if (s.TooSmall) {
      if (event->Break) return *event;
      if (*event == EscKey()) throw ProgramHalt{LeftWhileTooSmall, {}};
      continue;
    }
    return *event;
  }
}

bool ConsoleHost::TakeBreak() { return BreakPending.exchange(false); }

void ConsoleHost::Tone(unsigned hz) {
  if (hz != 0) ::MessageBeep(0xFFFFFFFF);
}

void ConsoleHost::Delay(const TextScreen& screen, std::chrono::milliseconds ms) {
  state_->Draw(screen);
  ::Sleep(static_cast<DWORD>(ms.count()));
}

}  // namespace tolvik
