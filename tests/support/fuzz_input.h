#pragma once
// Test support for the fuzz targets: takes numbers and byte strings off the
// front of the fuzzer's input. Running out gives zeros and empty strings,
// so that every input means something.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvik::testing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }
  std::size_t Left() const { return rest_.size(); }

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  // A byte string whose length (up to `max`) is the next byte.
  std::string Bytes(std::size_t max) { return Take(Byte() % (max + 1)); }

  std::string Take(std::size_t n) {
    if (n > rest_.size()) n = rest_.size();
    std::string out(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return out;
  }

  std::string Rest() { return Take(rest_.size()); }

 private:
  std::string_view rest_;
};

}  // namespace tolvik::testing
