// The math service's calculator on any text: a finite value or NaN, never a crash, and the
// variables it keeps are finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Calculator calc;
  // Lines of the input are evaluated in turn, so assignments feed later lines.
  std::wstring line;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      const double v = calc.Evaluate(line);
      if (!std::isnan(v) && !std::isfinite(v)) std::abort();
      line.clear();
    } else {
      line += wchar_t(data[i]);
    }
  }
  for (const auto& [name, value] : calc.Variables())
    if (!std::isfinite(value) || name.empty()) std::abort();
  return 0;
}
