// The reader of numerals in specification columns over any text: it answers a finite number
// only for a plain decimal numeral, whose shortest text reads back as the same number, and the
// text a result is written as is itself a numeral. Input: 16-bit characters.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "SpcColumnsHandling/SpcColumnsData.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2) text += wchar_t(data[i] | (data[i + 1] << 8));
  const std::optional<double> value = ReadPlainNumeral(text);
  if (!value) return 0;
  Check(std::isfinite(*value));
  Check(!HasOperatorChar(text) || text.find_first_of(L"*/=") == std::wstring::npos);
  const std::optional<double> back = ReadPlainNumeral(ShortestNumeral(*value));
  Check(back && *back == *value);
  for (bool integerColumn : {false, true}) {
    const std::optional<std::wstring> written = FormatColumnResult(*value, integerColumn);
    if (!written) {
      Check(integerColumn);
      continue;
    }
    Check(ReadPlainNumeral(*written).has_value());
  }
  return 0;
}
