#pragma once
// On Unix the host's root is drive C: a host path reads on the DOS side as
// a path on C:. On Windows the drives are the real ones.

#include <string>
#include <string_view>

namespace tolvik {

// "/home/ann/menus" -> "C:\home\ann\menus"; "/" -> "C:\". A host path that
// names its drive, as on Windows, keeps it: "D:/GAMES" -> "D:\GAMES".
std::string DosPathOf(std::string_view hostPath);

}  // namespace tolvik
