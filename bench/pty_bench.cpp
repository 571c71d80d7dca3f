// pty-bench: times menu programs side by side, each run in a fresh 80x25
// pseudo-terminal, their keys taken in turn, and prints the medians with their ratio to
// the two floor programs (the ncurses one and the one of escape sequences
// written by hand). A reply is over when the terminal has been quiet for a
// while; its time is that of its last byte.
//
//   pty-bench --rounds N [--runs R] --dir MENU-FOLDER --floor PATH --escape-floor PATH
//             --tolvik PATH --menu PATH [--dialog PATH] [--whiptail PATH]
//
// With R runs, each of N rounds, it prints every run's table and then
// Tolvik's ratios to the escape floor run by run, with their median and range.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pty_spawn.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Items = 24;
constexpr int Moves = 20;           // single highlight moves per run
constexpr int BurstKeys = 200;      // arrow keys written at once
constexpr int Cycles = 5;           // launch cycles per run of `menu`
const std::string Down = "\x1bOB";  // xterm-256color's kcud1, after smkx
const std::string Up = "\x1bOA";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Program {
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> env;
};

struct Child {
  pid_t pid = -1;
  int master = -1;
  int pidfd = -1;
  Clock::time_point spawned;
};

Child Spawn(const Program& program, const std::string& dir) {
  Child child;
  child.spawned = Clock::now();
  const tolvik::bench::PtyChild started = tolvik::bench::SpawnInPty(program.argv, program.env, dir);
  child.pid = started.pid;
  child.master = started.master;
  child.pidfd = static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0));
  return child;
}

struct Reply {
  std::size_t bytes = 0;
  Clock::time_point last;
};

// Reads until nothing has come for `quietMs`.
Reply ReadUntilQuiet(const Child& child, int quietMs, Clock::time_point since) {
  Reply reply;
  reply.last = since;
  char buffer[65536];
  for (;;) {
    pollfd fd{child.master, POLLIN, 0};
    if (poll(&fd, 1, quietMs) <= 0) return reply;
    const ssize_t n = read(child.master, buffer, sizeof buffer);
    if (n <= 0) return reply;
    reply.bytes += static_cast<std::size_t>(n);
    reply.last = Clock::now();
  }
}

void Type(const Child& child, const std::string& bytes) {
  if (write(child.master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror("write");
}

// Peak resident memory so far, in KiB, of the program itself (not the
// measurer's copy before exec).
double PeakRss(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6);
  return 0;
}

struct End {
  std::optional<Clock::time_point> firstByte;  // of what it sent meanwhile
  Clock::time_point ended;
};

// Waits for the end of the process, reading what it sends meanwhile.
End WaitEnd(Child& child) {
  End end;
  char buffer[65536];
  for (;;) {
    pollfd fds[2] = {{child.master, POLLIN, 0}, {child.pidfd, POLLIN, 0}};
    if (poll(fds, 2, 5000) <= 0) {
      std::fprintf(stderr, "pty-bench: a program did not end; killed\n");
      kill(child.pid, SIGKILL);
    }
    if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
      if (read(child.master, buffer, sizeof buffer) <= 0) {
        pollfd gone{child.pidfd, POLLIN, 0};
        poll(&gone, 1, 5000);
        break;
      }
      if (!end.firstByte) end.firstByte = Clock::now();
    }
    if ((fds[1].revents & POLLIN) != 0) break;
  }
  end.ended = Clock::now();
  waitpid(child.pid, nullptr, 0);
  close(child.pidfd);
  close(child.master);
  return end;
}

using Samples = std::map<std::string, std::vector<double>>;

