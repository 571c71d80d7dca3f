/*
 * Drives a program inside tmux by running one tmux command line per action. Tmux adds the options
 * that select the private server, and RunCommand runs the line and collects its output. Keys go in
 * through send-keys, screens come back through capture-pane, and the WaitFor family captures
 * repeatedly until a condition holds.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace tolvik::testing {

namespace {

using namespace std::chrono_literals;

constexpr auto Deadline = 15s;  // per wait: far beyond what a screen takes

// Together with the process id this makes each server name unique, both within one test process
// and between processes running side by side.
int sessions = 0;

}  // namespace

bool HaveTmux() {
  int status = -1;
  RunCommand("tmux -V", &status);
  return status == 0;
}

std::string RunCommand(const std::string& command, int* status) {
  // A TERM signal goes out after 10 seconds and a KILL 2 seconds later if the command still runs.
  // Error output is dropped, so callers see only standard output.
  const std::string limited = "timeout -k 2 10 " + command + " 2>/dev/null";
  FILE* pipe = popen(limited.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // This is a wait status, not an exit code: an exit with 1 arrives as 256. Comparing with 0 for
  // success works either way.
  const int rc = pclose(pipe);
  if (status != nullptr) *status = rc;
  return out;
}

std::string ShellQuote(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

TmuxSession::TmuxSession(const std::string& command, int cols, int rows, const std::string& dir)
    : server_("tolvik-tmux-" + std::to_string(getpid()) + "-" + std::to_string(++sessions)) {
  Tmux("new-session -d -s t -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
       (dir.empty() ? "" : " -c " + ShellQuote(dir)) + " " + ShellQuote(command));
  // Asked for now because a killed server can no longer tell where its socket is, and the
  // destructor needs the path after the kill.
  socket_ = Tmux("display-message -p -t t '#{socket_path}'");
  if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  if (!socket_.empty()) unlink(socket_.c_str());
}

std::string TmuxSession::Tmux(const std::string& args) {
  // -u forces UTF-8, -L picks this session's own socket, and -f /dev/null keeps the user's tmux
  // configuration from changing the results.
  return RunCommand("tmux -u -L " + server_ + " -f /dev/null " + args);
}

std::string TmuxSession::Screen(bool escapes) {
  return Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t t");
}

std::vector<std::string> TmuxSession::Lines(bool escapes) {
  std::vector<std::string> lines;
  std::istringstream in(Screen(escapes));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string TmuxSession::Row(int row) {
  const std::vector<std::string> lines = Lines();
  // row counts from 1 and must not be less.
  return row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
}

bool TmuxSession::Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void TmuxSession::Keys(const std::string& keys) { Tmux("send-keys -t t " + keys); }

// With -l the text is not looked up as key names, so "Enter" is typed as five letters.
void TmuxSession::Text(const std::string& text) { Tmux("send-keys -t t -l " + ShellQuote(text)); }

void TmuxSession::KeyThenTextAfter(const std::string& key, int ms, const std::string& text) {
  KeyThenPiecesAfter(key, ms, {text});
}

void TmuxSession::KeyThenPiecesAfter(const std::string& key, int ms, const std::vector<std::string>& pieces) {
  // Adding 1000 and dropping the first digit pads the fraction to three places: 50 ms gives
  // "0.050", and 1250 ms gives "1.250".
  const std::string sleep = "sleep " + std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1);
  // All steps go into one tmux call, joined by escaped semicolons that the shell passes on to tmux
  // as separators. Separate calls would add their own start-up time to the gaps.
  std::string commands = "send-keys -t t " + key;
  for (const std::string& piece : pieces)
    commands += " \\; run-shell " + ShellQuote(sleep) + " \\; send-keys -t t -l " + ShellQuote(piece);
  Tmux(commands);
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

bool TmuxSession::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done) {
  const auto until = std::chrono::steady_clock::now() + Deadline;
  while (std::chrono::steady_clock::now() < until) {
    if (done(Lines())) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

bool TmuxSession::WaitForRow(int row, const std::string& start) {
  return WaitFor([&](const std::vector<std::string>& lines) {
    // The size check comes first, as the captured screen may have fewer lines. Searching backwards
    // from position 0 can match only at the start of the line.
    return row <= static_cast<int>(lines.size()) && lines[row - 1].rfind(start, 0) == 0;
  });
}

bool TmuxSession::WaitForText(const std::string& text) {
  if (WaitFor([&](const std::vector<std::string>& lines) { return Contains(lines, text); })) return true;
  ADD_FAILURE() << "never showed \"" << text << "\"; the screen:\n" << Screen();
  return false;
}

}  // namespace tolvik::testing
