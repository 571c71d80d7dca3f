// The terminfo entry as the program reads it from the database itself:
// every capability it uses, and every expansion of one, as the system's
// terminfo library gives them; the folders searched; broken files refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "posix/terminfo_file.h"
#include "support/fault_injection.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"
#include "terminal/capability_check.h"
#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_params.h"
#include "terminal/terminfo_strings.h"
#include "terminfo_library.h"

namespace tolvik {
namespace {

using namespace testing;

// Types of the ncurses-base package, which every Debian system has, and a few more.
const char* const Types[] = {
    "xterm-256color", "xterm", "xterm-color",           "linux", "vt100", "vt220",  "vt52", "screen", "screen-256color",
    "tmux-256color",  "rxvt",  "rxvt-unicode-256color", "dumb",  "ansi",  "cons25", "sun"};

// The last three names in the list are a flag, a number and an unknown name, so the answer for
// something that is no string capability is compared as well as real strings. Names an entry lacks
// are kept too: both sides must then agree on "<null>".
std::vector<std::string> StringNames() {
  std::vector<std::string> names = {"bel",  "clear", "el",    "hpa",   "cup",   "cnorm", "cvvis",  "bold",
                                    "rev",  "ech",   "sgr0",  "kdch1", "kcud1", "khome", "kich1",  "kcub1",
                                    "knp",  "kpp",   "kcuf1", "kcuu1", "rmkx",  "smkx",  "rep",    "vpa",
                                    "kcbt", "kend",  "setaf", "setab", "Ss",    "am",    "colors", "nosuch"};
  for (int n = 1; n <= 63; ++n) names.push_back("kf" + std::to_string(n));
  // Each stem gives seven names, the bare one and those ending in 3 to 8: kUP, kUP3, and so on to
  // kUP8.
  for (const char* stem : {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kIC", "kDC"}) {
    names.emplace_back(stem);
    for (int parameter = 3; parameter <= 8; ++parameter) names.push_back(stem + std::to_string(parameter));
  }
  return names;
}

// Spells the two special answers exactly as LibraryString does, so the results compare as plain
// strings. Both pointers must be caught before the conversion to std::string, which would read
// through them.
std::string Ours(const char* name) {
  const char* value = TerminfoCapability(name);
  if (value == nullptr) return "<null>";
  if (value == reinterpret_cast<const char*>(-1)) return "<not a string>";
  return value;
}

// Gives each test an environment in which the program and the library look in the same places, and
// frees both entries afterwards, even when an ASSERT ends the test early. Tests may leave
// variables such as TERMINFO or LINES set: the next SetUp removes them.
class TerminfoDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : {"TERMINFO", "TERMINFO_DIRS", "LINES", "COLUMNS"}) unsetenv(variable);
    // An empty home of its own, so that no .terminfo folder of the person running the tests is
    // found.
    setenv("HOME", home_.Path().c_str(), 1);
  }
  void TearDown() override {
    FreeTerminfo();
    LibraryFree();
  }
  ScratchDir home_;
};

TEST_F(TerminfoDatabase, EveryCapabilityUsedReadsAndExpandsAsTheLibraryHasIt) {
  int compared = 0;
  for (const char* type : Types) {
    // A type the library lacks is passed over, but one it knows must load in the program too. Each
    // load here replaces the library's previous entry, so the loop needs no free of its own.
    if (!LibraryLoad(type)) continue;
    ASSERT_TRUE(LoadTerminfo(type, -1)) << type;
    ++compared;
    SCOPED_TRACE(type);
    for (const char* flag : {"am", "xenl", "bce"}) EXPECT_EQ(TerminfoFlag(flag), LibraryFlag(flag)) << flag;
    for (const char* number : {"cols", "lines", "colors"})
      EXPECT_EQ(TerminfoNumber(number), LibraryNumber(number)) << number;
    for (const std::string& name : StringNames()) EXPECT_EQ(Ours(name.c_str()), LibraryString(name.c_str())) << name;
    // Both expanders get the same string, the one the program read, so a difference here comes
    // from the expansion and not from the reading. A capability that reads as empty is skipped.
    auto expands = [&](const char* name, int p1, int p2) {
      const std::string capability = TerminfoString(name);
      if (capability.empty()) return;
      const int params[] = {p1, p2};
      EXPECT_EQ(ExpandTerminfo(capability, params), LibraryExpand(capability, p1, p2))
          << name << " " << p1 << " " << p2;
    };
    for (const int row : {0, 1, 9, 24, 99})
      for (const int col : {0, 5, 79, 131}) expands("cup", row, col);
    // 7 and 8, and 15 and 16, lie on either side of the limits where colour strings often change
    // form, as in the conditional cases further down.
    for (const int n : {0, 1, 7, 8, 9, 15, 16, 100, 255}) {
      for (const char* name : {"vpa", "hpa", "ech", "setaf", "setab", "Ss"}) expands(name, n, 0);
      // The character to repeat comes first, then the count, which is also tried as 0.
      expands("rep", 'X', n);
    }
  }
  if (compared == 0) GTEST_SKIP() << "the terminfo library knows none of the types";
}

