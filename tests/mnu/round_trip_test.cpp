// A dump loaded into an empty folder gives the dumped files back, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "mnu/mnu_fixture.h"
#include "support/test_names.h"

namespace tolvik::mnu::test {
namespace {

// Dumps `from`, loads the dump into a fresh folder, and compares every file.
void ExpectRoundTrip(const TempFolder& from) {
  const Outcome dump = Dump(from.Path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  TempFolder to;
  const Outcome load = Load(dump.out, to.Path());
  ASSERT_EQ(load.status, 0) << load.err << "\n" << dump.out;
  EXPECT_EQ(FilesOf(to.Path()), FilesOf(from.Path())) << dump.out;
  // The loaded folder dumps to the same text.
  EXPECT_EQ(Dump(to.Path()).out, dump.out);
}

TEST(RoundTrip, DemoMenu) {
  TempFolder folder;
  const std::string command = std::string("'") + MAKE_DEMO_MENU_PROGRAM + "' '" + folder.Path() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExpectRoundTrip(folder);
}

std::string Bytes(int from, int to) {
  std::string s;
  for (int b = from; b <= to; ++b) s.push_back(static_cast<char>(b));
  return s;
}

void SetByte(MenuEntry& entry, std::size_t offset, std::uint8_t value) {
  reinterpret_cast<std::uint8_t*>(&entry)[offset] = value;
}

struct TreeCase {
  const char* what;
  std::vector<std::pair<std::string, std::vector<MenuEntry>>> files;
};

std::vector<TreeCase> TreeCases() {
  std::vector<TreeCase> cases;
  {
    MenuEntry full = CommandEntry(std::string(79, 'D') + "Z", 'Z', "\\" + std::string(77, 'P') + "Z",
                                  std::string(79, 'C') + "Z", true, std::string(79, 'Q') + "Z");
    MenuEntry sub = SubmenuEntry(std::string(80, 'S'), std::string(75, 'F') + ".MNU");
    cases.push_back(
        {"every field at its longest", {{"MAIN.MNU", {full, sub}}, {std::string(75, 'F') + ".MNU", {full}}}});
  }
  {
    // The top half of code page 437 (letters, box drawing), the control
    // codes' glyphs, the house sign, byte 0 and a quote that a literal
    // string cannot hold.
    MenuEntry national = CommandEntry("Ärger über Öl, ½ × ", 'C', "\\", "ÉCRIRE");
    national.Description = Bytes(0x80, 0xCF);
    national.Command = Bytes(0xD0, 0xFF);
    national.ParamPrompt = Bytes(0, 31) + "\x7F'\"\\";
    cases.push_back({"national letters box characters and control codes", {{"MAIN.MNU", {national}}}});
  }
  {
    MenuEntry entry = CommandEntry("Edit", 'C', "\\", "VI");
    for (std::size_t i = 0; i < 186; ++i) entry.Reserved[i] = static_cast<std::uint8_t>(i * 7 + 1);
    // The tails of longer values from before an edit.
    entry.Description = "An older and longer description";
    entry.Description = "Edit";
    entry.Command = "NOTEPAD";
    entry.Command = "VI";
    MenuEntry oddFlags = SubmenuEntry("Flags above one", "SUB.MNU");
    SetByte(oddFlags, 0, 0xFF);
    SetByte(oddFlags, 244, 2);
    oddFlags.Drive = 'Q';
    oddFlags.Command = "LEFT OVER";
    oddFlags.Reserved[185] = 9;
    MenuEntry askTwo = CommandEntry("Ask", 'C', "\\", "LS", true, "");
    SetByte(askTwo, 244, 0x80);
    cases.push_back({"reserved bytes tails and flags", {{"MAIN.MNU", {entry, oddFlags, askTwo}}, {"SUB.MNU", {}}}});
  }
  {
    // A cycle, a file that two entries name, a missing one and a refused name.
    cases.push_back({"cycle shared missing and refused submenus",
                     {{"MAIN.MNU",
                       {SubmenuEntry("Tools", "TOOLS.MNU"), SubmenuEntry("Tools again", "tools.mnu"),
                        SubmenuEntry("Gone", "GONE.MNU"), SubmenuEntry("Elsewhere", "..\\X.MNU")}},
                      {"TOOLS.MNU", {SubmenuEntry("Back to the top", "MAIN.MNU"), CommandEntry("", 0, "", "")}}}});
  }
  {
    std::vector<MenuEntry> many;
    for (int i = 0; i < 24; ++i) many.push_back(CommandEntry("Entry " + std::to_string(i), 'C', "\\", "LS"));
    cases.push_back({"a full menu of 24 entries", {{"MAIN.MNU", many}}});
  }
  return cases;
}

class RoundTripTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(RoundTripTree, GivesTheSameBytes) {
  TempFolder folder;
  for (const auto& [name, entries] : GetParam().files) WriteMenu(folder, name, entries);
  ExpectRoundTrip(folder);
}

INSTANTIATE_TEST_SUITE_P(Trees, RoundTripTree, ::testing::ValuesIn(TreeCases()),
                         [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.what); });

// Random valid menu trees: every file reached from MAIN.MNU, every byte of
// the records random where the record allows it.
class RandomTree {
 public:
  explicit RandomTree(unsigned seed) : rng_(seed) {}

