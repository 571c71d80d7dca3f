/*
 * Judges the locale by its name alone: the first non-empty value decides, even when a later one
 * names UTF-8.
 */
#include "terminal/utf8_locale.h"

#include <string_view>

#include "base/ascii.h"

namespace tolvik {

bool Utf8Locale(const char* lcAll, const char* lcCtype, const char* lang) {
  std::string_view name;
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  const std::size_t dot = name.find('.');
  // Names such as "C" or "en_GB", and the empty name when nothing is set, end here.
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  return EqualNoCase(codeset, "UTF-8") || EqualNoCase(codeset, "utf8");
}

}  // namespace tolvik
