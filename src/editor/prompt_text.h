#pragma once
// The one-line free-text prompt that the editor's dialogs share, and the
// stored form of a command directory.

#include "base/pstring.h"
#include "screen/console.h"

namespace tolvik {

// Set by PromptText when the user leaves a prompt with ESC.
extern bool InputAborted;

void PromptText(Console& con, PString<255>& answer, bool& aborted);
void NormalizePath(PString<79>& path);

}  // namespace tolvik
