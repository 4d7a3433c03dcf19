// Resource texts as format patterns, from arbitrary 16-bit characters: formatting never throws,
// never asks for more than a bounded text, and a pattern it refuses comes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Format.h"
#include "fuzz_check.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring pattern;
  for (size_t i = 0; i + 1 < size; i += 2) pattern += wchar_t(data[i] | (data[i + 1] << 8));
  // The kinds of values the library passes.
  const std::wstring a = zl::FormatPattern(pattern, 3, 2.5, std::wstring(L"text"), L'%');
  const std::wstring b = zl::FormatPattern(pattern);
  // Each field writes at most the cap (plus a value's own digits); literal text at most itself.
  const size_t bound = (pattern.size() + 1) * (zl::kMaxFormattedSize + 64);
  Check(a.size() <= bound && b.size() <= bound);
  // Without braces a pattern is its own text.
  if (pattern.find_first_of(L"{}") == std::wstring::npos) Check(a == pattern && b == pattern);
  return 0;
}
