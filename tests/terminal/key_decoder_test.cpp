/*
 * Feeds the key decoder bytes at invented times and compares the key events it returns with the
 * PC's character and scan codes. The tables go through DecodeWhole, which gives a whole input at
 * once and then polls late enough to settle what is still held. The single tests call Feed and
 * Poll themselves, with times counted from T0, so that a wait can be checked to the millisecond
 * without sleeping. What they pin down is when an ESC is a key, Alt or the start of a report, how
 * declared strings take precedence, and that held bytes stay bounded.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_tables.h"
#include "terminal/esc_delay.h"
#include "terminal/terminal_keys.h"

namespace tolvik {
namespace {

using namespace std::chrono_literals;

// One row of a table. Terminal is only a label for failure messages; the layout used for decoding
// is picked by the test that reads the row.
struct Report {
  const char* Terminal;
  std::string Bytes;
  Keys Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Report. PrintToString escapes the control bytes, which would otherwise act on the terminal
// showing the failure.
void PrintTo(const Report& r, std::ostream* os) { *os << r.Terminal << " " << ::testing::PrintToString(r.Bytes); }

Keys DecodeWhole(const std::string& bytes, FunctionKeyLayout layout) {
  KeyDecoderConfig config;
  config.Layout = layout;
  KeyDecoder decoder(config);
  Keys keys = decoder.Feed(bytes, T0);
  // Feed holds back input that could still go on, such as a lone ESC. A second is beyond the
  // default waits, so this poll brings out the remaining keys, in order after the first ones.
  for (const KeyEvent& key : decoder.Poll(T0 + 1s)) keys.push_back(key);
  return keys;
}

class XtermReports : public ::testing::TestWithParam<Report> {};

// Function keys come in tens: F1 is 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt. In
// "\x1b[17;2~" the 17 is F6 and the 2 is Shift, so 84 + 5 = 89 is expected. With both Ctrl and
// Shift, parameter 6, Ctrl decides.
TEST_P(XtermReports, DecodeToBiosCodes) {
  EXPECT_EQ(DecodeWhole(GetParam().Bytes, FunctionKeyLayout::Xterm), GetParam().Expected);
}

// What xterm-256color and tmux send, in both cursor-key modes.
INSTANTIATE_TEST_SUITE_P(
    Keys, XtermReports,
    ::testing::Values(
        Report{"xterm F1", "\x1bOP", {Ext(59)}}, Report{"xterm F4", "\x1bOS", {Ext(62)}},
        Report{"xterm F5", "\x1b[15~", {Ext(63)}}, Report{"xterm F6", "\x1b[17~", {Ext(64)}},
        Report{"xterm F10", "\x1b[21~", {Ext(68)}}, Report{"xterm F11", "\x1b[23~", {Ext(0x85)}},
        Report{"xterm Shift+F1", "\x1b[1;2P", {Ext(84)}}, Report{"xterm Shift+F6", "\x1b[17;2~", {Ext(89)}},
        Report{"xterm Shift+F10", "\x1b[21;2~", {Ext(93)}}, Report{"xterm Ctrl+F1", "\x1b[1;5P", {Ext(94)}},
        Report{"xterm Ctrl+F5", "\x1b[15;5~", {Ext(98)}}, Report{"xterm Ctrl+F10", "\x1b[21;5~", {Ext(103)}},
        Report{"xterm Alt+F1", "\x1b[1;3P", {Ext(104)}}, Report{"xterm Alt+F7", "\x1b[18;3~", {Ext(110)}},
        Report{"xterm Alt+F10", "\x1b[21;3~", {Ext(113)}},
        Report{"xterm Ctrl+Shift+F2 is Ctrl", "\x1b[1;6Q", {Ext(95)}},
        Report{"old xterm Shift+F1", "\x1bO2P", {Ext(84)}}, Report{"old xterm Ctrl+F3", "\x1bO5R", {Ext(96)}},
        Report{"xterm Up", "\x1b[A", {Ext(72)}}, Report{"xterm Up, application mode", "\x1bOA", {Ext(72)}},
        Report{"xterm Down", "\x1b[B", {Ext(80)}}, Report{"xterm Right", "\x1b[C", {Ext(77)}},
        Report{"xterm Left", "\x1bOD", {Ext(75)}}, Report{"xterm Home", "\x1b[H", {Ext(71)}},
        Report{"xterm End, application mode", "\x1bOF", {Ext(79)}}, Report{"xterm Ins", "\x1b[2~", {Ext(82)}},
        Report{"xterm Del", "\x1b[3~", {Ext(83)}}, Report{"xterm PgUp", "\x1b[5~", {Ext(73)}},
        Report{"xterm PgDn", "\x1b[6~", {Ext(81)}}, Report{"xterm Shift+Up is Up", "\x1b[1;2A", {Ext(72)}},
        Report{"xterm Ctrl+Left", "\x1b[1;5D", {Ext(0x73)}}, Report{"xterm Ctrl+Right", "\x1b[1;5C", {Ext(0x74)}},
        Report{"xterm Ctrl+Home", "\x1b[1;5H", {Ext(0x77)}}, Report{"xterm Ctrl+End", "\x1b[1;5F", {Ext(0x75)}},
        Report{"xterm Ctrl+PgUp", "\x1b[5;5~", {Ext(0x84)}}, Report{"xterm Ctrl+PgDn", "\x1b[6;5~", {Ext(0x76)}},
        Report{"xterm Alt+Up", "\x1b[1;3A", {Ext(0x98)}}, Report{"xterm Alt+Del", "\x1b[3;3~", {Ext(0xA3)}},
        Report{"xterm Shift+Del is Del", "\x1b[3;2~", {Ext(83)}}, Report{"xterm Shift+Tab", "\x1b[Z", {Ext(0x0F)}},
        Report{"tmux Home", "\x1b[1~", {Ext(71)}}, Report{"tmux End", "\x1b[4~", {Ext(79)}},
        Report{"tmux Alt+Home", "\x1b[1;3H", {Ext(0x97)}}, Report{"tmux Ctrl+F3", "\x1b[1;5R", {Ext(96)}},
        Report{"rxvt F1", "\x1b[11~", {Ext(59)}}, Report{"rxvt Ctrl+F1", "\x1b[11^", {Ext(94)}},
        Report{"rxvt Shift+Ins is Ins", "\x1b[2$", {Ext(82)}}, Report{"rxvt Ctrl+Up", "\x1bOa", {Ext(0x8D)}},
        Report{"rxvt Shift+Up is Up", "\x1b[a", {Ext(72)}}, Report{"rxvt Home", "\x1b[7~", {Ext(71)}},
        Report{"CSI u Ctrl+a", "\x1b[97;5u", {Ch(1, 0x1E)}},
        Report{"modifyOtherKeys Alt+x", "\x1b[27;3;120~", {Ext(0x2D)}},
        Report{"keypad 7, application mode", "\x1bOw", {Ch('7', 0x47)}},
        Report{"keypad Enter", "\x1bOM", {Ch(13, 0x1C)}}, Report{"an answer to a query is no key", "\x1b[?1;2c", {}},
        Report{"a focus report is no key", "\x1b[I", {}}, Report{"an unknown report is no key", "\x1b[99~", {}}));

// A fixture of its own, because the same bytes mean other keys here and need the other layout.
class LinuxConsoleReports : public ::testing::TestWithParam<Report> {};

// Under Vt220 "\x1b[23~" is Shift+F1, code 84, where the Xterm table expects F11, code 0x85. The
// numbers have gaps: 23 to 25 give 84 to 86, but 29 gives 89 and 34 gives 93, so no single offset
// turns one into the other.
TEST_P(LinuxConsoleReports, DecodeToBiosCodes) {
  EXPECT_EQ(DecodeWhole(GetParam().Bytes, FunctionKeyLayout::Vt220), GetParam().Expected);
}

// The Linux console: F1-F5 of its own, and Shift+F1-F10 sent as F11-F20.
INSTANTIATE_TEST_SUITE_P(
    Keys, LinuxConsoleReports,
    ::testing::Values(Report{"linux F1", "\x1b[[A", {Ext(59)}}, Report{"linux F5", "\x1b[[E", {Ext(63)}},
                      Report{"linux F6", "\x1b[17~", {Ext(64)}}, Report{"linux F10", "\x1b[21~", {Ext(68)}},
                      Report{"linux Shift+F1", "\x1b[23~", {Ext(84)}}, Report{"linux Shift+F2", "\x1b[24~", {Ext(85)}},
                      Report{"linux Shift+F3", "\x1b[25~", {Ext(86)}}, Report{"linux Shift+F6", "\x1b[29~", {Ext(89)}},
                      Report{"linux Shift+F10", "\x1b[34~", {Ext(93)}}, Report{"linux Home", "\x1b[1~", {Ext(71)}},
                      Report{"linux End", "\x1b[4~", {Ext(79)}}, Report{"linux Up", "\x1b[A", {Ext(72)}},
                      Report{"linux Ins", "\x1b[2~", {Ext(82)}},
                      Report{"linux Alt+F",
                             "\x1b"
                             "f",
                             {Ext(0x21)}}));

class TypedBytes : public ::testing::TestWithParam<Report> {};

// Characters outside ASCII arrive as UTF-8 and are expected as code page 437 bytes with scan code
// 0: C3 A9 is U+00E9, which is 0x82 there. Plain letters carry the scan code of their key, the
// same for "a" and "A".
TEST_P(TypedBytes, DecodeToBiosCodes) {
  EXPECT_EQ(DecodeWhole(GetParam().Bytes, FunctionKeyLayout::Xterm), GetParam().Expected);
}

// Some strings are split after "\x1b" because a hex escape takes in every hex digit that follows:
// "\x1bA" would be read as one number. Before x or = no split is needed.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedBytes,
    ::testing::Values(
        Report{"a", "a", {Ch('a', 0x1E)}}, Report{"A", "A", {Ch('A', 0x1E)}}, Report{"1", "1", {Ch('1', 0x02)}},
        Report{"?", "?", {Ch('?', 0x35)}}, Report{"space", " ", {Ch(' ', 0x39)}}, Report{"Enter", "\r", {Ch(13, 0x1C)}},
        Report{"Backspace as DEL", "\x7f", {Ch(8, 0x0E)}}, Report{"Backspace as ^H", "\b", {Ch(8, 0x0E)}},
        Report{"Tab", "\t", {Ch(9, 0x0F)}}, Report{"Ctrl+A", "\x01", {Ch(1, 0x1E)}},
        Report{"Ctrl+Z", "\x1a", {Ch(26, 0x2C)}}, Report{"Ctrl+C is a break", "\x03", {BreakKey()}},
        Report{"UTF-8 e acute", "\xc3\xa9", {Ch(0x82, 0)}}, Report{"UTF-8 box corner", "\xe2\x94\x8c", {Ch(0xDA, 0)}},
        Report{"UTF-8 without a code page 437 byte is dropped", "\xe2\x82\xac", {}},
        // The glyphs of the control codes are no text: typed, they must not act as ESC, Enter or Backspace.
        Report{"UTF-8 left arrow, the glyph of ESC, is dropped", "\xe2\x86\x90", {}},
        Report{"UTF-8 quaver, the glyph of Enter, is dropped", "\xe2\x99\xaa", {}},
        Report{"CSI u inverse bullet, the glyph of Backspace, is dropped", "\x1b[9688u", {}},
        Report{"UTF-8 house, the glyph of 127, is a character", "\xe2\x8c\x82", {Ch(0x7F, 0)}},
        Report{"a stray continuation byte is dropped",
               "\x80"
               "a",
               {Ch('a', 0x1E)}},
        Report{"Alt+x", "\x1bx", {Ext(0x2D)}},
        Report{"Alt+Shift+A",
               "\x1b"
               "A",
               {Ext(0x1E)}},
        Report{"Alt+1",
               "\x1b"
               "1",
               {Ext(0x78)}},
        Report{"Alt+=", "\x1b=", {Ext(0x83)}}, Report{"Alt+Backspace", "\x1b\x7f", {Ext(0x0E)}},
        Report{"Alt+Enter", "\x1b\r", {Ext(0x1C)}}, Report{"Alt before a report", "\x1b\x1b[A", {Ext(0x98)}},
        Report{"Alt with a national letter is the letter", "\x1b\xc3\xa9", {Ch(0x82, 0)}},
        Report{"two reports in one read", "\x1b[A\x1b[B", {Ext(72), Ext(80)}},
        Report{"a report and a letter", "\x1b[Dx", {Ext(75), Ch('x', 0x2D)}},
        Report{"letters", "ab", {Ch('a', 0x1E), Ch('b', 0x30)}},
        Report{"a report broken off by a control byte", "\x1b[1\r", {Ch(13, 0x1C)}}));

TEST(KeyDecoder, LoneEscIsTheEscKeyOnceTheTimeoutHasPassed) {
  KeyDecoder decoder;
  // An ESC may be the key, Alt before a letter or the start of a report, so nothing is given out
  // yet.
  EXPECT_EQ(decoder.Feed("\x1b", T0), Keys{});
  ASSERT_TRUE(decoder.Deadline().has_value());
  // The default timeout is 5 ms, counted from the time passed to Feed.
  EXPECT_EQ(*decoder.Deadline(), T0 + 5ms);
  EXPECT_EQ(decoder.Poll(T0 + 4ms), Keys{});
  // The deadline itself already counts as passed, so a host that wakes exactly then gets its key.
  EXPECT_EQ(decoder.Poll(T0 + 5ms), Keys{EscKey()});
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoder, TheTimeoutIsTheOneGiven) {
  KeyDecoderConfig config;
  config.EscTimeout = 8ms;
  KeyDecoder decoder(config);
  decoder.Feed("\x1b", T0);
  // With the default of 5 ms the ESC would have come out by now.
  EXPECT_EQ(decoder.Poll(T0 + 7ms), Keys{});
  EXPECT_EQ(decoder.Poll(T0 + 8ms), Keys{EscKey()});
}

TEST(KeyDecoder, EscThenALetterWithinTheTimeoutIsAlt) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b", T0), Keys{});
  // The two reads give the same single key as "\x1bx" in one read; no ESC key comes before it.
  EXPECT_EQ(decoder.Feed("x", T0 + 2ms), Keys{Ext(0x2D)});
}

TEST(KeyDecoder, EscThenALetterAfterTheTimeoutAreTwoKeys) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b", T0), Keys{});
  // Nobody polled in between, so Feed itself has to settle the overdue ESC before it reads the new
  // byte. Otherwise a slow host would turn the pair into Alt+x.
  EXPECT_EQ(decoder.Feed("x", T0 + 6ms), (Keys{EscKey(), Ch('x', 0x2D)}));
}

TEST(KeyDecoder, EscEscAreTwoEscKeys) {
  KeyDecoder decoder;
  // The second ESC does not settle the first, since ESC ESC [ A is Alt+Up.
  EXPECT_EQ(decoder.Feed("\x1b\x1b", T0), Keys{});
  EXPECT_EQ(decoder.Poll(T0 + 5ms), (Keys{EscKey(), EscKey()}));
}

TEST(KeyDecoder, EscBracketAloneIsAltBracket) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[", T0);
  // After ESC [ alone the short timeout still applies, as a person can type Alt+[; 0x1A is the
  // scan code of that key.
  EXPECT_EQ(decoder.Poll(T0 + 5ms), Keys{Ext(0x1A)});
}

TEST(KeyDecoder, AReportSplitAcrossReadsWaitsForItsEnd) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[1", T0), Keys{});
  // Once a parameter has come, nobody is taken to be typing this, and the decoder waits longer
  // than the ESC timeout for the rest.
  EXPECT_EQ(decoder.Poll(T0 + 50ms), Keys{});
  // Joined, the pieces are "\x1b[17;2~", Shift+F6.
  EXPECT_EQ(decoder.Feed("7;2~", T0 + 60ms), Keys{Ext(89)});
}

TEST(KeyDecoder, AReportCutOffForGoodIsDropped) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;", T0);
  // After 100 ms without a new byte the report is given up, and neither an ESC nor its characters
  // come out as keys.
  EXPECT_EQ(decoder.Poll(T0 + 100ms), Keys{});
  EXPECT_FALSE(decoder.Pending());
  // The x comes another 100 ms after the drop, when bytes no longer count as the tail of the lost
  // report. Sooner it could be swallowed, since a letter can end a report.
  EXPECT_EQ(decoder.Feed("x", T0 + 200ms), Keys{Ch('x', 0x2D)});
}

TEST(EscDelay, IsReadAsMillisecondsAsCursesReadsIt) {
  EXPECT_EQ(EscTimeoutFrom(nullptr, 5ms), 5ms);
  EXPECT_EQ(EscTimeoutFrom("", 5ms), 5ms);
  EXPECT_EQ(EscTimeoutFrom("25", 5ms), 25ms);
  // Zero is a valid setting and does not fall back to the default.
  EXPECT_EQ(EscTimeoutFrom("0", 5ms), 0ms);
  EXPECT_EQ(EscTimeoutFrom("1000", 5ms), 1000ms);
  // A number too large for any integer type in use is held to ten seconds; it neither wraps round
  // nor counts as invalid.
  EXPECT_EQ(EscTimeoutFrom("99999999999999999999", 5ms), 10000ms);
  EXPECT_EQ(EscTimeoutFrom("-3", 5ms), 5ms);
  // Digits followed by anything else are refused as a whole, not read as 10.
  EXPECT_EQ(EscTimeoutFrom("10ms", 5ms), 5ms);
}

// Parameter bytes that keep coming, each read within the wait, make no
// report: the decoder stops holding them at a bound instead of growing.
TEST(KeyDecoder, AReportThatNeverEndsIsNotHeldWithoutBound) {
  KeyDecoder decoder;
  // With "5u" directly after it this would be Ctrl+a, so the start is a plausible report.
  decoder.Feed("\x1b[97;", T0);
  for (int i = 1; i <= 200; ++i) {
    // The bytes come 1 ms apart, so the wait between bytes never runs out and only the bound on
    // length can end the holding.
    ASSERT_EQ(decoder.Feed("#", T0 + i * 1ms), Keys{}) << "after " << i << " more bytes";
    ASSERT_LE(decoder.HeldBytes(), 64u) << "after " << i << " more bytes";
  }
  // The end must not appear as a typed 5 and u, although the start of the report is long gone.
  EXPECT_EQ(decoder.Feed("5u", T0 + 201ms), Keys{}) << "the report's tail is dropped with it";
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed("\x1b[A", T0 + 401ms), Keys{Ext(72)}) << "the next report is read as usual";
}

TEST(KeyDecoder, ARunOfEscsIsThatManyEscKeysAndIsNotHeld) {
  KeyDecoder decoder;
  const Keys first = decoder.Feed(std::string(200, '\x1b'), T0);
  // Only the last two ESCs can still belong to something, one as Alt and one as the start of a
  // report. Those before them are given out at once.
  EXPECT_LE(decoder.HeldBytes(), 2u);
  Keys all = first;
  for (const KeyEvent& k : decoder.Poll(T0 + 5ms)) all.push_back(k);
  // How the 200 keys are shared between Feed and Poll is left open; only their number and kind
  // count.
  EXPECT_EQ(all, Keys(200, EscKey()));
  // Of the three ESCs the first is a key, the second is Alt and the third opens the report for Up.
  EXPECT_EQ(decoder.Feed("\x1b\x1b\x1b[A", T0 + 10ms), (Keys{EscKey(), Ext(0x98)})) << "the last ESC is Alt";
}

TEST(KeyDecoder, UtfEightSplitAcrossReadsIsOneCharacter) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\xe2\x94", T0), Keys{});
  // The 20 ms are well past the ESC timeout, which has no say over a half-read character. E2 94 80
  // is U+2500, 0xC4 in code page 437.
  EXPECT_EQ(decoder.Feed("\x80", T0 + 20ms), Keys{Ch(0xC4, 0)});
}

TEST(KeyDecoder, WithoutUtfEightHighBytesAreLatinOne) {
  KeyDecoderConfig config;
  config.Utf8 = false;
  KeyDecoder decoder(config);
  // In UTF-8 the byte E9 would open a three-byte character and be held; as Latin-1 it is a whole e
  // acute.
  EXPECT_EQ(decoder.Feed("\xe9", T0), Keys{Ch(0x82, 0)});
}

TEST(KeyDecoder, DeclaredStringsComeFirst) {
  KeyDecoderConfig config;
  // Both strings would decode otherwise without the declarations: the Xterm table drops "\x1b[99~"
  // as unknown and reads "\x1b[23~" as F11.
  config.Declared = {{"\x1b[99~", NamedPress{PcKey::F3, {}}},
                     {"\x1b[23~", NamedPress{PcKey::F1, Modifiers{true, false, false}}}};
  KeyDecoder decoder(config);
  EXPECT_EQ(decoder.Feed("\x1b[99~", T0), Keys{Ext(61)});
  EXPECT_EQ(decoder.Feed("\x1b[23~", T0), Keys{Ext(84)});
  // An ESC before a declared string adds Alt to its key: Alt+F3 is 104 + 2 = 106.
  EXPECT_EQ(decoder.Feed("\x1b\x1b[99~", T0), Keys{Ext(106)});  // with Alt before it
}

TEST(KeyDecoder, TheLongestDeclaredStringWinsAndOfEqualOnesTheFirstDeclared) {
  KeyDecoderConfig config;
  // "\x1b[2" is the beginning of "\x1b[2~" and is declared after it, and "\x1bOP" is there twice
  // with different keys, so both length and order have to decide.
  config.Declared = {{"\x1b[2~", NamedPress{PcKey::F4, {}}},
                     {"\x1bOP", NamedPress{PcKey::F1, {}}},
                     {"\x1b[2", NamedPress{PcKey::F3, {}}},
                     {"\x1bOP", NamedPress{PcKey::F2, {}}}};
  KeyDecoder decoder(config);
  EXPECT_EQ(decoder.Feed("\x1bOP", T0), Keys{Ext(59)});
  EXPECT_EQ(decoder.Feed("\x1b[2~", T0), Keys{Ext(62)});
  EXPECT_EQ(decoder.Feed("\x1b[2", T0), Keys{}) << "a longer declared string begins so";
  EXPECT_EQ(decoder.Feed("~", T0 + 1ms), Keys{Ext(62)});
  // The x rules out the longer string, so the shorter match, F3, is given after all. The x is then
  // read as a letter and not as the end of a report.
  EXPECT_EQ(decoder.Feed("\x1b[2x", T0 + 2ms), (Keys{Ext(61), Ch('x', 0x2D)}));
}

TEST(KeyDecoder, ADeclaredStringReadInPartsWaitsForTheRest) {
  KeyDecoderConfig config;
  config.Declared = {{"\x1bOx", NamedPress{PcKey::F9, {}}}};
  KeyDecoder decoder(config);
  // These bytes begin a declared string but match none, so they are held and not taken for Alt+O.
  EXPECT_EQ(decoder.Feed("\x1bO", T0), Keys{});
  EXPECT_EQ(decoder.Feed("x", T0 + 1ms), Keys{Ext(67)});
}

TEST(KeyDecoder, AnyBytesAtAllEndInKeysWithNothingLeftOver) {
  // A fixed pseudo-random stream heavy in ESC, [, O, digits and high bytes,
  // fed in pieces of every size: the decoder must never hang or hold bytes
  // back for ever, and every key it gives must be a real one.
  std::uint32_t seed = 12345;
  // The unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The upper
  // bits are used because the low bits of such a generator repeat after few steps.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const std::string alphabet = "\x1b\x1b\x1b[[O;;0123456789~^$@ABCDHFPQRSZuabcdx\x03\x7f\r\xc3\xa9\xe2\x94\x80\xff";
  KeyDecoder decoder;
  auto now = T0;
  for (int round = 0; round < 2000; ++round) {
    std::string piece;
    // Pieces have 0 to 7 bytes, so an empty read occurs too.
    for (unsigned n = next() % 8; n > 0; --n) piece.push_back(alphabet[next() % alphabet.size()]);
    // Steps of 0 to 11 ms fall on both sides of the 5 ms timeout, so the same bytes are read both
    // as joined and as separate.
    now += std::chrono::milliseconds(next() % 12);
    for (const KeyEvent& key : decoder.Feed(piece, now)) EXPECT_TRUE(key.Break || key.Ch != 0 || key.Scan != 0);
    // The poll is made in about one round of four, so overdue waits are often left for Feed to
    // settle.
    if (next() % 4 == 0) decoder.Poll(now);
  }
  // A second of silence is beyond each wait, so whatever is still held must now become keys or be
  // dropped.
  decoder.Poll(now + 1s);
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
}  // namespace tolvik
