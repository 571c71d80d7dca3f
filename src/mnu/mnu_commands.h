#pragma once
// The four commands of `mnu`, each giving its exit status: 0 done (check:
// nothing found), 1 not done (check: something reported), 2 a folder or a
// file that cannot be read.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/options.h"
#include "hostfs/driver_host.h"
#include "mnu/escape_list.h"

namespace tolvik::mnu {

inline constexpr int Done = 0;
inline constexpr int NotDone = 1;
inline constexpr int CannotRead = 2;

int RunDump(const std::string& folder, std::ostream& out, std::ostream& err);

// `text` is the dump, `label` its name in messages.
int RunLoad(std::string_view text, const std::string& label, const std::string& folder, std::ostream& err);

// Relative --drive folders are taken from `folder`, as `menu` takes them
// from its -C folder.
int RunCheck(const std::string& folder, const std::vector<DriveMapping>& drives, DriverHost& host, std::ostream& out,
             std::ostream& err);

// The plain check of one folder, and with `escapes` the locked one as well
// (mnu/hardening_check.h): its lines added to `lines`, each but a folder's
// own after `prefix`. False, with the reason written to `err`, when the
// folder cannot be checked.
bool CheckFolder(const std::string& folder, const std::vector<DriveMapping>& mappings, DriverHost& host,
                 const EscapeList* escapes, const std::string& prefix, std::vector<std::string>& lines,
                 std::ostream& err);

int RunTree(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace tolvik::mnu