// One round: every program is started in turn and left open, then the
// keys go to one program after another, so that each figure of one program
// is taken close in time to the same figure of the others: the load of a
// shared machine moves in seconds, and it then weighs on all of them alike.
// The order turns from round to round, so that no program is always first.
void RunRound(const std::vector<Program>& programs, const std::string& dir, int round, std::vector<Samples>& out) {
  std::vector<std::size_t> order(programs.size());
  for (std::size_t p = 0; p < order.size(); ++p) order[p] = (p + static_cast<std::size_t>(round)) % order.size();
  std::vector<Child> children(programs.size());
  for (const std::size_t p : order) {
    children[p] = Spawn(programs[p], dir);
    const Reply first = ReadUntilQuiet(children[p], 60, children[p].spawned);
    out[p]["spawn"].push_back(Ms(first.last - children[p].spawned));
    out[p]["first_bytes"].push_back(static_cast<double>(first.bytes));
  }
  for (int i = 0; i < Moves; ++i) {
    for (const std::size_t p : order) {
      const Clock::time_point sent = Clock::now();
      Type(children[p], i % 2 == 0 ? Down : Up);
      const Reply reply = ReadUntilQuiet(children[p], 20, sent);
      out[p]["move_bytes"].push_back(static_cast<double>(reply.bytes));
      out[p]["key"].push_back(Ms(reply.last - sent));
    }
  }
  // Down 12 and Up 12 stay inside every program's list; 200 keys end on the ninth entry.
  std::string burst;
  for (int i = 0; i < BurstKeys; ++i) burst += (i % 24) < 12 ? Down : Up;
  for (const std::size_t p : order) {
    const Clock::time_point sent = Clock::now();
    Type(children[p], burst);
    const Reply reply = ReadUntilQuiet(children[p], 60, sent);
    out[p]["burst"].push_back(Ms(reply.last - sent));
    out[p]["burst_bytes"].push_back(static_cast<double>(reply.bytes));
    out[p]["rss"].push_back(PeakRss(children[p].pid));
  }
  for (const std::size_t p : order) {
    const Clock::time_point escaped = Clock::now();
    Type(children[p], "\x1b");
    const End end = WaitEnd(children[p]);
    out[p]["esc"].push_back(Ms(end.ended - escaped));
    out[p]["esc_reply"].push_back(end.firstByte ? Ms(*end.firstByte - escaped) : Ms(end.ended - escaped));
  }
}

void RunLaunchCycles(const Program& menu, const std::string& dir, Samples& out) {
  Child child = Spawn(menu, dir);
  ReadUntilQuiet(child, 60, child.spawned);
  for (int i = 0; i < Cycles; ++i) {
    const Clock::time_point sent = Clock::now();
    Type(child, "\r");
    const Reply reply = ReadUntilQuiet(child, 60, sent);
    out["cycle"].push_back(Ms(reply.last - sent));
  }
  Type(child, "\x1b");
  WaitEnd(child);
}

void RunShellTrue(Samples& out) {
  char sh[] = "/bin/sh";
  char c[] = "-c";
  char t[] = "true";
  char* argv[] = {sh, c, t, nullptr};
  char* env[] = {nullptr};
  for (int i = 0; i < Cycles; ++i) {
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, env) != 0) return;
    waitpid(pid, nullptr, 0);
    out["sh"].push_back(Ms(Clock::now() - start));
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<std::string> BaseEnv() {
  std::vector<std::string> env = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  return env;
}

std::vector<std::string> MenuArgs(const std::string& path, const std::string& height, const std::string& listHeight) {
  std::vector<std::string> argv = {path, "--menu", "Main menu", height, "80", listHeight};
  for (int item = 1; item <= Items; ++item) {
    argv.push_back(std::to_string(item));
    argv.push_back("Entry " + std::to_string(item));
  }
  return argv;
}

struct Figure {
  const char* key;
  const char* title;
  const char* format;
};

