// What the terminal host costs on a real pseudo-terminal: the bytes it sends
// for a change of one row and for a change of every cell, and the time from
// a lone ESC byte to the program seeing the ESC key. The host writes to the
// slave side of a pty; a thread reads and counts at the master side.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "pc/text_screen.h"
#include "support/pty_reader.h"
#include "terminal/terminal_host.h"

namespace tolvik {
namespace {

// An 80x25 pseudo-terminal: the bytes sent are what its reader collects.
class CountingPty : public testing::PtyReader {
 public:
  CountingPty() : PtyReader(ScreenRows, ScreenCols) {}
  // Bytes the terminal has received so far, once everything written before
  // this call has arrived.
  std::size_t Sync() { return bytes_ += Output().size(); }

 private:
  std::size_t bytes_ = 0;
};

TerminalOptions OptionsFor(const CountingPty& pty) {
  setenv("LC_ALL", "C.UTF-8", 1);  // the figures are for a UTF-8 terminal
  TerminalOptions options;
  options.InFd = pty.Slave();
  options.OutFd = pty.Slave();
  options.TermName = "xterm-256color";
  return options;
}

void WriteRow(TextScreen& screen, int row, const std::string& text, std::uint8_t attr) {
  for (int col = 1; col <= ScreenCols; ++col)
    screen.At(col, row) =
        Cell{static_cast<std::uint8_t>(col <= static_cast<int>(text.size()) ? text[col - 1] : ' '), attr};
  screen.Touch();
}

// A menu as the shell shows it: a title, entries, one of them highlighted.
TextScreen MenuScreen() {
  TextScreen screen;
  screen.Fill(MakeAttr(15, 0));
  WriteRow(screen, 1, "Main menu.", MakeAttr(15, 0));
  for (int row = 2; row <= 21; ++row)
    WriteRow(screen, row, "  Entry number " + std::to_string(row - 1) + " of the menu, a description", MakeAttr(15, 0));
  return screen;
}

void BM_BytesForOneRowChange(benchmark::State& state) {
  CountingPty pty;
  TerminalHost host(OptionsFor(pty));
  TextScreen screen = MenuScreen();
  host.Delay(screen, std::chrono::milliseconds(0));
  std::size_t before = pty.Sync();
  std::size_t sent = 0;
  bool highlighted = false;
  for (auto _ : state) {
    // The pick list moves its highlight: row 5 changes colour back and forth.
    highlighted = !highlighted;
    WriteRow(screen, 5, "  Entry number 4 of the menu, a description", highlighted ? MakeAttr(14, 4) : MakeAttr(15, 0));
    host.Delay(screen, std::chrono::milliseconds(0));
    const std::size_t now = pty.Sync();
    sent += now - before;
    before = now;
  }
  state.counters["bytes_per_update"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesForOneRowChange)->Iterations(200);

void BM_BytesForFullScreen(benchmark::State& state) {
  CountingPty pty;
  TerminalHost host(OptionsFor(pty));
  TextScreen screens[2];
  screens[0].Fill(MakeAttr(15, 0));
  screens[1].Fill(MakeAttr(14, 4));
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col) {
      screens[0].At(col, row).Ch = static_cast<std::uint8_t>('A' + (col + row) % 26);
      screens[1].At(col, row).Ch = 0xC4;  // box drawing: three bytes in UTF-8
    }
  host.Delay(screens[1], std::chrono::milliseconds(0));
  std::size_t before = pty.Sync();
  std::size_t sent = 0;
  int which = 0;
  for (auto _ : state) {
    host.Delay(screens[which], std::chrono::milliseconds(0));
    which = 1 - which;
    const std::size_t now = pty.Sync();
    sent += now - before;
    before = now;
  }
  state.counters["bytes_per_update"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BytesForFullScreen)->Iterations(200);

void BM_LoneEscToKey(benchmark::State& state) {
  CountingPty pty;
  TerminalHost host(OptionsFor(pty));
  const TextScreen screen = MenuScreen();
  host.Delay(screen, std::chrono::milliseconds(0));
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pty.Type("\x1b");
    const KeyEvent key = host.WaitKey(screen);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!(key == EscKey())) state.SkipWithError("the key was not ESC");
    state.SetIterationTime(took.count());
    totalMs += took.count() * 1000;
  }
  state.counters["esc_to_key_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoneEscToKey)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvik

BENCHMARK_MAIN();
