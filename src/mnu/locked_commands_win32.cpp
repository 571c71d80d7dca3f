// The locked login's commands in the Windows build of `mnu`. A locked login
// is a Unix login shell: the user accounts and groups that choose its menu,
// the ownership rules of its folders and programs, `menu --locked` itself;
// Windows has none of them (MENU.BAT is its loop), so these commands say so
// and check nothing, rather than pass a folder by rules that do not hold.

#include <ostream>

#include "mnu/hardening_check.h"
#include "mnu/locked_commands.h"
#include "mnu/mnu_commands.h"

namespace tolvik::mnu {

namespace {

int Refuse(std::ostream& err) {
  err << "mnu: check --locked, check --config and tree --as are for a locked login on Unix; Windows has none\n";
  return CannotRead;
}

}  // namespace

int RunLockedCheck(const MnuOptions&, DriverHost&, std::ostream&, std::ostream& err) { return Refuse(err); }

int RunTreeAs(const MnuOptions&, DriverHost&, std::ostream&, std::ostream& err) { return Refuse(err); }

// Reached only from RunLockedCheck, which refuses before any folder is read.
std::vector<std::string> CheckLockedMenus(const std::string& menuDir, const DriveTable&, DriverHost&,
                                          const EscapeList&) {
  return {menuDir + ": no locked login on Windows"};
}

}  // namespace tolvik::mnu
