/*
 * Checks what becomes of a report whose bytes arrive late or in pieces: it is one key if they come
 * in time, and otherwise its tail is dropped and not typed as text. The table replays each case on
 * an invented clock, polling at the decoder's deadlines between the reads. Two waits are at work,
 * the ESC timeout, 5 ms by default, and a longer one of 100 ms for the bytes that continue a
 * sequence. The last test covers TakeTail, which returns how many bytes belong to the report
 * instead of giving keys.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "key_tables.h"
#include "terminal/key_decoder.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

// A report read in pieces, as over a slow link: each piece at its time
// after the first, the decoder polled at its deadlines in between, as the
// host does.
struct Piece {
  std::string Bytes;
  // Counted from T0, not from the piece before, so the pieces of a case have to be in rising
  // order.
  std::chrono::milliseconds At;
};

struct SplitCase {
  const char* Name;
  std::vector<Piece> Pieces;
  Keys Expected;
  // The rows that leave this out run with 5 ms, as the decoder does by default.
  std::chrono::milliseconds EscTimeout = 5ms;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.Name; }

class SplitReports : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitReports, AreOneKeyOrTheirEscAlone) {
  KeyDecoderConfig config;
  config.EscTimeout = GetParam().EscTimeout;
  KeyDecoder decoder(config);
  Keys keys;
  auto add = [&keys](const Keys& more) { keys.insert(keys.end(), more.begin(), more.end()); };
  for (const Piece& piece : GetParam().Pieces) {
    // Before a piece is fed, each deadline up to and including its time is served. For an ESC at 0
    // and a piece at 30 ms the poll at 5 ms gives the ESC key first. It is a loop because a poll
    // may leave a new deadline behind.
    const auto at = T0 + piece.At;
    while (decoder.Deadline() && *decoder.Deadline() <= at) add(decoder.Poll(*decoder.Deadline()));
    add(decoder.Feed(piece.Bytes, at));
  }
  add(decoder.Poll(T0 + 1s));
  EXPECT_EQ(keys, GetParam().Expected);
  EXPECT_FALSE(decoder.Pending());
}

// With the default waits a tail at 4 ms completes F5, while at 6 ms the ESC has already been given
// and the tail is dropped. Dropping ends 100 ms after that decision, at 105 ms, so "[A" at 200 ms
// is two typed characters. Each byte dropped renews the wait, which is why bytes 60 ms apart are
// still recognised at 240 ms.
INSTANTIATE_TEST_SUITE_P(
    Keys, SplitReports,
    ::testing::Values(
        SplitCase{"F5 whose tail comes 2 ms after its ESC", {{"\x1b", 0ms}, {"[15~", 2ms}}, {Ext(63)}},
        SplitCase{"F5 whose tail comes 4 ms after its ESC", {{"\x1b", 0ms}, {"[15~", 4ms}}, {Ext(63)}},
        SplitCase{"F5 whose tail comes 6 ms after its ESC: the ESC, the tail dropped",
                  {{"\x1b", 0ms}, {"[15~", 6ms}},
                  {EscKey()}},
        SplitCase{"F5 whose tail comes 30 ms after its ESC: the ESC, the tail dropped",
                  {{"\x1b", 0ms}, {"[15~", 30ms}},
                  {EscKey()}},
        SplitCase{"Up whose tail comes 30 ms later", {{"\x1b", 0ms}, {"[A", 30ms}}, {EscKey()}},
        SplitCase{"application Up whose tail comes 30 ms later", {{"\x1b", 0ms}, {"OA", 30ms}}, {EscKey()}},
        SplitCase{"F1 whose tail comes 50 ms later", {{"\x1b", 0ms}, {"OP", 50ms}}, {EscKey()}},
        SplitCase{"F5 whose tail comes itself in two pieces", {{"\x1b", 0ms}, {"[1", 30ms}, {"5~", 40ms}}, {EscKey()}},
        SplitCase{"F5 cut after ESC [, the rest 30 ms later", {{"\x1b[", 0ms}, {"15~", 30ms}}, {Ext(0x1A)}},
        SplitCase{"a tail and a letter typed after it", {{"\x1b", 0ms}, {"[15~x", 30ms}}, {EscKey(), Ch('x', 0x2D)}},
        SplitCase{
            "ESC, then a letter 30 ms later, are two keys", {{"\x1b", 0ms}, {"x", 30ms}}, {EscKey(), Ch('x', 0x2D)}},
        SplitCase{"ESC, then Up 30 ms later, are two keys", {{"\x1b", 0ms}, {"\x1b[A", 30ms}}, {EscKey(), Ext(72)}},
        SplitCase{"ESC, then [ and A typed 200 ms later, are three keys",
                  {{"\x1b", 0ms}, {"[A", 200ms}},
                  {EscKey(), Ch('[', 0x1A), Ch('A', 0x1E)}},
        SplitCase{"F5 whose tail comes 30 ms later, within a timeout of 100 ms",
                  {{"\x1b", 0ms}, {"[15~", 30ms}},
                  {Ext(63)},
                  100ms},
        // The tail is dropped byte by byte, each within the sequence wait of the one before.
        SplitCase{"F5 whose every byte comes 60 ms after the one before",
                  {{"\x1b", 0ms}, {"[", 60ms}, {"1", 120ms}, {"5", 180ms}, {"~", 240ms}, {"x", 300ms}},
                  {EscKey(), Ch('x', 0x2D)}},
        SplitCase{"a tail broken off by Enter: Enter is a key",
                  {{"\x1b", 0ms}, {"[1", 30ms}, {"\r", 40ms}},
                  {EscKey(), Ch(13, 0x1C)}},
        SplitCase{"a pause longer than the sequence wait ends the tail",
                  {{"\x1b", 0ms}, {"[1", 30ms}, {"5~", 200ms}},
                  {EscKey(), Ch('5', 0x06), Ch('~', 0x29)}},
        SplitCase{
            "the Linux console's F1 whose tail comes late", {{"\x1b", 0ms}, {"[", 30ms}, {"[A", 60ms}}, {EscKey()}},
        SplitCase{"a report cut off: its rest is dropped too", {{"\x1b[1", 0ms}, {"5~", 150ms}}, {}},
        SplitCase{"Ctrl+Home cut off after ESC [ 1: its rest is dropped too", {{"\x1b[1", 0ms}, {";5H", 150ms}}, {}},
        // A large ESCDELAY is the wait within a report as well.
        SplitCase{"F5 at 120 ms a byte, with ESCDELAY 1000",
                  {{"\x1b", 0ms}, {"[", 120ms}, {"1", 240ms}, {"5", 360ms}, {"~", 480ms}},
                  {Ext(63)},
                  1000ms},
        SplitCase{"Ctrl+Home at 120 ms a byte, with ESCDELAY 1000",
                  {{"\x1b", 0ms}, {"[", 120ms}, {"1", 240ms}, {";", 360ms}, {"5", 480ms}, {"H", 600ms}},
                  {Ext(0x77)},
                  1000ms},
        SplitCase{"a report cut off after ESCDELAY 1000: its rest is dropped too",
                  {{"\x1b[1", 0ms}, {"5~", 1500ms}},
                  {},
                  1000ms}));

// At the program's end the host reads what comes and hands it to TakeTail:
// only the bytes that continue the report are taken, the rest is left.
TEST(KeyDecoder, AtTheEndOnlyTheTailIsTaken) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", T0);
  // The poll matters: only once the ESC has been given as a key is there a tail to look out for.
  ASSERT_EQ(decoder.Poll(T0 + 5ms), Keys{EscKey()});
  EXPECT_EQ(decoder.AwaitingTail(T0 + 6ms), T0 + 105ms) << "the sequence wait after the decision";
  // Taking bytes renews the wait, now up to 160 ms, so the next piece at 150 ms still counts.
  EXPECT_EQ(decoder.TakeTail("[1", T0 + 60ms), 2u);
  // The ~ ends the report, so two bytes are taken and "ls" with its Enter stays for whoever reads
  // next.
  EXPECT_EQ(decoder.TakeTail("5~ls\r", T0 + 150ms), 2u) << "the text after the report is left";
  EXPECT_EQ(decoder.AwaitingTail(T0 + 151ms), std::nullopt);

  KeyDecoder typed;
  typed.Feed("\x1b", T0);
  typed.Poll(T0 + 5ms);
  EXPECT_EQ(typed.TakeTail("ls\r", T0 + 20ms), 0u) << "text typed after the ESC is no tail";
  // The first byte that cannot continue a report ends the waiting at once, long before the 105 ms
  // are over.
  EXPECT_EQ(typed.AwaitingTail(T0 + 21ms), std::nullopt);

  KeyDecoder late;
  late.Feed("\x1b", T0);
  late.Poll(T0 + 5ms);
  EXPECT_EQ(late.TakeTail("[", T0 + 50ms), 1u);
  // The [ at 50 ms renewed the wait up to 150 ms, and a byte at exactly that time is already too
  // late.
  EXPECT_EQ(late.TakeTail("1", T0 + 150ms), 0u) << "after the wait the tail is over";

  KeyDecoder held;
  held.Feed("\x1b[1", T0);
  // This discards the held bytes without giving a key, but the decoder still remembers that a
  // report was cut off and takes its end below.
  held.DropHeld();
  EXPECT_FALSE(held.Pending());
  EXPECT_EQ(held.TakeTail("5~x", T0 + 50ms), 2u) << "the rest of a report held at the end";
}

}  // namespace
}  // namespace tolvik
