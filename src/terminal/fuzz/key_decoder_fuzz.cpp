// Fuzz target: the key decoder over arbitrary bytes with arbitrary gaps in
// time. Between the fuzzer's chunks it also sends, after a settled pause,
// a whole report (which must come out as its one key) or a lone ESC
// followed by silence (which must come out as ESC).

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "pc/pc_keyboard.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "terminal/key_decoder.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

// The longest report the decoder understands is well below this.
constexpr std::size_t MaxHeldBytes = 64;

using KeySet = std::set<std::tuple<std::uint8_t, std::uint8_t, bool>>;

// Builds the allow-list that CheckKnown tests against. It is a set, so the many codes reached by
// more than one route (a character typed plainly and by Alt+digits, say) collapse where char, scan
// code and Break flag all agree.
KeySet AllPcKeys() {
  KeySet keys;
  auto add = [&](KeyEvent k) { keys.insert({k.Ch, k.Scan, k.Break}); };
  for (int b = 0; b < 128; ++b) {
    add(AsciiKeyEvent(static_cast<std::uint8_t>(b)));
    if (auto alt = AltAsciiKeyEvent(static_cast<std::uint8_t>(b))) add(*alt);
  }
  // Any character typed the Alt+digits way comes without a scan code.
  for (int b = 1; b < 256; ++b) add(NationalCharKey(static_cast<std::uint8_t>(b)));
  // Walks the enum by value and stops at BackTab, so an enumerator placed after it would be
  // missing here and fail the check once decoded. The three bits of m give the eight Shift, Ctrl
  // and Alt combinations.
  for (int key = 0; key <= static_cast<int>(PcKey::BackTab); ++key)
    for (int m = 0; m < 8; ++m)
      add(PcKeyEvent(static_cast<PcKey>(key), Modifiers{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0}));
  // The numeric keypad's keys, which application keypad mode reports.
  for (auto [ch, scanCode] : {std::pair{'*', 0x37},
                              {'-', 0x4A},
                              {'+', 0x4E},
                              {'.', 0x53},
                              {'/', 0x35},
                              {'0', 0x52},
                              {'1', 0x4F},
                              {'2', 0x50},
                              {'3', 0x51},
                              {'4', 0x4B},
                              {'5', 0x4C},
                              {'6', 0x4D},
                              {'7', 0x47},
                              {'8', 0x48},
                              {'9', 0x49}})
    add(CharKey(ch, static_cast<std::uint8_t>(scanCode)));
  add(EscKey());
  add(SuspendKey());
  add(BreakKey());
  return keys;
}

// The bytes are a view, so a row must point at storage that outlives the Run; string literals do.
struct WholeReport {
  std::string_view bytes;
  KeyEvent key;
};

// Each row must decode without a timeout, under either function key layout and with no declared
// strings. The modifier parameter is one more than its bits: 5 is Ctrl (4), 3 is Alt (2). In
// UTF-8, C3 A9 gives (3 << 6) | 29h = E9h, the same character as the single Latin-1 byte, hence
// one expected key for both.
std::vector<WholeReport> Reports(bool utf8) {
  const Modifiers none{};
  return {
      {"\x1b[A", PcKeyEvent(PcKey::Up, none)},
      {"\x1bOA", PcKeyEvent(PcKey::Up, none)},
      {"\x1b[1;5C", PcKeyEvent(PcKey::Right, {false, true, false})},
      {"\x1b[1;3A", PcKeyEvent(PcKey::Up, {false, false, true})},
      {"\x1b[15~", PcKeyEvent(PcKey::F5, none)},
      {"\x1bOP", PcKeyEvent(PcKey::F1, none)},
      {"\x1b[3~", PcKeyEvent(PcKey::Del, none)},
      {"\x1b[[A", PcKeyEvent(PcKey::F1, none)},
      {"\x1b[Z", PcKeyEvent(PcKey::BackTab, none)},
      {"\x1bx", *AltAsciiKeyEvent('x')},
      {"\x1b\x1b[A", PcKeyEvent(PcKey::Up, {false, false, true})},
      {"a", AsciiKeyEvent('a')},
      {"\r", AsciiKeyEvent('\r')},
      {utf8 ? "\xc3\xa9" : "\xe9", NationalCharKey(0x82)},
  };
}

// Drives one decoder on a simulated clock that moves only forward, so an input replays identically
// whatever the machine's speed.
class Run {
 public:
  explicit Run(KeyDecoderConfig config) : config_(config), decoder_(config), reports_(Reports(config.Utf8)) {}

