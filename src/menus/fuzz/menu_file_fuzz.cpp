// Fuzz target: arbitrary bytes as MAIN.MNU through LoadMenu, SaveMenu and
// LoadMenu again, in a scratch start folder. A file of one to 24 whole
// records loads and saves back byte for byte, reserved bytes too; an empty
// file is no menu; anything else ends the program with the run-time error
// report before any file changes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "base/program_halt.h"
#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "support/fuzz_check.h"
#include "support/fuzz_sandbox.h"
#include "support/headless_pc.h"

namespace {

constexpr std::size_t RecordSize = 512;

void CheckOnlyMainMenu(const std::string& bytes) {
  const auto files = tolvik::testing::TheFuzzSandbox().Files();
  FUZZ_CHECK(files.size() == 1 && files.count("MAIN.MNU") == 1, "no file is left beside MAIN.MNU");
  FUZZ_CHECK(files.at("MAIN.MNU") == bytes, "MAIN.MNU holds the bytes it should");
  FUZZ_CHECK(tolvik::testing::TheFuzzSandbox().Names().size() == 1, "nothing else is made in the folder");
  FUZZ_CHECK(tolvik::testing::TheFuzzSandbox().OutsideUntouched(), "nothing outside the folder is touched");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  auto& sandbox = testing::TheFuzzSandbox();
  sandbox.Reset();
  MenuState menus;
  const CurrentMenu& menu = menus.Menu;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  sandbox.Write("MAIN.MNU", bytes);

  bool loaded = false;
  const auto halt = testing::RunUntilHalt([&] { loaded = LoadMenu(menus, "MAIN.MNU"); });
  const bool wholeRecords = size % RecordSize == 0;
  const std::size_t records = size / RecordSize;

  if (size < RecordSize) {
    FUZZ_CHECK(!halt && !loaded, "a file without a whole record is no menu");
  } else if (wholeRecords && records <= MaxEntries) {
    FUZZ_CHECK(!halt, "whole records load");
    FUZZ_CHECK(loaded && menu.EntryCount == records, "every record is an entry");
    FUZZ_CHECK(menu.List.Count == menu.EntryCount, "the menu list has one line an entry");
    FUZZ_CHECK(std::memcmp(&menu.EntryTable[1], data, size) == 0, "the records load byte for byte");
    const auto saved = testing::RunUntilHalt([&] { SaveMenu(menus); });
    FUZZ_CHECK(!saved, "a loaded menu saves");
    CheckOnlyMainMenu(bytes);
    const auto again = testing::RunUntilHalt([&] { loaded = LoadMenu(menus, "MAIN.MNU"); });
    FUZZ_CHECK(!again && loaded && menu.EntryCount == records, "the saved menu loads again");
  } else {
    FUZZ_CHECK(halt && halt->Report == RuntimeErrorReport(runerror::DiskRead), "a damaged file is a read error");
  }
  CheckOnlyMainMenu(bytes);
  FUZZ_CHECK(!menus.MenuFile.IsOpen(), "no menu file is left open");
  return 0;
}
