// The real program in a real pseudo-terminal, driven through tmux on a
// private server: the welcome screen, a first entry, the menu, ESC.

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/headless_pc.h"
#include "support/scratch_dir.h"
#include "base/host_path.h"
#include "menu_records.h"

#ifndef TOLVIK_EXECUTABLE
#error "TOLVIK_EXECUTABLE names the program under test"
#endif

namespace tolvik {
namespace {

using namespace std::chrono_literals;

constexpr auto Deadline = 15s;  // per wait: far beyond what a screen takes

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a command with a hard time limit; gives its standard output.
std::string Run(const std::string& command, int* status = nullptr) {
  const std::string limited = "timeout -k 2 10 " + command + " 2>/dev/null";
  FILE* pipe = popen(limited.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int rc = pclose(pipe);
  if (status != nullptr) *status = rc;
  return out;
}

bool HaveTmux() {
  int status = -1;
  Run("tmux -V", &status);
  return status == 0;
}

// One private tmux server holding one 80x25 window, killed on every way out.
class Tmux {
 public:
  Tmux(const std::string& dir, const std::string& program)
      : server_("tolvik-pty-" + std::to_string(getpid()) + "-" + std::to_string(++count_)) {
    // The pane's shell reports how the program ended, then waits to be killed.
    const std::string body = Quote(program) + "; echo \"EXIT=$?\"; exec sleep 600";
    Tmux_("new-session -d -s t -x 80 -y 25 -c " + Quote(dir) + " " + Quote("sh -c " + Quote(body)));
    socket_ = Tmux_("display-message -p -t t '#{socket_path}'");
    if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
  }
  ~Tmux() {
    Tmux_("kill-server");
    if (!socket_.empty()) unlink(socket_.c_str());  // the server leaves its socket behind
  }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string Screen() { return Tmux_("capture-pane -p -t t"); }
  std::string ScreenWithColours() { return Tmux_("capture-pane -p -e -t t"); }
  void Keys(const std::string& keys) { Tmux_("send-keys -t t " + keys); }
  void Text(const std::string& text) { Tmux_("send-keys -t t -l " + Quote(text)); }

  // Waits until the screen holds `text`.
  bool WaitFor(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + Deadline;
    while (std::chrono::steady_clock::now() < until) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "never showed \"" << text << "\"; the screen:\n" << Screen();
    return false;
  }

 private:
  std::string Tmux_(const std::string& args) { return Run("tmux -L " + server_ + " -f /dev/null " + args); }

  std::string server_;
  std::string socket_;
  static inline int count_ = 0;
};

TEST(TolvikInATerminal, WelcomeFirstEntryMenuAndEsc) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  {
    Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE);
    ASSERT_TRUE(tmux.WaitFor("Welcome to Tolvik 3.10!"));
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
    EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
  }
  Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE);
  ASSERT_TRUE(tmux.WaitFor("Welcome to Tolvik 3.10!"));
  tmux.Keys("F2");  // any key, a two-code one too
  ASSERT_TRUE(tmux.WaitFor("New menu entry definition."));
  tmux.Text("Chess");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Do you want to create a submenu?"));
  tmux.Text("n");
  ASSERT_TRUE(tmux.WaitFor("Which drive is the program located on?"));
  tmux.Text("d");
  ASSERT_TRUE(tmux.WaitFor("Path of the command to be executed:"));
  tmux.Text("games\\chess");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Command to be executed:"));
  tmux.Text("chess.exe");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("specify parameters for this entry?"));
  tmux.Text("n");
  ASSERT_TRUE(tmux.WaitFor("Which line of the menu should the new entry become?"));
  tmux.Text("1");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Main menu."));
  const std::string screen = tmux.Screen();
  EXPECT_EQ(screen.substr(0, screen.find('\n', screen.find('\n') + 1)), "Main menu.\nChess");
  EXPECT_EQ(dir.Read("MAIN.MNU").size(), 512u);
  // The entry is highlighted: yellow (bright) on red, the title white on black.
  const std::string coloured = tmux.ScreenWithColours();
  const std::size_t row2 = coloured.find('\n') + 1;
  const std::string title = coloured.substr(0, row2), entry = coloured.substr(row2, coloured.find('\n', row2) - row2);
  EXPECT_NE(entry.find("\x1b[93m"), std::string::npos) << entry;
  EXPECT_LT(entry.find("\x1b[41m"), entry.find("Chess")) << entry;
  EXPECT_EQ(title.find("\x1b[41m"), std::string::npos) << title;
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "CLS\r\nCD \\\r\n");
}

TEST(TolvikInATerminal, LaunchesTheHighlightedEntry) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord("Chess", 'D', "\\GAMES", "GO")));
  Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE);
  ASSERT_TRUE(tmux.WaitFor("Main menu."));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_EQ(dir.Read("()TEMP.BAT"),
            "ECHO=OFF\r\nD:\r\nCD \\GAMES\r\nGO\r\nC:\r\nCD " + DosPathOf(dir.Path()) + "\r\nMENU\r\n");
}

}  // namespace
}  // namespace tolvik
