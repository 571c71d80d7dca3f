#pragma once
// The problems of a menu folder that the shell or `menu` would meet only
// when a user picks the entry, one line each: "FILE:ENTRY: message", or
// "FILE: message" for a whole file.

#include <string>
#include <vector>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik::mnu {

// Checks every menu file of the current directory. `drives` is what `menu`
// would start with: C: at the root, its current directory the menu folder,
// and the drives mapped with --drive. Commands are looked for as `menu`
// looks for them, through `host`.
std::vector<std::string> CheckMenus(const DriveTable& drives, DriverHost& host);

}  // namespace tolvik::mnu
