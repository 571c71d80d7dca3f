// logins-bench: many locked logins on one machine at once. It starts
// `menu --locked` LOGINS times, each in an 80x25 pseudo-terminal of its own,
// sends each a stream of highlight moves in rounds (one key to every login,
// then the replies of all), and prints the memory of all of them, the
// median and 99th percentile of a key's reply (from the key to the first
// byte of the frame that answers it), how many keys went unanswered, and
// the CPU time they take once the keys stop. One interactive bash in a
// terminal of its own is measured alongside, for the memory of one shell.
//
//   logins-bench --menu PATH --dir MENU-FOLDER [--logins N] [--moves N]
//                [--idle-seconds N] [--log-file FILE] [--bash PATH]

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_spawn.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string Down = "\x1bOB";  // xterm-256color's kcud1, after smkx
const std::string Up = "\x1bOA";
constexpr int ReplyTimeoutMs = 5000;  // a key unanswered for so long counts as lost

struct Login {
  pid_t pid = -1;
  int master = -1;
  bool replied = false;
  Clock::time_point sent;
};

Login Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& dir) {
  const tolvik::bench::PtyChild child = tolvik::bench::SpawnInPty(args, env, dir);
  Login login;
  login.pid = child.pid;
  login.master = child.master;
  return login;
}

// Reads whatever is there without waiting; false when the terminal is gone.
bool Drain(int fd) {
  char buffer[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return true;
    if (read(fd, buffer, sizeof buffer) <= 0) return false;
  }
}

// Reads from every terminal until each has been quiet for `quietMs`.
void DrainAllUntilQuiet(std::vector<Login>& logins, int quietMs) {
  std::vector<pollfd> fds;
  for (const Login& login : logins) fds.push_back({login.master, POLLIN, 0});
  char buffer[65536];
  while (poll(fds.data(), fds.size(), quietMs) > 0)
    for (pollfd& fd : fds)
      if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && read(fd.fd, buffer, sizeof buffer) <= 0) fd.fd = -1;
}

// The processes of a login: menu and whatever runs below it (the shell).
void Tree(pid_t pid, std::vector<pid_t>& out) {
  out.push_back(pid);
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  pid_t child = 0;
  while (children >> child) Tree(child, out);
}

// A field of /proc/PID/status or smaps_rollup, in KiB.
double Field(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::atof(line.c_str() + name.size());
  return 0;
}

struct Memory {
  double rss = 0;
  double pss = 0;
  double anon = 0;  // private to the process: what each more login costs
};

