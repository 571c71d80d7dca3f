// The save route over the Win32 calls: a failure at each step of it leaves
// the old file or the new one, whole, and no new file beside it.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dos/dos_files.h"
#include "dos/file_save.h"
#include "hostfs/host_files.h"
#include "win32/win_calls.h"
#include "win_scratch.h"

namespace tolvik {
namespace {

using testing::Contents;
using testing::WinScratch;

// Each value stands for one entry of the call table that StepFault replaces. The failure messages
// print it as a number, from 0 for Open to 4 for SetInfo.
enum class Step { Open, Write, Flush, Move, SetInfo };

// The k-th call of one step fails with a Windows error while it lives.
struct StepFault {
  // The plan is static because the replacement calls are lambdas that capture nothing. Only one
  // StepFault may therefore live at a time: a second would overwrite the plan of the first.
  static inline Step step;
  static inline int left = 0;
  static inline DWORD error = 0;
  static bool Fails(Step s) {
    // The order of the tests matters: left is counted down only for the planned step and only
    // while above zero. With k = 2 the first call takes left to 1 and passes, the second takes it
    // to 0 and fails, and later ones pass again.
    if (s != step || left <= 0 || --left != 0) return false;
    ::SetLastError(error);
    return true;
  }
  // The table is copied into saved before the body replaces its entries, so the destructor can put
  // all of it back.
  StepFault(Step s, int k, DWORD err) : saved(hostfs::Calls()) {
    step = s;
    left = k;
    error = err;
    hostfs::FileCalls& calls = hostfs::Calls();
    calls.Open = [](const wchar_t* p, DWORD a, DWORD sh, DWORD d, DWORD f) {
      // A planned failure returns what the real call would, here INVALID_HANDLE_VALUE and FALSE in
      // the others, with the last error already set. Other calls go to SystemCalls(), since going
      // through Calls() would come back to this lambda.
      return Fails(Step::Open) ? INVALID_HANDLE_VALUE : hostfs::SystemCalls().Open(p, a, sh, d, f);
    };
    calls.Write = [](HANDLE h, const void* b, DWORD n, DWORD* put, std::uint64_t at) {
      return Fails(Step::Write) ? FALSE : hostfs::SystemCalls().Write(h, b, n, put, at);
    };
    calls.Flush = [](HANDLE h) { return Fails(Step::Flush) ? FALSE : hostfs::SystemCalls().Flush(h); };
    calls.Move = [](const wchar_t* from, const wchar_t* to, DWORD flags) {
      return Fails(Step::Move) ? FALSE : hostfs::SystemCalls().Move(from, to, flags);
    };
    calls.SetInfo = [](HANDLE h, FILE_INFO_BY_HANDLE_CLASS c, void* info, DWORD size) {
      return Fails(Step::SetInfo) ? FALSE : hostfs::SystemCalls().SetInfo(h, c, info, size);
    };
  }
  ~StepFault() { hostfs::Calls() = saved; }
  hostfs::FileCalls saved;
};

// The two contents differ in letter and length, so a half-written or mixed file equals neither.
TEST(Win32Save, EveryFailedStepLeavesTheOldFileOrTheNew) {
  const std::string oldBytes(1024, 'o');
  const std::string newBytes(1536, 'n');
  struct Plan {
    Step step;
    DWORD error;
  } const plans[] = {
      {Step::Open, ERROR_ACCESS_DENIED}, {Step::Write, ERROR_DISK_FULL},        {Step::Flush, ERROR_WRITE_FAULT},
      {Step::Move, ERROR_ACCESS_DENIED}, {Step::Move, ERROR_SHARING_VIOLATION}, {Step::SetInfo, ERROR_ACCESS_DENIED},
  };
  for (const Plan& plan : plans) {
    // A step may be called fewer than k times. The fault then never fires, the save succeeds and
    // the checks below expect the new bytes.
    for (int k = 1; k <= 3; ++k) {
      WinScratch dir;
      ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", oldBytes, 512), dos::Ok);
      std::uint16_t result = 0;
      {
        // The inner block ends the fault before the file is read back and the folder listed, so
        // these checks use the real calls.
        StepFault fault(plan.step, k, plan.error);
        result = dos::SaveWholeFile("MAIN.MNU", newBytes, 512);
      }
      const std::string now = Contents(dir.File("MAIN.MNU"));
      const std::string where = "step " + std::to_string(static_cast<int>(plan.step)) + ", call " + std::to_string(k);
      EXPECT_TRUE(now == oldBytes || now == newBytes) << where;
      // The result must agree with the disk both ways: Ok only with the new bytes, an error only
      // with the old.
      EXPECT_EQ(result == dos::Ok, now == newBytes) << where << ": result " << result;
      std::vector<std::string> names;
      hostfs::ListDirectory(dir.Path(), names);
      EXPECT_EQ(names, std::vector<std::string>{"MAIN.MNU"}) << where << ": no new file is left beside it";
    }
  }
}

// Windows renames nothing over a file that another program has open: the
// save says so (5) and the old file stays whole.
TEST(Win32Save, FileAnotherProgramHoldsOpenStaysWhole) {
  WinScratch dir;
  ASSERT_EQ(dos::SaveWholeFile("MAIN.MNU", "old", 1), dos::Ok);
  const HANDLE reader =
      ::CreateFileA((dir.Path() + "/MAIN.MNU").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(dos::SaveWholeFile("MAIN.MNU", "new", 1), dos::AccessDenied);
  ::CloseHandle(reader);
  EXPECT_EQ(Contents(dir.File("MAIN.MNU")), "old");
  std::vector<std::string> names;
  hostfs::ListDirectory(dir.Path(), names);
  EXPECT_EQ(names, std::vector<std::string>{"MAIN.MNU"});
  // The same save now succeeds, which shows that the open handle alone was in the way.
  EXPECT_EQ(dos::SaveWholeFile("MAIN.MNU", "new", 1), dos::Ok) << "once it is closed";
}

}  // namespace
}  // namespace tolvik
