#include "shell/any_key.h"

#include "screen/console.h"

namespace tolvik {

std::uint8_t ReadAnyKey() {
  const std::uint8_t first = ReadKey();
  if (first == chr::Extended) ReadKey();
  return first;
}

}  // namespace tolvik