Memory MemoryOf(const std::vector<pid_t>& pids) {
  Memory m;
  for (pid_t pid : pids) {
    m.rss += Field("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
    m.pss += Field("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
    m.anon += Field("/proc/" + std::to_string(pid) + "/status", "RssAnon:");
  }
  return m;
}

// User and system time so far, in clock ticks.
long long Ticks(const std::vector<pid_t>& pids) {
  long long total = 0;
  for (pid_t pid : pids) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    // After the name: state is field 3; utime and stime are 14 and 15.
    for (int i = 3; i <= 13; ++i) rest >> field;
    long long utime = 0, stime = 0;
    rest >> utime >> stime;
    total += utime + stime;
  }
  return total;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[at];
}

std::string Arg(int argc, char** argv, const std::string& name, const std::string& fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return argv[i + 1];
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string menu = Arg(argc, argv, "--menu", "");
  const std::string dir = Arg(argc, argv, "--dir", "");
  const int count = std::atoi(Arg(argc, argv, "--logins", "200").c_str());
  const int moves = std::atoi(Arg(argc, argv, "--moves", "50").c_str());
  const int idleSeconds = std::atoi(Arg(argc, argv, "--idle-seconds", "5").c_str());
  const std::string logFile = Arg(argc, argv, "--log-file", "");
  const std::string bash = Arg(argc, argv, "--bash", "/bin/bash");
  if (menu.empty() || dir.empty() || count <= 0) {
    std::fputs(
        "Usage: logins-bench --menu PATH --dir MENU-FOLDER [--logins N] [--moves N] [--idle-seconds N]"
        " [--log-file FILE] [--bash PATH]\n",
        stderr);
    return 2;
  }
  const std::vector<std::string> env = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin", "HOME=/"};

  std::vector<Login> logins;
  // With an idle time, as a team's logins have one; the audit lines to the
  // file, else to syslog.
  std::vector<std::string> args = {menu, "--locked", "--idle-timeout", "1h"};
  if (!logFile.empty()) args.insert(args.end(), {"--log-file", logFile});
  for (int i = 0; i < count; ++i) logins.push_back(Spawn(args, env, dir));
  // Every first screen is drawn before the keys start.
  DrainAllUntilQuiet(logins, 500);

  std::vector<double> replies;
  int unanswered = 0;
  std::vector<pollfd> fds(logins.size());
  char buffer[65536];
  for (int round = 0; round < moves; ++round) {
    for (Login& login : logins) {
      login.replied = false;
      login.sent = Clock::now();
      const std::string& key = round % 2 == 0 ? Down : Up;
      if (write(login.master, key.data(), key.size()) != static_cast<ssize_t>(key.size())) std::perror("write");
    }
    std::size_t waiting = logins.size();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ReplyTimeoutMs);
    while (waiting > 0 && Clock::now() < deadline) {
      for (std::size_t i = 0; i < logins.size(); ++i) fds[i] = {logins[i].replied ? -1 : logins[i].master, POLLIN, 0};
      if (poll(fds.data(), fds.size(), ReplyTimeoutMs) <= 0) break;
      const Clock::time_point now = Clock::now();
      for (std::size_t i = 0; i < logins.size(); ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
        if (read(fds[i].fd, buffer, sizeof buffer) <= 0) {
          logins[i].replied = true;  // gone: counted below
          --waiting;
          ++unanswered;
          continue;
        }
        replies.push_back(std::chrono::duration<double, std::milli>(now - logins[i].sent).count());
        logins[i].replied = true;
        --waiting;
      }
    }
    unanswered += static_cast<int>(waiting);
    // The rest of each frame, before the next round.
    DrainAllUntilQuiet(logins, 5);
  }

  std::vector<pid_t> pids;
  for (const Login& login : logins) Tree(login.pid, pids);
  const Memory memory = MemoryOf(pids);
  const long long before = Ticks(pids);
  for (int s = 0; s < idleSeconds; ++s) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const Login& login : logins) Drain(login.master);
  }
  const long long idleTicks = Ticks(pids) - before;

  // One shell, as a login would have it, for its memory.
  Login shell = Spawn({bash, "--norc", "-i"}, env, "/");
  std::vector<Login> one{shell};
  DrainAllUntilQuiet(one, 500);
  std::vector<pid_t> shellPids;
  Tree(shell.pid, shellPids);
  const Memory bashMemory = MemoryOf(shellPids);
  kill(shell.pid, SIGKILL);
  waitpid(shell.pid, nullptr, 0);
  close(shell.master);

  int ended = 0;
  for (Login& login : logins)
    if (write(login.master, "\x1b", 1) != 1) std::perror("write");
  DrainAllUntilQuiet(logins, 200);
  for (Login& login : logins) {
    int status = 0;
    for (int i = 0; i < 100 && waitpid(login.pid, &status, WNOHANG) == 0; ++i) {
      Drain(login.master);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (waitpid(login.pid, &status, WNOHANG) == 0) {
      kill(login.pid, SIGKILL);
      waitpid(login.pid, &status, 0);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++ended;
    }
    close(login.master);
  }

  const double n = static_cast<double>(count);
  std::printf("logins                      %d (%zu processes)\n", count, pids.size());
  std::printf("keys sent                   %d (%d a login)\n", count * moves, moves);
  std::printf("keys unanswered             %d\n", unanswered);
  std::printf("key reply, median           %.2f ms\n", Percentile(replies, 0.5));
  std::printf("key reply, 99th percentile  %.2f ms\n", Percentile(replies, 0.99));
  std::printf("RSS, all logins             %.0f MiB (%.0f KiB a login)\n", memory.rss / 1024, memory.rss / n);
  std::printf("PSS, all logins             %.0f MiB (%.0f KiB a login)\n", memory.pss / 1024, memory.pss / n);
  std::printf("private, all logins         %.0f MiB (%.0f KiB a login)\n", memory.anon / 1024, memory.anon / n);
  std::printf("one bash -i: RSS, PSS, private  %.0f KiB, %.0f KiB, %.0f KiB\n", bashMemory.rss, bashMemory.pss,
              bashMemory.anon);
  std::printf("CPU once the keys stop      %lld ticks in %d s (all logins)\n", idleTicks, idleSeconds);
  std::printf("logins ended by ESC, 0      %d of %d\n", ended, count);
  return unanswered == 0 && ended == count ? 0 : 1;
}
