/*
 * Open handles sit in one static vector, and a file's number is its index plus 3, so index 4 is
 * number 7. A forgotten slot holds INVALID_HANDLE_VALUE, and the next adoption takes the lowest
 * such slot, so numbers come back into use. Forgetting does not close the handle.
 */
#include "win32/win_handles.h"

#include <cstddef>
#include <vector>

namespace tolvik::hostfs {

namespace {

// From 3 on, so that no number looks like a standard stream's.
constexpr int FirstNumber = 3;

std::vector<HANDLE>& Table() {
  static std::vector<HANDLE> table;
  return table;
}

}  // namespace

int AdoptHandle(HANDLE file) {
  std::vector<HANDLE>& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == INVALID_HANDLE_VALUE) {
      table[i] = file;
      return static_cast<int>(i) + FirstNumber;
    }
  }
  table.push_back(file);
  return static_cast<int>(table.size()) - 1 + FirstNumber;
}

HANDLE HandleOf(int fd) {
  const std::vector<HANDLE>& table = Table();
  // The first test also stops negative numbers, which the cast would turn into huge indexes.
  if (fd < FirstNumber || static_cast<std::size_t>(fd - FirstNumber) >= table.size()) return INVALID_HANDLE_VALUE;
  return table[static_cast<std::size_t>(fd - FirstNumber)];
}

void ForgetHandle(int fd) {
  std::vector<HANDLE>& table = Table();
  if (fd >= FirstNumber && static_cast<std::size_t>(fd - FirstNumber) < table.size())
    table[static_cast<std::size_t>(fd - FirstNumber)] = INVALID_HANDLE_VALUE;
}

}  // namespace tolvik::hostfs
