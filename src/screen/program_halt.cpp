/*
 * Ends the program by throwing ProgramHalt; only run-time errors carry text.
 */
#include "program_halt.h"

namespace tolvik {

void Halt(int exitCode) { throw ProgramHalt{exitCode, {}}; }

void RunError(int errorCode) { throw ProgramHalt{errorCode, "Runtime error " + std::to_string(errorCode)}; }

}  // namespace tolvik
