#include "base/program_halt.h"

namespace tolvik {

void Halt(int exitCode) { throw ProgramHalt{exitCode, {}}; }

std::string RuntimeErrorReport(int errorCode) { return "Runtime error " + std::to_string(errorCode); }

void RunError(int errorCode) { throw ProgramHalt{errorCode, RuntimeErrorReport(errorCode)}; }

}  // namespace tolvik
