#include "shell/loop_state.h"

namespace tolvik {

LoopState TheLoopState;

}  // namespace tolvik
