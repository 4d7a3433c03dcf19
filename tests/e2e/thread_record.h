// A stored external-thread record of version 5, field by field, for tests that store or edit
// threads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ThreadRecord {
  int lineStyle = 1;
  bool axis = true, rod = true;
  double dr = 10, p = 1.5, diam = 10, koeff = 0.541265877;
  std::wstring file, pattern = L"Non-standard thread", marking;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> v{5, uint8_t(axis), 1};
    auto raw = [&](const void* data, size_t n) {
      const auto* b = static_cast<const uint8_t*>(data);
      v.insert(v.end(), b, b + n);
    };
    auto str = [&](const std::wstring& s) {
      const int32_t n = int32_t(s.size());
      raw(&n, 4);
      for (wchar_t c : s) v.push_back(uint8_t(c)), v.push_back(uint8_t(c >> 8));
    };
    for (int32_t x : {lineStyle, 1, 0, 5}) raw(&x, 4);
    v.push_back(rod);
    for (double x : {dr, p, diam, koeff}) raw(&x, 8);
    str(file + L".xml");
    str(pattern);
    str(marking);
    const double thA = 0;
    raw(&thA, 8);
    return v;
  }
};

// A field of a stored thread record at an offset, for the fixed fields up to the coefficient.
template <class T>
T RecordField(const std::vector<uint8_t>& record, size_t offset) {
  T value{};
  if (record.size() >= offset + sizeof(T)) std::memcpy(&value, record.data() + offset, sizeof(T));
  return value;
}