  // The gap passes before the bytes arrive, so waits that end within it are decided first.
  void Chunk(const std::string& bytes, unsigned gapMs) {
    now_ += std::chrono::milliseconds(gapMs);
    CheckKnown(decoder_.Feed(bytes, now_));
  }

  void Poll(unsigned gapMs) {
    now_ += std::chrono::milliseconds(gapMs);
    CheckKnown(decoder_.Poll(now_));
  }

  // Settling first is what makes the exact result predictable: no held bytes can join the report
  // and no tail can swallow it.
  void WholeReportAfterSilence(std::size_t which) {
    Settle();
    const WholeReport& report = reports_[which % reports_.size()];
    const std::vector<KeyEvent> keys = decoder_.Feed(report.bytes, now_);
    FUZZ_CHECK(keys.size() == 1 && keys[0] == report.key, "a whole report comes out as its one key");
    FUZZ_CHECK(!decoder_.Pending(), "nothing is held after a whole report");
  }

  void LoneEsc() {
    Settle();
    FUZZ_CHECK(decoder_.Feed("\x1b", now_).empty(), "a lone ESC waits");
    // Exactly the timeout is enough, as the decoder holds back only while now is before the
    // deadline. The ESC then leaves a tail awaited, so a following chunk that soon begins with [
    // may lose its front.
    now_ += config_.EscTimeout;
    const std::vector<KeyEvent> keys = decoder_.Poll(now_);
    FUZZ_CHECK(keys.size() == 1 && keys[0] == EscKey(), "a lone ESC followed by silence is ESC");
  }

 private:
  // Silence long enough for every wait to end.
  void Settle() {
    // With the default timeouts this is 2 * 100 + 5 + 1 = 206 ms. One sequence wait would empty
    // the held bytes but could leave a tail open, and the report "a" would then be taken as its
    // final byte.
    now_ += 2 * decoder_.SequenceWait() + config_.EscTimeout + 1ms;  // a decision, then its tail's wait
    CheckKnown(decoder_.Poll(now_));
    FUZZ_CHECK(!decoder_.Pending(), "after the longest wait nothing is held");
  }

  // Runs after the decoder call whose keys it gets, so the state it queries is the one that call
  // left.
  void CheckKnown(const std::vector<KeyEvent>& keys) {
    static const KeySet known = AllPcKeys();
    for (const KeyEvent& k : keys) FUZZ_CHECK(known.count({k.Ch, k.Scan, k.Break}) == 1, "every key is a PC key");
    // A report is dropped once it passes 48 bytes, and an ESC held in front of it for Alt makes
    // 49, which leaves some room below the limit.
    FUZZ_CHECK(decoder_.HeldBytes() <= MaxHeldBytes, "the held bytes stay bounded");
    const auto deadline = decoder_.Deadline();
    FUZZ_CHECK(decoder_.Pending() == deadline.has_value(), "held bytes have a deadline");
    // The deadline counts from the last input, which is never later than now_, so the bound holds
    // after a Poll too.
    FUZZ_CHECK(!deadline || *deadline <= now_ + decoder_.SequenceWait(), "no wait is longer than the longest");
  }

  KeyDecoderConfig config_;
  KeyDecoder decoder_;
  std::vector<WholeReport> reports_;
  KeyDecoder::Clock::time_point now_{};
};

}  // namespace
}  // namespace tolvik

// The first byte picks the configuration (2 is UTF-8 with the Vt220 layout); after it each step
// starts with a byte choosing the action, five of whose eight values feed a chunk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  testing::FuzzInput in(data, size);
  KeyDecoderConfig config;
  const std::uint8_t mode = in.Byte();
  config.Utf8 = (mode & 1) == 0;
  config.Layout = (mode & 2) == 0 ? FunctionKeyLayout::Xterm : FunctionKeyLayout::Vt220;
  Run run(config);
  while (!in.Empty()) {
    switch (in.Byte() % 8) {
      case 0:
        run.Poll(in.Byte());
        break;
      case 1:
        run.WholeReportAfterSilence(in.Byte());
        break;
      case 2:
        run.LoneEsc();
        break;
      default: {
        // Mostly small gaps, which keep reports together; sometimes long ones.
        const std::uint8_t gap = in.Byte();
        // Gap 13 becomes 5 ms, just enough to end a lone ESC's wait, while 12 becomes 4 ms and
        // does not; 200 and up stay as they are and outlast the 100 ms sequence wait.
        run.Chunk(in.Bytes(24), gap < 200 ? gap % 8 : gap);
      }
    }
  }
  return 0;
}
