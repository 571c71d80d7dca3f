#pragma once
// Saving a whole file so that it stays what it is: a symbolic link stays a
// link and its file gets the new bytes, a second hard link keeps seeing
// them, the owner, group and mode stay.

#include <cstdint>
#include <string_view>

namespace tolvik::dos {

// Replaces the contents of the file `name` (a DOS name; created when it does
// not exist) with `bytes`, giving back a DOS result; a read-only file or a
// directory gives 5, also to root.
//
// Most files are replaced in one step: the bytes go to a new file beside the
// one the name reaches, which gets its mode, owner and group and then takes
// its place; the directory is synced after. A failure there leaves the old
// file exactly as it was and no new file behind. A file with more than one
// link, in a directory this process cannot write, or whose owner it cannot
// give the new file, is rewritten in place instead: one write from the
// start, a truncate, a sync. Only there can a crash mix old and new bytes.
//
// A new file left by a save that was killed before its rename is removed by
// the next save of the same file: its name says whose it is, it is a regular
// file of whole records of `recordSize` bytes owned by this user, and no
// living save holds its lock. Nothing else is ever removed.
std::uint16_t SaveWholeFile(std::string_view name, std::string_view bytes, std::uint16_t recordSize);

// The name a save of the file `leaf` writes first: a dot name holding "[",
// which no DOS name can, so no menu or user file of the shell is ever one.
bool IsSaveNameOf(std::string_view candidate, std::string_view leaf);

}  // namespace tolvik::dos