TEST_F(TerminfoDatabase, TheSizeComesFromLinesAndColumnsFirstAsInTheLibrary) {
  // The first pair is a usable size, the second is not: zero lines and a word for the columns.
  // What to expect is not written down but taken from the library. The variables are set before
  // either load, because setupterm takes the size from the environment as it loads.
  for (const auto& [lines, columns] : {std::pair{"30", "100"}, std::pair{"0", "x"}}) {
    setenv("LINES", lines, 1);
    setenv("COLUMNS", columns, 1);
    for (const char* type : {"xterm-256color", "linux"}) {
      if (!LibraryLoad(type)) continue;
      ASSERT_TRUE(LoadTerminfo(type, -1));
      EXPECT_EQ(TerminfoNumber("lines"), LibraryNumber("lines")) << type << " " << lines;
      EXPECT_EQ(TerminfoNumber("cols"), LibraryNumber("cols")) << type << " " << columns;
      LibraryFree();
    }
  }
}

TEST_F(TerminfoDatabase, FoldersAreSearchedInTheLibrarysOrder) {
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  struct Case {
    const char* terminfo;
    const char* home;
    const char* dirs;
    std::vector<std::string> folders;
  };
  // TERMINFO comes first, then .terminfo under the home folder, then the system's folders. Unset
  // and empty variables count the same. A TERMINFO_DIRS list replaces the system's folders, except
  // that an empty element stands for them: "/a::/b" has an empty middle element, which becomes
  // three folders and makes five in all.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, system},
      {"", "", "", system},
      {"/t", "/h", nullptr, {"/t", "/h/.terminfo", system[0], system[1], system[2]}},
      {nullptr, nullptr, "/a:/b", {"/a", "/b"}},
      {nullptr, nullptr, "/a::/b", {"/a", system[0], system[1], system[2], "/b"}},
      {nullptr, nullptr, "/a:", {"/a", system[0], system[1], system[2]}},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminfoFolders(c.terminfo, c.home, c.dirs), c.folders);
}

