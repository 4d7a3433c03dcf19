// A record of the older generation's holes as bytes: the head (angle, flags), then its f32
// fields in order; a plain record's third field is an unused integer.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

inline std::vector<uint8_t> OldRecord(float ang, uint8_t bits, std::initializer_list<float> fields,
                                      bool plain = false) {
  std::vector<uint8_t> v{0};
  auto f32 = [&](float x) {
    uint8_t b[4];
    std::memcpy(b, &x, 4);
    v.insert(v.end(), b, b + 4);
  };
  f32(ang);
  v.insert(v.end(), {bits, 0});
  int i = 0;
  for (float x : fields) {
    if (plain && i++ == 2)
      v.insert(v.end(), {7, 0, 0, 0});
    else
      f32(x);
  }
  return v;
}
