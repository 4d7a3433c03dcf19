// Brace-style formatting of wide texts. The compiler's standard library has no std::format yet;
// {fmt} stands in for it here and nowhere else.
#pragma once

#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

namespace zl {

// Formats a runtime pattern. A pattern that does not fit the values (a field naming a missing
// value, a lone brace, a bad specification) gives the pattern unchanged: resource texts come from
// outside the library and an exception must never reach the host.
template <class... Args>
std::wstring FormatPattern(const std::wstring& pattern, const Args&... args) {
  try {
    return fmt::vformat(fmt::wstring_view(pattern), fmt::make_wformat_args(args...));
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

}  // namespace zl
