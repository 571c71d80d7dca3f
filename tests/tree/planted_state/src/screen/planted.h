#pragma once
// For TreeCheck.shell_state_sees_planted_state: the forms of namespace-scope
// state that the check must find. Never compiled.

namespace tolvik {

extern bool DirectVideo;
inline std::uint8_t& EntryCount = TheMenuState.Menu.Count;
Registers BiosRegs;

// These pass: constants, functions, types.
inline constexpr int ScreenCols = 80;
const std::array<std::uint8_t, 2> Keys{1, 2};
void GoToXY(int col, int row);
struct CursorLines;

}  // namespace tolvik
