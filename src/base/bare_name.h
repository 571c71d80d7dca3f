#pragma once
// Menu files lie in the start directory under bare names: a name that a
// DOS directory entry could hold, with no drive and no directory part.

#include <string_view>

namespace tolvik {

// False for "." and "..", and for any name holding a byte that cannot stand
// in a DOS file name: a control code (NUL included), a separator ("\", "/",
// ":"), a wildcard, or one of " + , ; < = > [ ] |. Bytes above 127 are
// national letters and count as name characters.
bool IsBareFileName(std::string_view fileName);

}  // namespace tolvik
