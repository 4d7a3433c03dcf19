// The one check of the fuzz targets: a broken property names the line of its check and stops the
// run where libFuzzer sees it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed: line %d\n", line);
  std::abort();
}

}  // namespace fuzz
