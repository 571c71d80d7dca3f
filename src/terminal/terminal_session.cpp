/*
 * Ties restoring the terminal to the session's destructor, to exit() and to std::terminate, with
 * the latter two hooked once per process.
 */
#include "terminal/terminal_session.h"

#include <cstdlib>
#include <exception>

namespace tolvik {

namespace {

std::terminate_handler previousTerminate = nullptr;

void RestoreThenTerminate() {
  RestoreTerminal();
  // The abort below is reached only if no earlier handler was set or it returned.
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

extern "C" void RestoreAtExit() { RestoreTerminal(); }

void InstallExitHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreAtExit);
  previousTerminate = std::set_terminate(RestoreThenTerminate);
}

}  // namespace

TerminalSession::TerminalSession(const TerminalOptions& options) : host_(options) { InstallExitHooks(); }

TerminalSession::~TerminalSession() { host_.Close(); }

}  // namespace tolvik