TEST_F(TerminfoDatabase, AnEntryIsFoundUnderItsLetterOrItsHexCodeAndNoNameLeavesTheFolders) {
  ASSERT_TRUE(LibraryLoad("xterm-256color")) << "ncurses-base is installed on every Debian system";
  std::ifstream in("/lib/terminfo/x/xterm-256color", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  ScratchDir first;
  ScratchDir second;
  // 78 is the hexadecimal code of the letter x.
  first.MakeDir("78");
  first.Write("78/xt", bytes);  // the hexadecimal form
  second.MakeDir("x");
  // A decoy under the letter form in the later folder: a search that tried letters in every folder
  // before any hexadecimal form would return this text instead of the entry.
  second.Write("x/xt", "not an entry");
  second.Write("x/xu", bytes);
  const std::vector<std::string> folders = {first.Path(), second.Path()};
  EXPECT_EQ(ReadTerminfoFile("xt", folders), bytes) << "the first folder that has it, even in hexadecimal";
  EXPECT_EQ(ReadTerminfoFile("xu", folders), bytes);
  EXPECT_FALSE(TerminfoEntry::Parse("not an entry"));
  // Empty, dotted and slashed names give no file, just as an absent one does.
  for (const char* name : {"", ".", "..", "x/xu", "../x/xu", "nosuch"})
    EXPECT_EQ(ReadTerminfoFile(name, folders), std::nullopt) << name;
  {
    const FileFaults counted;
    EXPECT_EQ(ReadTerminfoFile("xu", folders), bytes);
    EXPECT_EQ(counted.Calls(FileCall::Open), 1) << "the places without the entry are looked at, not opened";
  }
  // The library still holds xterm-256color, loaded before this change. As xt is a copy of that
  // entry's bytes, the two cup strings must be equal.
  setenv("TERMINFO", first.Path().c_str(), 1);
  EXPECT_TRUE(LoadTerminfo("xt", -1)) << "TERMINFO is searched";
  EXPECT_EQ(TerminfoString("cup"), LibraryString("cup"));
}

TEST_F(TerminfoDatabase, ABrokenEntryIsRefusedWherePartOfItIsMissing) {
  std::ifstream in("/lib/terminfo/x/xterm-256color", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100u);
  ASSERT_TRUE(TerminfoEntry::Parse(bytes));
  // Cut anywhere before the end of the standard part: refused. A cut inside
  // the extended part may leave the standard part standing, or not; either
  // way nothing is read beyond the bytes.
  // The end of the standard part, from the header's sizes.
  auto field = [&](int i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  };
  const std::size_t numberSize = field(0) == 01036 ? 4 : 2;  // 32-bit numbers, or the legacy 16
  // The header is six words, 12 bytes; the names and the one-byte flags follow it.
  const std::size_t flagsEnd = 12 + field(1) + field(2);
  // Numbers start at an even offset, so an odd flagsEnd gets one byte of filler: 37 bytes of names
  // and 38 flags end at 87, and the numbers start at 88. After them come two bytes for each
  // string's offset, then the string table.
  const std::size_t standard = flagsEnd + flagsEnd % 2 + numberSize * field(3) + 2 * field(4) + field(5);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::optional<TerminfoEntry> entry = TerminfoEntry::Parse(std::string_view(bytes).substr(0, cut));
    if (cut < standard) {
      EXPECT_FALSE(entry) << cut;
    }
  }
  std::string badMagic = bytes;
  badMagic[0] = 0;
  EXPECT_FALSE(TerminfoEntry::Parse(badMagic));
}

TEST(TerminfoEntry, ExtendedCapabilitiesOfEachKindAreFoundByTheirNames) {
  int status = 0;
  RunCommand("tic -V", &status);
  if (status != 0) GTEST_SKIP() << "tic is not installed (ncurses-bin)";
  ScratchDir scratch;
  const std::string source =
      scratch.Write("ext.src",
                    "ext|extended capabilities of each kind,\n\tam, cols#80, cup=\\E[%i%p1%d;%p2%dH,\n"
                    "\tXF, Zb, Zn#7, Ya#300, XS=\\E[x, Ss=\\E[%p1%d q,\n");
  // Without -x, tic would not keep the names it does not know, and the extended part under test
  // would be missing.
  RunCommand("tic -x -o " + ShellQuote(scratch.File("terminfo")) + " " + ShellQuote(source) + " 2>&1", &status);
  ASSERT_EQ(status, 0) << "tic failed";
  std::ifstream in(scratch.File("terminfo") + "/e/ext", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<TerminfoEntry> entry = TerminfoEntry::Parse(bytes);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->Flag("am"));
  EXPECT_TRUE(entry->Flag("XF"));
  EXPECT_TRUE(entry->Flag("Zb"));
  EXPECT_FALSE(entry->Flag("XG"));
  EXPECT_FALSE(entry->Flag("Zn")) << "a number is no flag";
  EXPECT_EQ(entry->Number("cols"), 80);
  EXPECT_EQ(entry->Number("Zn"), 7);
  // 300 does not fit in one byte, so this also shows that the whole number is read.
  EXPECT_EQ(entry->Number("Ya"), 300);
  EXPECT_EQ(entry->Number("Yb"), -1);
  EXPECT_EQ(entry->Number("lines"), -1);
  EXPECT_STREQ(entry->String("cup"), "\x1b[%i%p1%d;%p2%dH");
  EXPECT_STREQ(entry->String("XS"), "\x1b[x");
  EXPECT_STREQ(entry->String("Ss"), "\x1b[%p1%d q");
  EXPECT_EQ(entry->String("XF"), nullptr);
  EXPECT_EQ(entry->String("el"), nullptr);
  // String gives null both for a string that is absent and for a name of another kind;
  // IsStringName tells the two apart.
  EXPECT_TRUE(entry->IsStringName("XS"));
  EXPECT_TRUE(entry->IsStringName("el")) << "a standard one, though absent";
  EXPECT_FALSE(entry->IsStringName("XF"));
}

