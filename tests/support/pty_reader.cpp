/*
 * Opens a pseudo-terminal and drains its master side on a thread, so a program writing to the
 * slave does not stall on a full buffer. Output sends a marker byte down the same path and waits
 * until the thread has counted it; the mutex guards the text and the counts.
 */
#include "support/pty_reader.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tolvik::testing {

PtyReader::PtyReader(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  reader_ = std::thread([this] { Read(); });
}

PtyReader::~PtyReader() {
  StopReading();
  close(slave_);
  if (master_ >= 0) close(master_);
}

std::string PtyReader::Output() {
  const char marker = '\0';
  std::unique_lock lock(mutex_);
  // The counts run on for the object's life, so a marker that arrives after its call timed out
  // cannot satisfy a later call.
  const int wanted = ++markersSent_;
  if (write(slave_, &marker, 1) != 1) throw std::runtime_error("write to the terminal failed");
  if (!arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return markersSeen_ >= wanted; }))
    return "(no output arrived)";
  std::string out;
  out.swap(output_);
  return out;
}

void PtyReader::Type(const std::string& bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("typing at the terminal failed");
}

void PtyReader::HangUp() {
  StopReading();
  // Closed only after the thread is joined, since Read still polls this descriptor until then.
  close(master_);
  master_ = -1;
}

void PtyReader::StopReading() {
  if (!reader_.joinable()) return;
  stop_ = true;
  reader_.join();
}

void PtyReader::Read() {
  char buffer[65536];
  while (!stop_) {
    pollfd fd{master_, POLLIN, 0};
    // The 10 ms limit lets the loop notice stop_ when no output comes.
    if (poll(&fd, 1, 10) <= 0) continue;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    std::lock_guard lock(mutex_);
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\0') {
        ++markersSeen_;
      } else {
        output_.push_back(buffer[i]);
      }
    }
    arrived_.notify_all();
  }
}

}  // namespace tolvik::testing
