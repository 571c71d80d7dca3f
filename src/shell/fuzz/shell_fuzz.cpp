// Fuzz target: the whole shell headless. The input makes a menu folder of
// a few .MNU files (some names from the fuzzer) and then a key stream; the
// real RunTolvik runs over it until the program ends or the keys run out.
// At every key wait: the cursor is on the screen, each .MNU file the
// program wrote is whole records, the menu list agrees with the entry
// table, and nothing beside the start folder has changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "menus/menu_entry.h"
#include "pc/key_event.h"
#include "pc/pc.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_sandbox.h"
#include "support/headless_host.h"

namespace tolvik {
namespace {

constexpr std::size_t RecordSize = 512;

// The keys that are not characters; a byte below 32 or from 127 picks one.
constexpr std::array<KeyEvent, 26> SpecialKeys = {EnterKey(),
                                                  EscKey(),
                                                  BackspaceKey(),
                                                  TabKey(),
                                                  FKey(1),
                                                  FKey(2),
                                                  FKey(3),
                                                  FKey(4),
                                                  FKey(5),
                                                  FKey(10),
                                                  ExtendedKey(scan::Up),
                                                  ExtendedKey(scan::Down),
                                                  ExtendedKey(scan::Left),
                                                  ExtendedKey(scan::Right),
                                                  ExtendedKey(scan::Home),
                                                  ExtendedKey(scan::End),
                                                  ExtendedKey(scan::PgUp),
                                                  ExtendedKey(scan::PgDn),
                                                  ExtendedKey(scan::Ins),
                                                  ExtendedKey(scan::Del),
                                                  EnterKey(),
                                                  EnterKey(),
                                                  EscKey(),
                                                  BreakKey(),
                                                  KeyEvent{0x82, 0, false},
                                                  KeyEvent{26, 0x2C, false}};

KeyEvent KeyOf(std::uint8_t b) {
  if (b >= 32 && b < 127) return CharKey(static_cast<char>(b));
  return SpecialKeys[b % SpecialKeys.size()];
}

bool IsMenuName(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".MNU") == 0; }

// Host names the fuzzer may give a file: no "/", no NUL, not "." or "..".
std::string HostName(std::string raw) {
  for (char& c : raw)
    if (c == '/' || c == '\0') c = '_';
  if (raw.empty() || raw == "." || raw == "..") raw.assign(1, 'X');
  return raw + ".MNU";
}

class CheckingHost : public HeadlessHost {
 public:
  explicit CheckingHost(std::map<std::string, std::string> before) : before_(std::move(before)) {}

  // The menu to check at every key wait, once the shell is made.
  void Watch(const CurrentMenu& menu) { menu_ = &menu; }

  KeyEvent WaitKey(const TextScreen& screen) override {
    FUZZ_CHECK(screen.CursorCol >= 1 && screen.CursorCol <= ScreenCols, "the cursor column is on the screen");
    FUZZ_CHECK(screen.CursorRow >= 1 && screen.CursorRow <= ScreenRows, "the cursor row is on the screen");
    CheckMenuFiles();
    if (menu_ != nullptr) CheckTableAndList(*menu_);
    FUZZ_CHECK(testing::TheFuzzSandbox().OutsideUntouched(), "nothing outside the start folder is touched");
    return HeadlessHost::WaitKey(screen);
  }

  void CheckMenuFiles() const {
    for (const auto& [name, bytes] : testing::TheFuzzSandbox().Files()) {
      if (!IsMenuName(name)) continue;
      const auto it = before_.find(name);
      if (it != before_.end() && it->second == bytes) continue;
      FUZZ_CHECK(bytes.size() % RecordSize == 0, "a saved menu file is whole records");
      FUZZ_CHECK(bytes.size() <= MaxEntries * RecordSize, "a saved menu file has at most 24 records");
    }
  }

  // A menu without entries (the welcome screen, a missing submenu) leaves
  // the list as it was; every menu with entries must agree with its list.
  static void CheckTableAndList(const CurrentMenu& menu) {
    FUZZ_CHECK(menu.EntryCount <= MaxEntries, "the entry count fits the table");
    if (menu.EntryCount == 0) return;
    FUZZ_CHECK(menu.List.Count == menu.EntryCount, "the menu list has one line an entry");
    for (std::uint8_t i = 1; i <= menu.EntryCount; ++i)
      FUZZ_CHECK(menu.List.GetAt(i).View() == menu.EntryTable[i].Description.View(),
                 "each line of the menu list is its entry's description");
  }

 private:
  std::map<std::string, std::string> before_;
  const CurrentMenu* menu_ = nullptr;
};

}  // namespace
}  // namespace tolvik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  testing::FuzzInput in(data, size);
  auto& sandbox = testing::TheFuzzSandbox();
  sandbox.Reset();

  const int files = in.Byte() % 4;
  for (int f = 0; f < files; ++f) {
    const std::uint8_t pick = in.Byte();
    static const std::array<const char*, 3> known = {"MAIN.MNU", "SUB.MNU", "A.MNU"};
    const std::string name = pick < 192 ? known[pick % known.size()] : HostName(in.Bytes(12));
    // Mostly whole records; now and then a piece of one more.
    const std::uint8_t shape = in.Byte();
    std::string whole;
    for (int r = 0; r < shape % 6; ++r) {
      std::string record = in.Take(RecordSize);
      record.resize(RecordSize, '\0');
      whole += record;
    }
    if (shape >= 240) whole += in.Take(shape - 239u);
    sandbox.Write(name, whole);
  }

  CheckingHost host(sandbox.Files());
  while (!in.Empty()) host.Push(KeyOf(in.Byte()));
  {
    Pc pc(host);
    ShellState shell(pc);
    host.Watch(shell.Menus.Menu);
    try {
      RunTolvik(shell);
    } catch (const KeysExhausted&) {
    }
  }
  host.CheckMenuFiles();
  FUZZ_CHECK(sandbox.OutsideUntouched(), "nothing outside the start folder is touched");
  return 0;
}
