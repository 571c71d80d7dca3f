#pragma once
// Test support: failing writes on purpose. While a WriteFailureAfter lives,
// the DOS layer's writes (record and text files alike) take `bytes` more
// bytes in all and then come back short, reported as dosError (101, disk
// full, unless told otherwise); they keep failing until it is destroyed.

#include <cstddef>

#include "posix/host_files.h"

namespace tolvik::testing {

class WriteFailureAfter {
 public:
  explicit WriteFailureAfter(std::size_t bytes, int dosError = 101);
  ~WriteFailureAfter();
  WriteFailureAfter(const WriteFailureAfter&) = delete;
  WriteFailureAfter& operator=(const WriteFailureAfter&) = delete;

 private:
  hostfs::WriteFault saved_;
};

}  // namespace tolvik::testing
