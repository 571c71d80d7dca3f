#pragma once
// The outside loop around the shell: start it, then carry out the script
// that it leaves, until a script no longer starts it again.

#include "driver/batch_interpreter.h"
#include "hostfs/driver_host.h"

namespace tolvik {

// The loop's launch scripts (base/launch_contract.h) go into a private
// folder that the host makes for it and removes at its end. Each pass
// removes an old script from there, starts the shell in the start folder
// that the host holds (1 when it is gone) and waits.
// A non-zero exit code ends the loop with that code and no script is run;
// without a new script the loop ends with 0. A script that ends without
// "MENU" ends it with 0 as well. Locked, the exit code of the shell's
// Ctrl+Break, or its end by SIGINT or SIGQUIT, starts it again instead,
// up to 10 times in 10 seconds, after which the loop ends with 1; its idle
// logout ends the loop with 0 and session.idleLogout set.
// Returns the exit code for `menu`.
int RunOutsideLoop(DosSession& session, DriverHost& host);

}  // namespace tolvik
