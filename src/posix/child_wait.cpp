/*
 * Waits for a child in up to two phases: a polling one while the start mark is awaited, then a
 * blocking one until the child ends. Both treat interrupted calls and answered stops as reasons to
 * wait again.
 */
#include "posix/child_wait.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <ctime>

namespace tolvik {

namespace {

constexpr int StopGraceSeconds = 3;  // after SIGTERM, before SIGKILL

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

double SecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative and still adds up: from 5.9 s to 7.1 s is 2 - 0.8 = 1.2.
  return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace

pid_t WaitFor(pid_t pid, int& status, const std::string& startMark, int startSeconds, bool continueStopped) {
  // Without WUNTRACED waitpid does not report stops, so `continued` then has nothing to answer.
  const int untraced = continueStopped ? WUNTRACED : 0;
  // A signal for menu (end_signals.h) has been passed on: wait on.
  const auto interrupted = [](pid_t done) { return done < 0 && errno == EINTR; };
  // True when `done` is a stop that has been answered.
  const auto continued = [&](pid_t done) {
    if (done != pid || !WIFSTOPPED(status)) return false;
    kill(0, SIGCONT);
    return true;
  };
  pid_t done;
  if (!startMark.empty() && startSeconds > 0) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    bool stopping = false;
    for (;;) {
      done = waitpid(pid, &status, WNOHANG | untraced);
      if (continued(done) || interrupted(done)) continue;
      // Zero means the child is still running; anything else is its end or a real error, left to
      // the caller.
      if (done != 0) return done;
      if (!stopping && Exists(startMark)) break;
      const double waited = SecondsSince(start);
      // With startSeconds 10, SIGTERM goes out at the first poll past 10 s and SIGKILL past 13 s.
      // Once stopping, the mark is no longer looked for, so a late file does not save the program.
      if (!stopping && waited > startSeconds) {
        kill(pid, SIGTERM);
        stopping = true;
      } else if (stopping && waited > startSeconds + StopGraceSeconds) {
        kill(pid, SIGKILL);
      }
      const timespec pause{0, 50 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  do {
    done = waitpid(pid, &status, untraced);
  } while (interrupted(done) || continued(done));
  return done;
}

}  // namespace tolvik
