// Stored records written the long way, field by field, for the tests of record readers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Stored bytes written the long way, field by field, little-endian.
struct Bytes {
  std::vector<unsigned char> v;
  Bytes& U8(unsigned x) {
    v.push_back(static_cast<unsigned char>(x));
    return *this;
  }
  Bytes& I32(int32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(uint32_t(x) >> (8 * i)));
    return *this;
  }
  Bytes& F32(float x) {
    uint32_t u;
    std::memcpy(&u, &x, 4);
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(u >> (8 * i)));
    return *this;
  }
  Bytes& F64(double x) {
    uint64_t u;
    std::memcpy(&u, &x, 8);
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<unsigned char>(u >> (8 * i)));
    return *this;
  }
  Bytes& Str(const std::wstring& s) {
    I32(static_cast<int32_t>(s.size()));
    for (wchar_t c : s)
      v.push_back(static_cast<unsigned char>(c)), v.push_back(static_cast<unsigned char>(c >> 8));
    return *this;
  }
  // The hole part of every version after its base part: build types to h.
  Bytes& HoleDims(double dr, double l1, double d2, double d3, double p, bool full, double h) {
    I32(1).I32(1).F64(dr).F64(l1).F64(d2).F64(d3).F64(6).F64(7).F64(118).F64(12).F64(100);
    return F64(p).U8(full).F64(h);
  }
};
