#pragma once
// The small, known environment that every command of a locked login starts
// with, instead of whatever the login brought along.

#include <string>
#include <vector>

#include "driver/locked_config.h"
#include "posix/user_account.h"

namespace tolvik {

inline constexpr const char* DefaultLockedPath = "/usr/local/bin:/usr/bin:/bin";

// "NAME=value" settings, each name once: PATH (the configuration's, else
// DefaultLockedPath), HOME, USER and LOGNAME from the account, TERM, LANG
// and LC_* from `login` (the login's own "NAME=value" settings) where set,
// SHELL=/bin/false so that a program that offers a shell finds none, and
// LESSSECURE=1. Nothing else: PAGER, EDITOR and the rest are left out.
// Then the names of keep_env (a trailing '*' keeps every name it begins)
// from `login`, then env's settings, each replacing an earlier one.
std::vector<std::string> LockedCommandEnvironment(const LockedConfig& config, const UserAccount& account,
                                                  const std::vector<std::string>& login);

}  // namespace tolvik
