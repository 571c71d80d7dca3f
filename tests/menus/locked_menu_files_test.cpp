// Menu files in a locked shell: opened for reading only, never written.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using namespace testing;

class LockedMenuFiles : public ::testing::Test {
 protected:
  void SetUp() override { menus.Locked = true; }

  std::vector<std::string> ListTexts() const {
    std::vector<std::string> texts;
    for (std::uint8_t i = 1; i <= menu.List.Count; ++i) texts.push_back(menu.List.GetAt(i).Str());
    return texts;
  }

  ScratchDir dir;
  MenuState menus;  // a fresh start's
  CurrentMenu& menu = menus.Menu;
};

const std::string Chess = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE"));
const std::string Tools = RecordBytes(SubmenuRecord("Tools", "TOOLS.MNU"));

// A file nobody may write loads, and the writing operations are refused
// before they touch anything.
TEST_F(LockedMenuFiles, ReadsMenusAndWritesNone) {
  dir.Write("MAIN.MNU", Chess + Tools);
  dir.Write("TOOLS.MNU", Chess);
  ASSERT_EQ(chmod(dir.File("MAIN.MNU").c_str(), 0444), 0);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Chess", "Tools"}));
  EXPECT_FALSE(menus.MenuFile.IsOpen());
  for (const auto& write :
       std::vector<std::function<void()>>{[&] { SaveMenu(menus); }, [&] { CreateMenuFile(menus, "NEW.MNU"); },
                                          [&] { EraseMenuFile(menus, "TOOLS.MNU"); }}) {
    const auto halt = RunUntilHalt(write);
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->ExitCode, 5);
  }
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"MAIN.MNU", "TOOLS.MNU"}));
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + Tools);
  EXPECT_EQ(dir.Read("TOOLS.MNU"), Chess);
}

// Opening a FIFO for reading waits for a writer; the load must not. A
// directory is no menu either.
TEST_F(LockedMenuFiles, AFifoOrADirectoryIsNoMenuAndNothingWaits) {
  ASSERT_EQ(mkfifo(dir.File("MAIN.MNU").c_str(), 0644), 0);
  dir.MakeDir("DIR.MNU");
  menu.List.Append("old item");
  for (const char* name : {"MAIN.MNU", "DIR.MNU"}) {
    SCOPED_TRACE(name);
    menu.EntryCount = 7;
    std::future<bool> loaded = std::async(std::launch::async, [this, name] { return LoadMenu(menus, name); });
    if (loaded.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Let the open return, so that the test can end.
      const int writer = open(dir.File(name).c_str(), O_WRONLY | O_NONBLOCK);
      loaded.wait();
      if (writer >= 0) close(writer);
      FAIL() << "the load waited on the FIFO";
    }
    EXPECT_FALSE(loaded.get());
    EXPECT_EQ(menu.EntryCount, 0);
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"old item"});
    EXPECT_FALSE(menus.MenuFile.IsOpen());
  }
}

}  // namespace
}  // namespace tolvik
