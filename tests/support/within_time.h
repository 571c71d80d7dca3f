#pragma once
// Test support: a subject that might block, run in a forked child under a
// time limit, so that a test that would hang fails instead.

#include <functional>
#include <optional>
#include <string>

namespace tolvik::testing {

// Runs `subject` in a child process and gives back the text it returned;
// nothing when it was not done within `seconds` (the child is killed then)
// or died. An exception in the subject comes back as "threw: " and its text.
std::optional<std::string> WithinTime(int seconds, const std::function<std::string()>& subject);

}  // namespace tolvik::testing
