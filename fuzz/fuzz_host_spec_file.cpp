// The host's reader of its own specification files: any bytes give the sheets and box of a
// specification within their limits, or a refusal with a reason and nothing read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::SpecificationFile file;
  std::string error;
  const bool ok = host::ParseSpecificationFile(
      std::string_view(reinterpret_cast<const char*>(data), size), file, error);
  if (!ok) {
    if (error.empty() || !file.sheets.empty()) __builtin_trap();
    return 0;
  }
  if (!error.empty() || file.sheets.empty() ||
      file.sheets.size() > size_t(host::kDocumentFileMaxSheets))
    __builtin_trap();
  for (double v : file.box)
    if (!std::isfinite(v)) __builtin_trap();
  for (const auto& cells : file.sheets)
    for (const auto& [cell, text] : cells) {
      if (cell < 1) __builtin_trap();
      // What was read is what the host writes again.
      if (host::ParseMarkup(host::ToMarkup(text)) != text) __builtin_trap();
    }
  return 0;
}
