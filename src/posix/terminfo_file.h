#pragma once
// The terminfo database on disk: where it lies and the bytes of one
// terminal type's compiled entry. Reading them is the only part of the
// terminal's description that touches the file system.

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The database's folders in the order they are searched: `terminfo`
// ($TERMINFO), `home`/.terminfo, then each folder of `dirs`
// ($TERMINFO_DIRS, an empty part standing for the system's folders), or
// without `dirs` the system's folders. Null or empty arguments are left out.
std::vector<std::string> TerminfoFolders(const char* terminfo, const char* home, const char* dirs);

// The first entry of type `term` in `folders`, each filed under the type's
// first letter (x/xterm) or its hexadecimal code (78/xterm); empty when
// none is found or the name could not be a type's (empty, ".", "..", or
// holding a '/').
std::optional<std::string> ReadTerminfoFile(const std::string& term, const std::vector<std::string>& folders);

}  // namespace tolvik
