// Host texts from fuzz input fields: a text's items are fields whose first character is the
// item's kind, an item led by 0xFFFE starting a new line.
#pragma once

#include <string>
#include <vector>

#include "fuzz_fields.h"
#include "host/texts.h"

namespace fuzzinput {

// The items of fields from index first on.
inline host::TextValue Items(const std::vector<std::wstring>& fields, size_t first) {
  host::TextValue value(1);
  for (size_t f = first; f < fields.size(); ++f) {
    std::wstring item = fields[f];
    if (!item.empty() && item[0] == 0xFFFE) {
      value.emplace_back();
      item.erase(0, 1);
    }
    if (item.empty()) continue;
    host::ItemValue v;
    const int kind = item[0] & 31;
    v.kind = static_cast<zvapi::zvTextItemEnum>(kind <= 25 ? kind : 0);
    v.text = item.substr(1);
    value.back().items.push_back(v);
  }
  return value;
}

}  // namespace fuzzinput
