#pragma once
// Whether the terminal takes UTF-8, told from the locale the environment
// names, without loading that locale: the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty, whose codeset (after the dot, before any @) is
// UTF-8 however it is spelt ("C.UTF-8", "en_GB.utf8", "de_DE.UTF-8@euro").

namespace tolvik {

bool Utf8Locale(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace tolvik
