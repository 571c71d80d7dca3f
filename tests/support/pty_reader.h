#pragma once
// Test support: a pseudo-terminal of the test's own, whose output a thread
// collects as it arrives. The program under test takes the slave side.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tolvik::testing {

class PtyReader {
 public:
  explicit PtyReader(int rows = 30, int cols = 100);
  ~PtyReader();
  PtyReader(const PtyReader&) = delete;
  PtyReader& operator=(const PtyReader&) = delete;

  int Slave() const { return slave_; }

  // Everything sent since the last call, once it has all arrived: a NUL,
  // which the terminal host never sends, marks the end. After 5 seconds
  // without it: "(no output arrived)".
  std::string Output();
  // Bytes as if typed at the terminal.
  void Type(const std::string& bytes);
  // The terminal goes away: the master side is closed.
  void HangUp();

 private:
  void StopReading();
  void Read();

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
  int markersSent_ = 0;
  int markersSeen_ = 0;
};

}  // namespace tolvik::testing
