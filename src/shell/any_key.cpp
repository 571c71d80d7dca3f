#include "any_key.h"

#include "console.h"

namespace tolvik {

std::uint8_t ReadAnyKey() {
  const std::uint8_t first = ReadKey();
  if (first == 0) ReadKey();
  return first;
}

}  // namespace tolvik
