#pragma once
// The seam hands out small numbers for open files, as on Unix; here each
// stands for a Win32 HANDLE in one table.

#include <windows.h>

namespace tolvik::hostfs {

int AdoptHandle(HANDLE file);  // its number from now on
HANDLE HandleOf(int fd);       // INVALID_HANDLE_VALUE for a number not handed out
void ForgetHandle(int fd);

}  // namespace tolvik::hostfs
