#pragma once
// Ending the program. The console and DOS layer end the program by throwing
// ProgramHalt, which the program entry (or a test) catches after the stack
// has unwound, so that the terminal is restored before anything is printed.

#include <string>

namespace tolvik {

struct ProgramHalt {
  int ExitCode = 0;
  std::string Report;  // printed on standard output after the terminal is restored
};

// Ends the program with the exit code.
[[noreturn]] void Halt(int exitCode);

// Ends the program with "Runtime error " and the number, the number being the exit code.
[[noreturn]] void RunError(int errorCode);

// The report of a run-time error: "Runtime error " and the number.
std::string RuntimeErrorReport(int errorCode);

// Called in a catch (...) handler: the halt that the exception being
// handled stands for, a ProgramHalt itself or run-time error 203 for a full
// heap (std::bad_alloc). Any other exception goes on unhandled.
ProgramHalt HaltInFlight();

// The exit code after a Ctrl+Break at the console, once "^C" is shown.
inline constexpr int BreakExitCode = 255;

// The run-time error numbers the program itself raises.
namespace runerror {
inline constexpr int DiskRead = 100;   // short record read
inline constexpr int DiskWrite = 101;  // short record write: disk full
inline constexpr int FileNotOpen = 103;
inline constexpr int HeapOverflow = 203;  // the heap cannot supply a block
}  // namespace runerror

}  // namespace tolvik
