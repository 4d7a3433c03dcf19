// The markup in which the driver and zvhost write texts: any input either is refused or gives a
// text whose markup parses back to the same items. Input: 16-bit characters, little-endian.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring markup;
  for (size_t i = 0; i + 1 < size; i += 2) markup += wchar_t(data[i] | (data[i + 1] << 8));
  const std::optional<host::TextValue> text = host::ParseMarkup(markup);
  if (!text) return 0;
  const std::wstring written = host::ToMarkup(*text);
  const std::optional<host::TextValue> again = host::ParseMarkup(written);
  if (!again || *again != *text) std::abort();
  return 0;
}
