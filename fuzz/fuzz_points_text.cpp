// The point-export text from any finite doubles and any number of decimals 0 to 9: each line is
// three numbers "[-]digits[.N digits]" separated by single spaces, line feeds only between lines,
// each number within half a unit of the last place of its value, and each the C library's fixed
// formatting of its value (the exact value rounded, halves to even).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ExportPointsFile.h"
#include "fuzz_check.h"

namespace {

using fuzz::Check;

// Checks the form of one number and answers its value (exact for what the text can hold).
long double NumberOf(const std::string& text, int decimals) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  Check(i > digits);
  if (decimals > 0) {
    Check(i < text.size() && text[i] == '.');
    ++i;
    const size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    Check(i - first == size_t(decimals));
  }
  Check(i == text.size());
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int decimals = data[0] % 10;
  std::vector<double> values;
  for (size_t at = 1; at + sizeof(double) <= size; at += sizeof(double)) {
    double v;
    std::memcpy(&v, data + at, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  const std::string text = zl::PointsCoordinatesText(values, decimals);
  const size_t points = values.size() / 3;
  if (points == 0) {
    Check(text.empty());
    return 0;
  }
  Check(text.front() != '\n' && text.back() != '\n');
  size_t line = 0, start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string row = text.substr(start, end - start);
    size_t from = 0;
    for (int k = 0; k < 3; ++k) {
      const size_t space = k < 2 ? row.find(' ', from) : row.size();
      Check(space != std::string::npos);
      const std::string number = row.substr(from, space - from);
      const double v = values[line * 3 + size_t(k)];
      const long double written = NumberOf(number, decimals);
      // Half a unit of the last place, with room for the reading of long numbers.
      const long double unit = std::pow(10.0L, -decimals);
      const long double slack = std::fabs((long double)v) * 1e-15L;
      Check(std::fabs(written - (long double)v) <= unit / 2 + slack);
      Check((number[0] == '-') == std::signbit(v));
      char exact[400];
      std::snprintf(exact, sizeof exact, "%.*f", decimals, v);
      Check(number == exact);
      from = space + 1;
    }
    ++line;
    if (end == text.size()) break;
    start = end + 1;
  }
  Check(line == points);
  return 0;
}
