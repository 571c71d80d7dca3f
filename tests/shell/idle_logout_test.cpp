// The idle logout in front of the key waits: after the idle time the top
// rows warn, a key then only takes the warning away, and without one the
// program ends with the idle logout's exit code. The waits are a script:
// each gives a key or runs out, and nothing is timed.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "base/driver_mark.h"
#include "base/program_halt.h"
#include "pc/key_event.h"
#include "shell/idle_logout.h"

namespace tolvik {
namespace {

using Clock = std::chrono::steady_clock;

// Each timed wait takes the next answer: a key, or none (the time ran out).
class TimedWaits : public Host {
 public:
  std::deque<std::optional<KeyEvent>> answers;
  std::vector<TextScreen> shown;
  std::vector<std::chrono::seconds> waits;  // how long each timed wait was to last

  KeyEvent WaitKey(const TextScreen&) override { throw std::logic_error("the idle host waits with a deadline"); }
  std::optional<KeyEvent> WaitKeyUntil(const TextScreen& screen, Clock::time_point deadline) override {
    shown.push_back(screen);
    waits.push_back(std::chrono::round<std::chrono::seconds>(deadline - Clock::now()));
    if (answers.empty()) throw std::logic_error("no answer planned");
    std::optional<KeyEvent> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool TakeBreak() override { return false; }
  void Tone(unsigned) override {}
  void Delay(const TextScreen&, std::chrono::milliseconds) override {}
};

TextScreen Menu() {
  TextScreen screen;
  for (int row = 1; row <= 3; ++row) screen.At(1, row).Ch = static_cast<std::uint8_t>('0' + row);
  return screen;
}

TEST(IdleLogout, AKeyInTimeIsTheKey) {
  TimedWaits waits;
  IdleLogoutHost idle(waits, std::chrono::minutes(15));
  waits.answers = {CharKey('x')};
  EXPECT_EQ(idle.WaitKey(Menu()), CharKey('x'));
  EXPECT_EQ(waits.waits, std::vector<std::chrono::seconds>{std::chrono::seconds(900)});
}

// The warning stands on the top rows for 30 seconds; the key that answers
// it is not acted on, the screen comes back, and the idle time starts anew.
TEST(IdleLogout, TheWarningTakesAKeyThatIsNotActedOn) {
  TimedWaits waits;
  IdleLogoutHost idle(waits, std::chrono::minutes(15));
  waits.answers = {std::nullopt, EscKey(), CharKey('y')};
  EXPECT_EQ(idle.WaitKey(Menu()), CharKey('y'));
  ASSERT_EQ(waits.shown.size(), 3u);
  EXPECT_EQ(waits.waits, (std::vector<std::chrono::seconds>{std::chrono::seconds(900), std::chrono::seconds(30),
                                                            std::chrono::seconds(900)}));
  const TextScreen& warned = waits.shown[1];
  EXPECT_EQ(warned.RowText(2), std::string(13, ' ') + "This login ends in 30 seconds. Press any key to stay.");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(warned.At(80, row).Attr, MakeAttr(15, 4)) << row;
  EXPECT_EQ(warned.RowText(4), Menu().RowText(4)) << "only the top rows";
  EXPECT_EQ(waits.shown[2].RowText(1), "1") << "the menu's own screen again";
}

TEST(IdleLogout, NoKeyInTheWarningEndsTheLogin) {
  for (const auto& [idleTime, warning] : {std::pair{std::chrono::seconds(900), std::chrono::seconds(30)},
                                          std::pair{std::chrono::seconds(2), std::chrono::seconds(2)}}) {
    SCOPED_TRACE(idleTime.count());
    TimedWaits waits;
    IdleLogoutHost idle(waits, idleTime);
    waits.answers = {std::nullopt, std::nullopt};
    try {
      idle.WaitKey(Menu());
      ADD_FAILURE() << "the login went on";
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.ExitCode, IdleLogoutExitCode);
      EXPECT_EQ(halt.Report, "The login has ended: no key came in time.");
    }
    EXPECT_EQ(waits.waits, (std::vector<std::chrono::seconds>{idleTime, warning}))
        << "a warning never outlasts the idle time";
  }
}

TEST(IdleLogout, OnlyAWholeNumberOfSecondsIsAnIdleTime) {
  EXPECT_EQ(IdleTimeOf("900"), std::chrono::seconds(900));
  for (const char* bad : {"", "0", "-5", "15m", "9x", " 9"}) EXPECT_EQ(IdleTimeOf(bad), std::nullopt) << bad;
  EXPECT_EQ(IdleTimeOf(nullptr), std::nullopt);
}

}  // namespace
}  // namespace tolvik