  void WriteInto(const TempFolder& folder) {
    const int files = Pick(1, 6);
    std::vector<std::string> names{"MAIN.MNU"};
    for (int i = 1; i < files; ++i) names.push_back("M" + std::to_string(i) + ".MNU");
    std::vector<std::vector<MenuEntry>> menus(files);
    // File i hangs below an earlier one, so the walk reaches every file.
    for (int i = 1; i < files; ++i) menus[Pick(0, i - 1)].push_back(Submenu(names[i]));
    for (auto& menu : menus) {
      const int extra = Pick(0, 24 - static_cast<int>(std::min<std::size_t>(menu.size(), 24)));
      for (int k = 0; k < extra && menu.size() < 24; ++k) {
        const int kind = Pick(0, 9);
        MenuEntry entry = kind == 0   ? Submenu(names[Pick(0, files - 1)])
                          : kind == 1 ? Submenu("NONE" + std::to_string(Pick(0, 9)) + ".MNU")
                                      : Command();
        menu.insert(menu.begin() + Pick(0, static_cast<int>(menu.size())), entry);
      }
    }
    for (int i = 0; i < files; ++i) WriteMenu(folder, names[i], menus[i]);
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Pick(0, 255)); }

  template <std::size_t N>
  void Text(PString<N>& text) {
    // Often all zero behind the text, as the editor leaves new entries.
    const bool tail = Pick(0, 2) == 0;
    for (std::size_t i = 0; i < N; ++i) text.Chars[i] = tail ? static_cast<char>(Byte()) : 0;
    text.Len = static_cast<std::uint8_t>(Pick(0, static_cast<int>(N)));
    for (std::size_t i = 0; i < text.Len; ++i) text.Chars[i] = static_cast<char>(Byte());
  }

  void Rest(MenuEntry& entry) {
    if (Pick(0, 3) == 0)
      for (std::uint8_t& b : entry.Reserved) b = Pick(0, 3) == 0 ? Byte() : 0;
    if (Pick(0, 5) == 0) entry.AskParams = Byte();
  }

  MenuEntry Command() {
    MenuEntry entry;
    Text(entry.Description);
    entry.Drive = static_cast<char>(Pick(0, 9) == 0 ? Byte() : 'A' + Pick(0, 25));
    Text(entry.Path);
    Text(entry.Command);
    entry.AskParams = static_cast<std::uint8_t>(Pick(0, 1));
    Text(entry.ParamPrompt);
    Rest(entry);
    return entry;
  }

  MenuEntry Submenu(const std::string& name) {
    MenuEntry entry;
    Text(entry.Description);
    entry.IsSubmenu = Pick(0, 4) == 0 ? static_cast<std::uint8_t>(Pick(1, 255)) : 1;
    std::string spelled = name;
    if (Pick(0, 3) == 0)
      for (char& c : spelled) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entry.Path = spelled;
    if (Pick(0, 1) == 0)
      for (std::size_t i = entry.Path.Len; i < 79; ++i) entry.Path.Chars[i] = static_cast<char>(Byte());
    if (Pick(0, 5) == 0) Text(entry.Command);
    if (Pick(0, 5) == 0) Text(entry.ParamPrompt);
    if (Pick(0, 9) == 0) entry.Drive = static_cast<char>(Byte());
    Rest(entry);
    return entry;
  }

  std::mt19937 rng_;
};

TEST(RoundTrip, RandomTreesOfThreeHundredSeeds) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder folder;
    RandomTree(seed).WriteInto(folder);
    ExpectRoundTrip(folder);
    if (HasFatalFailure() || HasNonfatalFailure()) return;  // one seed's report is enough
  }
}

}  // namespace
}  // namespace tolvik::mnu::test