TEST(TerminfoParams, ExpansionsOfTheWholeLanguage) {
  struct Case {
    const char* capability;
    int p1;
    int p2;
    const char* out;
  };
  // Some rows traced: %i adds one to both parameters, so 4 and 9 print as 5 and 10. Colour 12
  // fails the test for below 8, passes the one for below 16, and prints 9 and 12 - 8 = 4, "94m". A
  // zero through %c comes out as byte 0x80, and division by zero gives 0. 4294967297 is 2^32 + 1
  // and wraps to 1.
  const Case cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 4, 9, "\x1b[5;10H"},
      {"%p1%02d|%p2%3d|%p1%x|%p1%X|%p1%o|%p2%:-3d|", 10, 7, "10|  7|a|A|12|7  |"},
      {"%p2%-3d|", 10, 7, "3d|"},  // without the colon, %- subtracts
      {"%p1%:-3d|%p1%#x", 5, 0, "5  |0x5"},
      {"%p1%.3d|%p1%5.3d|%p1%05x", 10, 0, "010|  010|0000a"},
      {"%p1%c%p2%c", 'A', 0, "A\x80"},
      {"%'a'%c%{66}%c%%", 0, 0, "aB%"},
      {"%p1%p2%+%d %p1%p2%-%d %p1%p2%*%d %p1%p2%/%d %p1%p2%m%d", 7, 2, "9 5 14 3 1"},
      {"%p1%{0}%/%d%p1%{0}%m%d", 7, 0, "00"},
      {"%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d %p1%!%d %p1%~%d", 6, 3, "2 7 5 0 -7"},
      {"%p1%p2%=%d%p1%p2%<%d%p1%p2%>%d%p1%p2%A%d%p1%{0}%O%d", 6, 3, "00111"},
      {"%p1%Pa%p2%PZ%gZ%d%ga%d", 1, 2, "21"},
      {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 3, 0, "33m"},
      {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 12, 0, "94m"},
      {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", 200, 0, "38;5;200m"},
      {"%?%p1%t%?%p2%tA%eB%;%eC%;", 1, 0, "B"},
      {"%?%p1%t%?%p2%tA%eB%;%eC%;", 0, 1, "C"},
      {"%{30}%d%d", 0, 0, "300"},                                      // an empty stack gives 0
      {"%{4294967297}%d%{2147483647}%{1}%+%d", 0, 0, "1-2147483648"},  // 32 bits, wrapped
      {"trailing %", 0, 0, "trailing "},
  };
  for (const Case& c : cases) {
    const int params[] = {c.p1, c.p2};
    EXPECT_EQ(ExpandTerminfo(c.capability, params), c.out) << c.capability;
    // The table itself is checked against the library, so a wrong expectation fails here.
    EXPECT_EQ(LibraryExpand(c.capability, c.p1, c.p2), c.out) << "the library agrees: " << c.capability;
  }
}

// A field is no wider than the 63 bytes kept of it, however wide its
// capability says, and is filled as fast as a narrow one.
TEST(TerminfoParams, AFieldOfBillionsIsKeptAtItsWidestAtOnce) {
  // 10 is A in hexadecimal: 62 spaces and the A make 63 bytes, as do 61 zeros and "10". The second
  // size is also too large for a 32-bit integer.
  const int params[] = {10};
  EXPECT_EQ(ExpandTerminfo("%p1%2121221212X|%p1%.99999999999d", params),
            std::string(62, ' ') + "A|" + std::string(61, '0') + "10");
}

TEST(TerminfoParams, PaddingIsTakenOutAndNothingElse) {
  // Padding is "$<", a number that may have a decimal part, optional * and / marks, and ">". With
  // no number, no closing bracket or no opening one, the text stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[H$<5>", "\x1b[H"}, {"a$<2.5*/>b", "ab"},       {"$<>", "$<>"}, {"$<5", "$<5"},
      {"$5>", "$5>"},           {"cost $<x>", "cost $<x>"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripPadding(in), out) << in;
}

}  // namespace
}  // namespace tolvik
