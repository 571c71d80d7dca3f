/*
 * Forks a child to run the subject and passes its text back through a pipe. The parent reads until
 * end of file or the deadline, then kills the child if needed and reaps it. Reading comes before
 * waiting because a child with more text than the pipe holds would block in its write and never
 * exit.
 */
#include "support/within_time.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace tolvik::testing {

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t put = 0;
  while (put < text.size()) {
    const ssize_t n = write(fd, text.data() + put, text.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    put += static_cast<std::size_t>(n);
  }
}

// The monotonic clock keeps a change of the system time from stretching or cutting the limit.
long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

std::optional<std::string> WithinTime(int seconds, const std::function<std::string()>& subject) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(out[0]);
    alarm(static_cast<unsigned>(seconds) + 5);  // should the parent be gone
    std::string text;
    try {
      text = subject();
    } catch (const std::exception& e) {
      text = std::string("threw: ") + e.what();
    } catch (...) {
      text = "threw";
    }
    WriteAll(out[1], text);
    // Leaves without exit handlers or flushing stdio buffers copied from the parent, which could
    // otherwise print the parent's pending output twice.
    _exit(0);
  }
  // While the parent held this end open, read would never report end of file.
  close(out[1]);
  std::string text;
  bool ended = false;
  const long long deadline = NowMs() + seconds * 1000LL;
  while (!ended) {
    // Worked out anew each round, so partial output and interrupted calls do not extend the limit:
    // with 5 seconds allowed and 3 gone, poll waits at most 2.
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ended = true;
    else
      text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  // Runs after a kill as well, so no zombie is left behind.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace tolvik::testing
