// The host's reader of its own specification files: any bytes give the sheets, box, descriptions
// and objects of a specification within their limits, or a refusal with a reason and nothing read.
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
    if (error.empty() || !file.sheets.empty() || !file.descriptions.empty() || !file.objects.empty())
      __builtin_trap();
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
  // Every object is of a description and section read before it, a comment under an earlier base
  // object of its own description: what the host builds from it needs no further check.
  for (size_t i = 0; i < file.objects.size(); ++i) {
    const auto& object = file.objects[i];
    if (object.description < 1 || size_t(object.description) > file.descriptions.size())
      __builtin_trap();
    if (!object.section.empty()) {
      bool found = false;
      for (const auto& section : file.descriptions[size_t(object.description - 1)].sections)
        found = found || section.name == object.section;
      if (!found) __builtin_trap();
    }
    if (object.of && (object.base || object.of < 1 || size_t(object.of) > i ||
                      !file.objects[size_t(object.of - 1)].base ||
                      file.objects[size_t(object.of - 1)].description != object.description))
      __builtin_trap();
    if (object.linked && !object.base) __builtin_trap();
  }
  for (const auto& description : file.descriptions)
    for (const auto& section : description.sections)
      for (const auto* styles : {&section.main, &section.extra})
        for (const auto& style : *styles)
          if (style.type < 0 || style.type > zvapi::zvSColumnCount || style.value < 0 ||
              style.value > zvapi::zvValueTypeString)
            __builtin_trap();
  return 0;
}
