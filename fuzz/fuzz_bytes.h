// Fuzz input read byte by byte; past its end every byte reads 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzinput {

struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  int Next() { return at < size ? data[at++] : 0; }
  bool More() const { return at < size; }
};

}  // namespace fuzzinput
