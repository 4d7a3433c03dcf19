// Brace-style formatting of wide texts. The compiler's standard library has no std::format yet;
// {fmt} stands in for it here and nowhere else.
#pragma once

#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

namespace zl {

// The longest text one field of a pattern may ask for; a width or precision above it is damage.
inline constexpr size_t kMaxFormattedSize = size_t{1} << 20;

// Whether a pattern asks for no more than kMaxFormattedSize characters in any field: every
// number in a field's specification stays below it, and no field takes its width or precision
// from a value. Texts that fail this are damaged resource texts.
inline bool FieldSizesAreSane(const std::wstring& pattern) {
  bool inField = false;
  size_t number = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    if (!inField) {
      if (c == L'{') {
        if (i + 1 < pattern.size() && pattern[i + 1] == L'{')
          ++i;
        else
          inField = true;
      }
      continue;
    }
    if (c == L'}') {
      inField = false;
    } else if (c == L'{') {
      return false;
    } else if (c >= L'0' && c <= L'9') {
      number = number * 10 + size_t(c - L'0');
      if (number > kMaxFormattedSize) return false;
      continue;
    }
    number = 0;
  }
  return true;
}

// Formats a runtime pattern. A pattern that does not fit the values (a field naming a missing
// value, a lone brace, a bad specification, a width of gigabytes) gives the pattern unchanged:
// resource texts come from outside the library and an exception must never reach the host.
template <class... Args>
std::wstring FormatPattern(const std::wstring& pattern, const Args&... args) {
  if (!FieldSizesAreSane(pattern)) return pattern;
  try {
    return fmt::vformat(fmt::wstring_view(pattern), fmt::make_wformat_args(args...));
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

}  // namespace zl
