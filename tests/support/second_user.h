#pragma once
// Test support: attacks by a second user, run for real. The tests run as
// root; the attacker is a plain numeric user run with setpriv, in a folder
// under /tmp that every user can reach and write (no sticky bit), wherever
// the checkout lies.

#include <sys/types.h>

#include <string>

#include "support/scratch_dir.h"

namespace tolvik::testing {

inline constexpr uid_t Attacker = 65533;
inline constexpr uid_t Victim = 65532;
// Neither has an account: setpriv takes the numbers, and nobody (65534), the
// locked user of other tests, stays apart.

// Runs the /bin/sh command `command` as `uid` (its group the same number, no
// other groups), with a time limit; its exit status, or -1.
int RunAs(uid_t uid, const std::string& command);

// A fresh folder /tmp/tolvik-shared-XXXXXX of mode 0777, the current
// directory while it lives, removed with everything in it afterwards.
class SharedFolder : public ScratchDir {
 public:
  SharedFolder() : ScratchDir("/tmp", "shared", 0777) {}
};

// A word for a shell command line: `text` in single quotes.
std::string Quoted(const std::string& text);

}  // namespace tolvik::testing