// One run's table: the medians of every program, with Tolvik's ratio to
// both floors, and the launch cycle.
void PrintRun(const std::vector<Program>& programs, const std::vector<Samples>& samples, Samples& cycles,
              int rounds) {
  const Figure figures[] = {
      {"spawn", "spawn to full first frame, ms", "%.2f"},
      {"first_bytes", "first frame, bytes", "%.0f"},
      {"move_bytes", "bytes per highlight move", "%.0f"},
      {"key", "key to last byte of its reply, ms", "%.3f"},
      {"burst", "200 arrow keys written at once, to the last byte, ms", "%.2f"},
      {"burst_bytes", "bytes sent for those 200 keys", "%.0f"},
      {"esc_reply", "lone ESC to the first byte of its reply, ms", "%.1f"},
      {"esc", "lone ESC to exit, ms", "%.1f"},
      {"rss", "peak RSS, KiB", "%.0f"},
  };
  // Tolvik is last, the escape floor before it, the ncurses floor before that.
  const std::size_t floors[] = {programs.size() - 3, programs.size() - 2};
  std::printf("| figure |");
  for (const Program& program : programs) std::printf(" %s |", program.name.c_str());
  std::printf(" Tolvik / ncurses floor | Tolvik / escape floor |\n|---|");
  for (std::size_t p = 0; p < programs.size() + 2; ++p) std::printf("--:|");
  std::printf("\n");
  for (const Figure& figure : figures) {
    std::printf("| %s |", figure.title);
    for (const Samples& s : samples) {
      char cell[32];
      std::snprintf(cell, sizeof cell, figure.format, Median(s.at(figure.key)));
      std::printf(" %s |", cell);
    }
    const double ours = Median(samples.back().at(figure.key));
    for (const std::size_t f : floors) {
      const double floorValue = Median(samples[f].at(figure.key));
      if (floorValue > 0) {
        std::printf(" %.2fx |", ours / floorValue);
      } else {
        std::printf(" - |");
      }
    }
    std::printf("\n");
  }
  const double cycle = Median(cycles["cycle"]);
  const double sh = Median(cycles["sh"]);
  const double spawn = Median(samples.back().at("spawn"));
  std::printf("\nlaunch cycle through `menu` (Enter on a `true` entry to the whole menu back): %.2f ms\n", cycle);
  std::printf("`sh -c true`: %.2f ms (cycle %.1fx); Tolvik's own start-up: %.2f ms (cycle %.1fx)\n", sh, cycle / sh,
              spawn, cycle / spawn);
  std::printf("%d rounds; each of %d moves, 1 burst, 1 ESC a round; %d launch cycles a round\n", rounds, Moves, Cycles);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* needed : {"--dir", "--floor", "--escape-floor", "--tolvik", "--menu"}) {
    if (!options.contains(needed)) {
      std::fprintf(stderr,
                   "Usage: pty-bench --rounds N [--runs R] --dir MENU-FOLDER --floor PATH --escape-floor PATH "
                   "--tolvik PATH --menu PATH [--dialog PATH] [--whiptail PATH]\n");
      return 2;
    }
  }
  const int rounds = options.contains("--rounds") ? std::atoi(options["--rounds"].c_str()) : 15;
  const std::string dir = options["--dir"];

  std::vector<Program> programs;
  if (options.contains("--dialog")) programs.push_back({"dialog", MenuArgs(options["--dialog"], "0", "0"), BaseEnv()});
  if (options.contains("--whiptail"))
    programs.push_back({"whiptail", MenuArgs(options["--whiptail"], "25", "17"), BaseEnv()});
  Program floor{"ncurses floor", {options["--floor"]}, BaseEnv()};
  floor.env.push_back("ESCDELAY=10");
  programs.push_back(floor);
  programs.push_back({"escape floor", {options["--escape-floor"]}, BaseEnv()});
  programs.push_back({"Tolvik", {options["--tolvik"]}, BaseEnv()});
  const Program menu{"menu", {options["--menu"]}, BaseEnv()};

  const int runs = options.contains("--runs") ? std::max(1, std::atoi(options["--runs"].c_str())) : 1;
  // Tolvik against the escape floor, run by run.
  const char* const ratioKeys[] = {"spawn", "key", "burst", "rss"};
  std::map<std::string, std::vector<double>> ratios;
  for (int run = 1; run <= runs; ++run) {
    if (runs > 1) std::printf("\n## run %d of %d\n\n", run, runs);
    std::vector<Samples> samples(programs.size());
    Samples cycles;
    for (int round = 0; round < rounds; ++round) {
      RunRound(programs, dir, round, samples);
      RunLaunchCycles(menu, dir, cycles);
      RunShellTrue(cycles);
    }
    PrintRun(programs, samples, cycles, rounds);
    std::fflush(stdout);
    const Samples& ours = samples.back();
    const Samples& escapeFloor = samples[programs.size() - 2];
    for (const char* key : ratioKeys) ratios[key].push_back(Median(ours.at(key)) / Median(escapeFloor.at(key)));
    ratios["cycle"].push_back(Median(cycles["cycle"]) / Median(ours.at("spawn")));
  }
  if (runs > 1) {
    std::printf("\n## Tolvik / escape floor in each run (the cycle: / Tolvik's own start-up)\n\n| figure |");
    for (int run = 1; run <= runs; ++run) std::printf(" run %d |", run);
    std::printf(" median | range |\n|---|");
    for (int run = 0; run < runs + 2; ++run) std::printf("--:|");
    std::printf("\n");
    const std::pair<const char*, const char*> rows[] = {{"spawn", "spawn to full first frame"},
                                                         {"key", "key to last byte of its reply"},
                                                         {"burst", "200 arrow keys at once"},
                                                         {"rss", "peak RSS"},
                                                         {"cycle", "launch cycle / own start-up"}};
    for (const auto& [key, title] : rows) {
      const std::vector<double>& v = ratios[key];
      std::printf("| %s |", title);
      for (const double r : v) std::printf(" %.2fx |", r);
      std::printf(" %.2fx | %.2fx to %.2fx |\n", Median(v), *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    }
  }
  return 0;
}
