// The host's serialized form of a formatted text from arbitrary characters: a malformed form is
// refused, a form that loads writes back to a form that loads the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "host/texts.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  // Bytes as characters, a few of them widened so that escapes of every width are tried.
  std::wstring form;
  for (size_t i = 0; i < size; ++i)
    form += data[i] == 0xFE && i + 2 < size
                ? static_cast<wchar_t>(0x10000 + (data[i + 1] << 8 | data[i + 2]))
                : static_cast<wchar_t>(data[i]);
  const std::optional<host::TextValue> text = host::Deserialize(form);
  if (!text) return 0;
  const std::wstring again = host::Serialize(*text);
  const std::optional<host::TextValue> back = host::Deserialize(again);
  Check(back && *back == *text);
  Check(host::Serialize(*back) == again);
  // And the markup of it, which writes kinds as plain numerals, parses back to the same texts.
  for (const host::LineValue& line : *text)
    for (const host::ItemValue& item : line.items)
      if (item.kind < 0) return 0;
  const std::optional<host::TextValue> marked = host::ParseMarkup(host::ToMarkup(*text));
  Check(marked.has_value());
  Check(host::PlainText(*marked) == host::PlainText(*text));
  return 0;
}
