/*
 * Checks the conversions between code page 437 and the host's UTF-8. Going to the host, each byte
 * is converted by itself; coming back, the lossy form puts a question mark where no byte exists,
 * while the exact form gives nothing at all. IsUtf8 is tested on malformed sequences as well as
 * good ones.
 */
#include "base/host_text.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(HostText, EveryByteAboveAsciiIsCodePage437) {
  struct Case {
    const char* name;
    std::string dos;
    std::string host;
  };
  // The bytes C8 81 would also be one valid UTF-8 character, yet they must become two, a box
  // corner and a u umlaut: the input is never guessed to be UTF-8.
  const Case cases[] = {
      {"ascii", "ECHO hello", "ECHO hello"},
      {"typed e acute and u umlaut", "ECHO caf\x82 \x81", "ECHO caf\xC3\xA9 \xC3\xBC"},
      {"box drawing", "\xC4\xDA", "\xE2\x94\x80\xE2\x94\x8C"},
      {"start directory written in code page 437", "CD C:\\home\\jos\x82", "CD C:\\home\\jos\xC3\xA9"},
      {"bytes that happen to be UTF-8", "x \xC8\x81 y", "x \xE2\x95\x9A\xC3\xBC y"},
      {"control bytes stay", "A\tB", "A\tB"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.dos), c.host) << c.name;
}

TEST(HostText, Utf8GoesBackToCodePage437ForDosPrograms) {
  struct Case {
    const char* name;
    std::string host;
    std::string dos;
  };
  // One question mark stands for a whole character: the three-byte euro sign and the four-byte
  // emoji give one each. Text that is not valid UTF-8, such as a lone 82h, passes unchanged.
  const Case cases[] = {
      {"ascii", "CALL WRITE a b", "CALL WRITE a b"},
      {"what the user typed comes back", Cp437ToUtf8("caf\x82 \x81 \xC4\xDA"), "caf\x82 \x81 \xC4\xDA"},
      {"no byte for it", "\xE2\x82\xAC \xF0\x9F\x98\x80 x", "? ? x"},
      {"already code page 437", "caf\x82", "caf\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp437Lossy(c.host), c.dos) << c.name;
}

TEST(HostText, RecognisesUtf8) {
  struct Case {
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xE2\x94\x80", true},
      {"\xF0\x9F\x98\x80", true},
      {"\x82", false},              // a lone continuation byte
      {"\xC3", false},              // cut off
      {"\xE2\x94", false},          // cut off
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << ::testing::PrintToString(c.text);
}

// Host names go into the script so that the driver reads them back exactly.
TEST(HostText, HostNamesInCodePage437ComeBackExactly) {
  // The counter is an int because a byte could never reach the end value 100h.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const std::string dos(1, static_cast<char>(byte));
    const std::optional<std::string> back = Utf8ToCp437Exact(Cp437ToUtf8(dos));
    ASSERT_TRUE(back) << byte;
    EXPECT_EQ(*back, dos) << byte;
  }
  EXPECT_EQ(Utf8ToCp437Exact("C:\\home\\jos\xC3\xA9 \xE2\x95\x9A"), "C:\\home\\jos\x82 \xC8");
  EXPECT_EQ(Utf8ToCp437Exact(""), "");
}

TEST(HostText, HostNamesThatCodePage437CannotShowAreRefused) {
  struct Case {
    const char* name;
    std::string host;
  };
  // Control characters are refused even though they are valid ASCII, and so are glyphs whose byte
  // lies in the control range, such as the smiley at 1. The Greek beta only resembles the sharp s
  // at E1h; taking it would bring back another name.
  const Case cases[] = {
      {"line feed", "menus\ntouch X"},
      {"carriage return", "a\rb"},
      {"tab", "a\tb"},
      {"Ctrl+Z", "a\x1A"},
      {"euro sign", "\xE2\x82\xAC"},
      {"look-alike beta", "\xCE\xB2"},
      {"house sign, byte 7F", "\xE2\x8C\x82"},
      {"smiley, byte 1", "\xE2\x98\xBA"},
      {"not UTF-8", "jos\xE9"},
  };
  for (const Case& c : cases) EXPECT_FALSE(Utf8ToCp437Exact(c.host)) << c.name;
}

}  // namespace
}  // namespace tolvik
