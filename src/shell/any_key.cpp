/*
 * Reads one key and, for an extended key, drops its second code.
 */
#include "shell/any_key.h"

#include "screen/console.h"

namespace tolvik {

std::uint8_t ReadAnyKey(Console& con) {
  const std::uint8_t first = con.ReadKey();
  if (first == chr::Extended) con.ReadKey();
  return first;
}

}  // namespace tolvik
