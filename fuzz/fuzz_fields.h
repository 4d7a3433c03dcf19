// Fuzz input read as 16-bit characters in fields split by the character 0xFFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinput {

inline std::vector<std::wstring> Fields(const uint8_t* data, size_t size) {
  std::vector<std::wstring> fields(1);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const wchar_t c = wchar_t(data[i] | (data[i + 1] << 8));
    if (c == 0xFFFF)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

}  // namespace fuzzinput
