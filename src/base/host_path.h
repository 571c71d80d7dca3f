#pragma once
// The host's root is drive C: a host path reads on the DOS side as a path
// on C:.

#include <string>
#include <string_view>

namespace tolvik {

// "/home/ann/menus" -> "C:\home\ann\menus"; "/" -> "C:\".
std::string DosPathOf(std::string_view hostPath);

}  // namespace tolvik
