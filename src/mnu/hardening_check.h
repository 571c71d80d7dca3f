#pragma once
// What makes a menu folder unfit for `menu --locked`, beyond what the plain
// check finds, one line each ("FILE:ENTRY: message", "FOLDER: message"):
// commands whose program can open a shell or write any file, programs that
// others could change, menu folders and files that the locked start would
// refuse, and parameter prompts whose words could pass options.

#include <string>
#include <vector>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"
#include "mnu/escape_list.h"

namespace tolvik::mnu {

// Checks the current directory's menus, each entry that MAIN.MNU reaches,
// with `drives` as `menu` would start (mnu/menu_check.h); `menuDir` is the
// current directory's host path.
std::vector<std::string> CheckLockedMenus(const std::string& menuDir, const DriveTable& drives, DriverHost& host,
                                          const EscapeList& escapes);

}  // namespace tolvik::mnu
