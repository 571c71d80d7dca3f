#pragma once
// Test support: a program in a real pseudo-terminal, run by tmux on a
// private server that lives as long as the TmuxSession. Every tmux command
// and every wait has a hard time limit, so that nothing hangs.

#include <functional>
#include <string>
#include <vector>

namespace tolvik::testing {

// Whether tmux is installed; the tests that need it skip without it.
bool HaveTmux();
// Runs a shell command, killed after 10 seconds; its standard output.
std::string RunCommand(const std::string& command, int* status = nullptr);
// `text` in single quotes for the shell.
std::string ShellQuote(const std::string& text);

class TmuxSession {
 public:
  // One window of cols x rows running the shell command `command`, started
  // in `dir` (the current directory when empty).
  TmuxSession(const std::string& command, int cols, int rows, const std::string& dir = "");
  ~TmuxSession();  // kills the server, and removes the socket it leaves
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // What the window shows, row by row; with escapes, colours too.
  std::string Screen(bool escapes = false);
  std::vector<std::string> Lines(bool escapes = false);
  std::string Row(int row);  // 1 is the top; "" below the text
  static bool Contains(const std::vector<std::string>& lines, const std::string& text);

  void Keys(const std::string& keys);  // tmux key names: "Enter", "C-c", "F2"
  void Text(const std::string& text);  // typed as it stands
  // The key, then the text `ms` milliseconds later, the wait kept by the
  // tmux server itself, so that the gap is what a slow link would leave.
  void KeyThenTextAfter(const std::string& key, int ms, const std::string& text);
  // The key, then each piece `ms` milliseconds after the one before.
  void KeyThenPiecesAfter(const std::string& key, int ms, const std::vector<std::string>& pieces);
  void Resize(int cols, int rows);

  // Waits, at most 15 seconds, until `done` holds for the lines shown.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done);
  bool WaitForRow(int row, const std::string& start);  // row `row` starts with `start`
  // The screen holds `text`; a test failure, with the screen, when it never does.
  bool WaitForText(const std::string& text);

 private:
  std::string Tmux(const std::string& args);

  std::string server_;
  std::string socket_;
};

}  // namespace tolvik::testing
