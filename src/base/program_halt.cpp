/*
 * Ends the program by exception; Halt leaves the report empty, and only run-time errors carry
 * text.
 */
#include "base/program_halt.h"

#include <new>

namespace tolvik {

void Halt(int exitCode) { throw ProgramHalt{exitCode, {}}; }

std::string RuntimeErrorReport(int errorCode) { return "Runtime error " + std::to_string(errorCode); }

void RunError(int errorCode) { throw ProgramHalt{errorCode, RuntimeErrorReport(errorCode)}; }

ProgramHalt HaltInFlight() {
  try {
    // Throws the current exception again to sort it by type; with none being handled, this would
    // terminate.
    throw;
  } catch (const ProgramHalt& halt) {
    return halt;
  } catch (const std::bad_alloc&) {
    return ProgramHalt{runerror::HeapOverflow, RuntimeErrorReport(runerror::HeapOverflow)};
  }
}

}  // namespace tolvik
