#include "fault_injection.h"

#include <cstdint>

namespace tolvik::testing {

WriteFailureAfter::WriteFailureAfter(std::size_t bytes, int dosError) : saved_(hostfs::TestWriteFault) {
  hostfs::TestWriteFault = hostfs::WriteFault{true, bytes, static_cast<std::uint16_t>(dosError)};
}

// Restores what was there before, so that nested injections unwind in order.
WriteFailureAfter::~WriteFailureAfter() { hostfs::TestWriteFault = saved_; }

}  // namespace tolvik::testing
