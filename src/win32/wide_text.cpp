/*
 * Converts names between UTF-8 and UTF-16, asking Windows for the length first and then filling a
 * string of just that size.
 */
#include "win32/wide_text.h"

#include <windows.h>

namespace tolvik::hostfs {

std::optional<std::wstring> WideOf(std::string_view utf8) {
  // Win32 paths end at the first NUL, so a longer name would silently mean another file.
  if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
  // The conversion returns 0 for no input, which below counts as failure.
  if (utf8.empty()) return std::wstring();
  const int n =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  // Safe byte by byte, as no multi-byte UTF-8 character contains the byte of a backslash.
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return utf8;
}

}  // namespace tolvik::hostfs
