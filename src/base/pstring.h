#pragma once
// A length-prefixed string of at most N characters: one length byte followed
// by room for N characters, the same bytes in memory as in a record on disk.
// Storing a longer value keeps its first N characters. A length byte above
// N, as a damaged file may hold, reads as N wherever the text is used; the
// byte itself stays as it was until the text is changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tolvik {

template <std::size_t N>
struct PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
  static constexpr std::size_t Capacity = N;

  std::uint8_t Len = 0;
  char Chars[N] = {};

  PString() = default;
  PString(std::string_view s) { Assign(s); }  // NOLINT: implicit, as a string literal is
  template <std::size_t M>
  PString(const PString<M>& other) {
    Assign(other.View());
  }  // NOLINT

  PString& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  template <std::size_t M>
  PString& operator=(const PString<M>& other) {
    Assign(other.View());
    return *this;
  }

  // Bytes after the first Len are left as they were: a record keeps the tail
  // of an earlier, longer value, as stored files show.
  void Assign(std::string_view s) {
    const std::size_t n = std::min(s.size(), N);
    std::memmove(Chars, s.data(), n);
    Len = static_cast<std::uint8_t>(n);
  }

  // A length byte above N (a damaged record) counts as N: the text never
  // reaches past its own field.
  std::size_t Size() const { return std::min<std::size_t>(Len, N); }
  std::string_view View() const { return {Chars, Size()}; }
  std::string Str() const { return std::string(View()); }
  bool Empty() const { return Len == 0; }
  bool Full() const { return Size() == N; }

  // 1-based, as the rest of the program counts.
  char& At(std::size_t i) { return Chars[i - 1]; }
  char At(std::size_t i) const { return Chars[i - 1]; }

  // Appends one character; a full string does not grow.
  bool Push(char c) {
    if (Full()) return false;
    Chars[Size()] = c;
    Len = static_cast<std::uint8_t>(Size() + 1);
    return true;
  }
  void Pop() {
    if (Len > 0) Len = static_cast<std::uint8_t>(Size() - 1);
  }
  void Clear() { Len = 0; }

  operator std::string_view() const { return View(); }  // NOLINT
  friend bool operator==(const PString& a, std::string_view b) { return a.View() == b; }
};

}  // namespace tolvik
