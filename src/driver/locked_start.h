#pragma once
// What `menu --locked` demands of its start folder before it starts: a
// usable top menu, and a folder and menus that the user it runs as cannot
// change, not even from inside a command that writes files.

#include <optional>
#include <string>

#include "hostfs/driver_host.h"

namespace tolvik {

// The reason, in one line, why a locked menu may not start in host folder
// `dir`; nothing when it may. Refused: no usable MAIN.MNU (missing, not a
// file, unreadable, or without a whole entry); and the folder or any menu
// file in it (*.MNU) belonging to the user menu runs as, unless that is
// root, or writable by its group, by others, or through anything else
// (an ACL) by that user; and a folder above it, as the host holds the start
// folder `dir`, that belongs to neither root nor the menu folder's owner or
// that its group or others may write (without the sticky bit); and a menu
// file that is a link into a folder that fails the same test.
std::optional<std::string> LockedStartRefusal(const std::string& dir, DriverHost& host);

// The ownership rule on its own, for any file that decides what a locked
// login does (its configuration too): why `user` could change the file
// `facts` describe; nothing when only root or an administrator can.
std::optional<std::string> LockedOwnershipProblem(const std::string& path, const HostFileFacts& facts, unsigned user);

}  // namespace tolvik
