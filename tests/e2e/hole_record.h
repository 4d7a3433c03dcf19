// A stored hole record of version 5, field by field, for tests that store or edit holes.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Turns a hole's settings into the bytes of a stored record and back, so that a test can store a
// hole of chosen values or inspect one a command has placed. The layout carries no names or
// offsets: Bytes and Parse walk the same sequence, so a field added or moved in one must change in
// the other too. The two are not exact inverses, because Bytes writes fixed values for the
// version, koeff, file, marking and thA whatever those members hold.
struct HoleRecord {
  int holeType = 0, view = 0, drill = 0, zenk = 0, conic = 0, lineStyle = 1;
  double dr = 10, l1 = 30, d2 = 20, d3 = 16, l2 = 5, l3 = 5, a = 120, b = 15, s = 90, p = 2;
  bool full = true, axis = true;
  double h = 20, diam = 10;
  std::wstring pattern = L"No thread";
  // Read back only.
  std::wstring file, marking;
  double koeff = 0.541265877, thA = 0;
  int version = 5;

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
      // Two bytes a character, low byte first, whatever the size of wchar_t; higher bits are
      // dropped.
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

  // A version 5 record as a hole writes it; nullopt when it is cut short.
  static std::optional<HoleRecord> Parse(const std::vector<uint8_t>& v) {
    HoleRecord r;
    size_t at = 0;
    bool ok = true;
    auto raw = [&](void* p, size_t n) {
      // A read past the end leaves its target at 0 and clears ok for good, so later fields may
      // hold nonsense until the check at the end discards the whole record.
      if (at + n > v.size()) {
        ok = false;
        return;
      }
      std::memcpy(p, v.data() + at, n);
      at += n;
    };
    auto u8 = [&] {
      uint8_t b = 0;
      raw(&b, 1);
      return int(b);
    };
    auto i32 = [&] {
      int32_t x = 0;
      raw(&x, 4);
      return int(x);
    };
    auto f64 = [&] {
      double x = 0;
      raw(&x, 8);
      return x;
    };
    auto str = [&] {
      std::wstring s;
      const int n = i32();
      // Testing ok ends the loop at the first missing byte, however large a damaged count is; a
      // negative count gives an empty string.
      for (int i = 0; ok && i < n; ++i) {
        const int lo = u8(), hi = u8();
        s.push_back(wchar_t(lo | hi << 8));
      }
      return s;
    };
    r.version = u8();
    r.axis = u8() == 1;
    u8();  // by normal
    r.lineStyle = i32();
    r.view = i32();
    r.drill = i32();
    r.holeType = i32();
    r.zenk = i32();
    r.conic = i32();
    for (double* x : {&r.dr, &r.l1, &r.d2, &r.d3, &r.l2, &r.l3, &r.a, &r.b, &r.s, &r.p}) *x = f64();
    r.full = u8() == 1;
    r.h = f64();
    r.diam = f64();
    r.koeff = f64();
    r.file = str();
    r.pattern = str();
    r.marking = str();
    r.thA = f64();
    if (!ok) return std::nullopt;
    return r;
  }
};
