#pragma once
// A terminfo string made ready to send: its parameters put in by the
// stack language of terminfo(5) (%p1, %d, %i, %?..%t..%e..%;, and the rest),
// and its padding ($<5>, a delay the terminal does not need today) taken out.

#include <span>
#include <string>
#include <string_view>

namespace tolvik {

// Missing parameters count as 0; a string parameter (%s, %l) is never given.
std::string ExpandTerminfo(std::string_view capability, std::span<const int> params);

}  // namespace tolvik
