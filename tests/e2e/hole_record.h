// A stored hole record of version 5, field by field, for tests that store or edit holes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HoleRecord {
  int holeType = 0, view = 0, drill = 0, zenk = 0, conic = 0, lineStyle = 1;
  double dr = 10, l1 = 30, d2 = 20, d3 = 16, l2 = 5, l3 = 5, a = 120, b = 15, s = 90, p = 2;
  bool full = true, axis = true;
  double h = 20, diam = 10;
  std::wstring pattern = L"No thread";

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> v;
    auto raw = [&](const void* p, size_t n) {
      const auto* b = static_cast<const uint8_t*>(p);
      v.insert(v.end(), b, b + n);
    };
    auto i32 = [&](int32_t x) { raw(&x, 4); };
    auto f64 = [&](double x) { raw(&x, 8); };
    auto str = [&](const std::wstring& s) {
      i32(int32_t(s.size()));
      for (wchar_t c : s) v.push_back(uint8_t(c)), v.push_back(uint8_t(c >> 8));
    };
    v.insert(v.end(), {5, uint8_t(axis), 1});
    for (int x : {lineStyle, view, drill, holeType, zenk, conic}) i32(x);
    for (double x : {dr, l1, d2, d3, l2, l3, a, b, s, p}) f64(x);
    v.push_back(full);
    for (double x : {h, diam, 0.541265877}) f64(x);
    str(L".xml");
    str(pattern);
    str(L"");
    f64(0);
    return v;
  }
};
