#pragma once
// The commands of `mnu` for a locked login menu: the check of a folder or
// of a whole configuration against what a locked menu must not have, and
// the menu tree that a given user's login would get.

#include <ostream>

#include "hostfs/driver_host.h"
#include "mnu/mnu_options.h"

namespace tolvik::mnu {

// check with --locked or --config: the configuration's problems, then for
// each folder (its [[menu]] folders, else the FOLDER) the plain check, and
// with --locked the locked one, its lines after the folder's name when a
// configuration names the folders. Exit status as for check.
int RunLockedCheck(const MnuOptions& options, DriverHost& host, std::ostream& out, std::ostream& err);

// tree --as USER: the folder that the configuration's [[menu]] tables give
// the user, on a line of its own, then its outline.
int RunTreeAs(const MnuOptions& options, DriverHost& host, std::ostream& out, std::ostream& err);

}  // namespace tolvik::mnu
