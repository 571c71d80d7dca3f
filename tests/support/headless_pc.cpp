/*
 * Turns a ProgramHalt thrown by fn into a return value; other exceptions pass through.
 */
#include "headless_pc.h"

namespace tolvik::testing {

std::optional<ProgramHalt> RunUntilHalt(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ProgramHalt& halt) {
    return halt;
  }
  return std::nullopt;
}

}  // namespace tolvik::testing
