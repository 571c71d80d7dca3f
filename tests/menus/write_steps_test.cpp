// Every step of the four writing operations failed on purpose, and a crash
// simulated at every step: for each kind of file call the operation makes,
// the k-th call fails with a real errno, or the process is killed right
// there. The menu files are then exactly their old bytes or exactly their
// new ones, no temporary file stays behind, and a failure ends the program
// with the run-time error report of the right code.

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/launch_contract.h"
#include "base/program_halt.h"
#include "menus/launch_script.h"
#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "support/fault_injection.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"

namespace tolvik {
namespace {

using namespace testing;

// The files of the folder, absent ones left out.
using Folder = std::map<std::string, std::string>;

Folder ReadFolder(const ScratchDir& dir) {
  Folder files;
  for (const std::string& name : DirectoryNames()) files[name] = dir.Read(name);
  return files;
}

const std::string OldMain =
    MenuBytes({CommandRecord("Editor", 'C', "\\usr\\bin", "VI"), SubmenuRecord("Tools", "SUB.MNU")});
const std::string Sub = MenuBytes({CommandRecord("Date", 'C', "\\bin", "DATE")});

struct Operation {
  const char* name;
  std::function<void(MenuState&)> run;
  // The folder before and after the operation, from the same start.
  std::function<Folder(const ScratchDir&)> after;
};

// The folder made and its main menu loaded into a fresh start's menus.
void Start(const ScratchDir& dir, MenuState& menus) {
  dir.Write("MAIN.MNU", OldMain);
  dir.Write("SUB.MNU", Sub);
  ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU"));
}

std::vector<Operation> Operations() {
  return {
      {"SaveMenu",
       [](MenuState& menus) {
         CurrentMenu& menu = menus.Menu;
         menu.EntryTable[1].Description = "Editor of text";
         menu.EntryTable[3] = menu.EntryTable[1];
         menu.EntryCount = 3;
         SaveMenu(menus);
       },
       nullptr},
      {"CreateMenuFile", [](MenuState& menus) { CreateMenuFile(menus, "NEW.MNU"); }, nullptr},
      {"EraseMenuFile", [](MenuState& menus) { EraseMenuFile(menus, "SUB.MNU"); }, nullptr},
      {"WriteLaunchScript", [](MenuState& menus) { WriteLaunchScript(menus, 1, "notes.txt"); }, nullptr},
  };
}

// What the operation leaves when nothing fails.
Folder NewFolder(const Operation& op) {
  ScratchDir dir;
  MenuState menus;
  Start(dir, menus);
  op.run(menus);
  return ReadFolder(dir);
}

struct Kind {
  FileCall call;
  const char* name;
  std::vector<int> errors;  // what this call really gives on a bad disk
};

const std::vector<Kind> Kinds = {
    {FileCall::Open, "open", {ENOSPC, EIO, EACCES}}, {FileCall::Write, "write", {ENOSPC, EIO}},
    {FileCall::Sync, "fsync", {ENOSPC, EIO}},        {FileCall::Rename, "rename", {ENOSPC, EIO, EACCES}},
    {FileCall::Close, "close", {EIO, ENOSPC}},       {FileCall::Unlink, "unlink", {EIO, EACCES}},
};

// The DOS code a failed call of this kind is reported with.
// `placed`: the failure came after the new bytes were in place (the sync of
// the folder after the rename), which is a failed flush whatever the call.
int CodeFor(FileCall call, int err, bool placed) {
  const bool transfer = call == FileCall::Write || call == FileCall::Sync || call == FileCall::Close;
  if (transfer || placed) return err == EACCES ? 5 : 101;
  return 5;  // opening, renaming and erasing: access denied
}

// The menu files are the old ones or the new ones, as a whole. The launch
// script is left as far as it was written when a write fails (the program
// ends with an error, and the outside loop runs no script then).
Folder Menus(Folder files) {
  files.erase(std::string(LaunchScriptName));
  return files;
}

void ExpectOldOrNew(const Folder& now, const Folder& old, const Folder& fresh, const std::string& where) {
  EXPECT_TRUE(Menus(now) == Menus(old) || Menus(now) == Menus(fresh))
      << where << ": the menu files are neither as before nor as after";
}

class WriteSteps : public ::testing::TestWithParam<Operation> {};

TEST_P(WriteSteps, AFailureAtEveryCallIsReportedAndLeavesOldOrNewBytes) {
  const Operation& op = GetParam();
  const Folder fresh = NewFolder(op);
  for (const Kind& kind : Kinds) {
    int calls = 0;
    {
      ScratchDir dir;
      MenuState menus;
      Start(dir, menus);
      FileFaults counting;
      op.run(menus);
      calls = counting.Calls(kind.call);
    }
    for (int k = 1; k <= calls; ++k) {
      for (int err : kind.errors) {
        const std::string where = std::string(kind.name) + " " + std::to_string(k) + " of " + std::to_string(calls) +
                                  " failing with " + std::to_string(err);
        ScratchDir dir;
        std::optional<ProgramHalt> halt;
        Folder old;
        {
          MenuState menus;
          Start(dir, menus);
          old = ReadFolder(dir);
          FileFaults faults;
          faults.FailAt(kind.call, k, err);
          halt = RunUntilHalt([&] { op.run(menus); });
        }
        const Folder now = ReadFolder(dir);
        ExpectOldOrNew(now, old, fresh, where);
        if (!halt) {
          EXPECT_EQ(Menus(now), Menus(fresh)) << where << ": a fault that ends nothing leaves the new folder";
          continue;
        }
        const bool placed = Menus(old) != Menus(fresh) && Menus(now) == Menus(fresh);
        EXPECT_EQ(halt->Report, RuntimeErrorReport(CodeFor(kind.call, err, placed))) << where;
      }
    }
  }
}

// The crashes run in a forked child, which Windows has not: the failures
// above run there alone.
#ifndef _WIN32
TEST_P(WriteSteps, ACrashAtEveryCallLeavesOldOrNewBytesAndTheNextSaveCleansUp) {
  const Operation& op = GetParam();
  const Folder fresh = NewFolder(op);
  for (const Kind& kind : Kinds) {
    for (int k = 1;; ++k) {
      const std::string where = std::string("a crash at ") + kind.name + " " + std::to_string(k);
      ScratchDir dir;
      Folder old;
      pid_t child = 0;
      {
        MenuState menus;
        Start(dir, menus);
        old = ReadFolder(dir);
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          FileFaults faults;
          faults.CrashAt(kind.call, k);
          RunUntilHalt([&] { op.run(menus); });
          _exit(0);
        }
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (WIFEXITED(status)) {
        EXPECT_EQ(Menus(ReadFolder(dir)), Menus(fresh)) << where << " (no such call): the operation ran through";
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;

      // Beside a temporary file the crash may have left, the menus are old or new.
      Folder now = ReadFolder(dir);
      Folder menus;
      for (const auto& [name, bytes] : Menus(now))
        if (old.count(name) || fresh.count(name)) menus[name] = bytes;
      ExpectOldOrNew(menus, old, fresh, where);

      // The next start loads the menu, and its next save leaves no stray file.
      MenuState next;
      ASSERT_TRUE(LoadMenu(next, "MAIN.MNU")) << where;
      const std::uint8_t count = next.Menu.EntryCount;
      EXPECT_FALSE(RunUntilHalt([&] { SaveMenu(next); })) << where;
      std::set<std::string> expected;
      for (const auto& files : {old, fresh})
        for (const auto& entry : files)
          if (menus.count(entry.first)) expected.insert(entry.first);
      std::set<std::string> names = DirectoryNames();
      names.erase(std::string(LaunchScriptName));
      EXPECT_EQ(names, expected) << where << ": the next save removes what the crash left";
      ASSERT_TRUE(LoadMenu(next, "MAIN.MNU"));
      EXPECT_EQ(next.Menu.EntryCount, count) << where;
    }
  }
}

// A burst of saves killed at random moments, two hundred times: the menu
// is always one of the two menus saved, it loads, and the next save leaves
// nothing else in the folder.
TEST(SaveBurst, KilledAtRandomMomentsLeavesAWholeMenu) {
  ScratchDir dir;
  const std::string a = OldMain;
  const std::string b = MenuBytes({CommandRecord("Mail", 'C', "\\usr\\bin", "MUTT")});
  dir.Write("MAIN.MNU", a);
  unsigned seed = 14;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dir.Write("B.MNU", b);
      for (bool useB = true;; useB = !useB) {
        MenuState menus;
        LoadMenu(menus, useB ? "B.MNU" : "MAIN.MNU");
        menus.MenuFile.Assign("MAIN.MNU");
        SaveMenu(menus);
      }
    }
    usleep(static_cast<useconds_t>(rand_r(&seed) % 3000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = dir.Read("MAIN.MNU");
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": the menu is neither saved menu";
    MenuState menus;
    ASSERT_TRUE(LoadMenu(menus, "MAIN.MNU")) << "round " << round;
    ASSERT_FALSE(RunUntilHalt([&] { SaveMenu(menus); })) << "round " << round;
    std::set<std::string> names = DirectoryNames();
    names.erase("B.MNU");
    ASSERT_EQ(names, std::set<std::string>{"MAIN.MNU"}) << "round " << round << ": the next save cleans up";
  }
}

#endif  // _WIN32

INSTANTIATE_TEST_SUITE_P(Operations, WriteSteps, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<Operation>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tolvik
