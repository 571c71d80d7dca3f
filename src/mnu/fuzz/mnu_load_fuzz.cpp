// Fuzz target: arbitrary text as a dump through `mnu load`'s reader, to
// the menu folder it describes, held in memory. A dump is refused with
// "LABEL:LINE: message" lines, or it gives one or more menu files of
// plain, distinct .MNU names and at most 24 entries each; those menus
// dumped again and read back are the same, byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "menus/menu_files.h"
#include "mnu/menu_folder.h"
#include "mnu/menu_toml.h"
#include "mnu/menu_tree.h"
#include "support/fuzz_check.h"

namespace tolvik::mnu {
namespace {

constexpr std::string_view Label = "fuzz.toml";

bool IsErrorLine(const std::string& line) {
  if (line.rfind(std::string(Label) + ":", 0) != 0) return false;
  std::size_t i = Label.size() + 1;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  return i > digits && line.compare(i, 2, ": ") == 0 && line.size() > i + 2 && line.find('\n') == std::string::npos;
}

bool SameBytes(const MenuEntry& a, const MenuEntry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The folder as the dump describes it, every file read, as a walk would give it.
MenuTree TreeOf(const LoadedDump& dump) {
  MenuTree tree;
  for (const LoadedMenu& menu : dump.menus) {
    TreeMenu file;
    file.name = menu.name;
    file.file.state = menu.entries.empty() ? MenuFileRead::State::Empty : MenuFileRead::State::Loaded;
    file.file.bytes = menu.entries.size() * RecordSize;
    file.file.entries = menu.entries;
    file.links.resize(menu.entries.size());
    tree.menus.push_back(std::move(file));
  }
  return tree;
}

}  // namespace
}  // namespace tolvik::mnu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  using namespace tolvik::mnu;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LoadedDump dump = ParseDump(text, std::string(Label));
  if (!dump.errors.empty()) {
    for (const std::string& error : dump.errors) FUZZ_CHECK(IsErrorLine(error), "a mistake is LABEL:LINE: message");
    return 0;
  }
  FUZZ_CHECK(!dump.menus.empty(), "a dump without errors names a menu");
  std::set<std::string> keys;
  for (const LoadedMenu& menu : dump.menus) {
    FUZZ_CHECK(IsBareFileName(menu.name) && !menu.name.empty(), "a menu file has a plain name");
    const std::string key = MenuKey(menu.name);
    FUZZ_CHECK(key.size() > 4 && key.compare(key.size() - 4, 4, ".MNU") == 0, "a menu file ends in .MNU");
    FUZZ_CHECK(keys.insert(key).second, "each menu file is described once");
    FUZZ_CHECK(menu.entries.size() <= MaxEntries, "a menu holds at most 24 entries");
  }

  const DumpText again = DumpMenus(TreeOf(dump), {});
  FUZZ_CHECK(again.errors.empty(), "what was read can be dumped");
  const LoadedDump back = ParseDump(again.text, std::string(Label));
  FUZZ_CHECK(back.errors.empty(), "a dump of what was read reads back");
  FUZZ_CHECK(back.menus.size() == dump.menus.size(), "as many menus come back");
  for (std::size_t m = 0; m < dump.menus.size(); ++m) {
    FUZZ_CHECK(back.menus[m].name == dump.menus[m].name, "the same file names come back");
    FUZZ_CHECK(back.menus[m].entries.size() == dump.menus[m].entries.size(), "as many entries come back");
    for (std::size_t e = 0; e < dump.menus[m].entries.size(); ++e)
      FUZZ_CHECK(SameBytes(back.menus[m].entries[e], dump.menus[m].entries[e]), "each record comes back byte for byte");
  }
  return 0;
}
