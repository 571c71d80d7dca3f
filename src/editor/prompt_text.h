#pragma once
// The one-line free-text prompt that the editor's dialogs share, and the
// stored form of a command directory.

#include <optional>

#include "base/pstring.h"
#include "screen/console.h"

namespace tolvik {

// Edits `start` at the cursor: the typed text after Enter, nothing when the
// user leaves the prompt with ESC.
std::optional<PString<255>> PromptText(Console& con, const PString<255>& start = {});

void NormalizePath(PString<79>& path);

}  // namespace tolvik
