#include "ExportPointsFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace zl {

namespace {

// The powers of ten up to the largest number of decimals.
constexpr std::array<uint64_t, 10> kPow10 = [] {
  std::array<uint64_t, 10> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The longest number of any finite double with up to 9 decimals.
constexpr size_t kLongestNumber = 1 + 309 + 1 + 9;

// Two decimal digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Exactly N digits of v (below 10^N), zeros in front, at out.
template <int N>
inline void PutDecimals(char* out, uint32_t v) {
  char* end = out + N;
  for (int i = 0; i < N / 2; ++i) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if constexpr (N % 2 != 0) end[-1] = char('0' + v);
}

// Writes v at out with N decimals, as std::to_chars writes it in fixed notation with that
// precision (the exact value rounded, halves to even), and answers the end; out must have room
// for kLongestNumber characters. Most coordinates take the quicker way through their integer of
// units: |v| * 10^N, below 2^40, lies within half its last place (at most 2^-14) of the exact
// product, so when it lies farther than 2^-12 from a half the exact product rounds to the same
// integer. Near a half, and for large values, the conversion of the double itself decides.
template <int N>
inline char* PutNumber(char* out, double v) {
  const double scaled = std::fabs(v) * double(kPow10[N]);
  if (scaled < 0x1p40) [[likely]] {
    // Adding and taking away 2^52 rounds it to an integer, halves to even; the offset is exact.
    const double rounded = (scaled + 0x1p52) - 0x1p52;
    const double offset = scaled - rounded;
    if (offset < 0.5 - 0x1p-12 && offset > -0.5 + 0x1p-12) [[likely]] {
      const uint64_t units = uint64_t(rounded);
      // The sign without a branch: the signs of coordinates follow no pattern.
      *out = '-';
      out += std::signbit(v);
      out = std::to_chars(out, out + 20, units / kPow10[N]).ptr;
      if constexpr (N > 0) {
        *out = '.';
        PutDecimals<N>(out + 1, uint32_t(units % kPow10[N]));
        out += 1 + N;
      }
      return out;
    }
  }
  return std::to_chars(out, out + kLongestNumber, v, std::chars_format::fixed, N).ptr;
}

// The longest line: three numbers, two spaces and the line feed before it.
constexpr size_t kLongestLine = 3 * (kLongestNumber + 1);

// Makes the text in one buffer and hands it to done (a string_view), answering what done does.
// The buffer is first sized for numbers below 10^5 (those of most models) and grows when they are
// longer; it is left uninitialised, since clearing it first would cost about as much as writing
// the numbers.
template <int N, class Done>
auto WithText(const std::vector<double>& coordinates, Done&& done) {
  const size_t values = coordinates.size() / 3 * 3;
  const double* const c = coordinates.data();
  size_t capacity = values * (N + 8) + kLongestLine;
  std::unique_ptr<char[]> text = std::make_unique_for_overwrite<char[]>(capacity);
  size_t used = 0;
  for (size_t i = 0; i < values; i += 3) {
    if (capacity - used < kLongestLine) {
      capacity *= 2;
      std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), text.get(), used);
      text = std::move(larger);
    }
    char* p = text.get() + used;
    if (i) *p++ = '\n';
    p = PutNumber<N>(p, c[i]);
    *p++ = ' ';
    p = PutNumber<N>(p, c[i + 1]);
    *p++ = ' ';
    p = PutNumber<N>(p, c[i + 2]);
    used = size_t(p - text.get());
  }
  return done(std::string_view(text.get(), used));
}

template <class F>
auto WithDecimals(int decimals, F&& f) {
  switch (std::clamp(decimals, 0, 9)) {
    case 0: return f(std::integral_constant<int, 0>{});
    case 1: return f(std::integral_constant<int, 1>{});
    case 2: return f(std::integral_constant<int, 2>{});
    case 3: return f(std::integral_constant<int, 3>{});
    case 4: return f(std::integral_constant<int, 4>{});
    case 5: return f(std::integral_constant<int, 5>{});
    case 6: return f(std::integral_constant<int, 6>{});
    case 7: return f(std::integral_constant<int, 7>{});
    case 8: return f(std::integral_constant<int, 8>{});
    default: return f(std::integral_constant<int, 9>{});
  }
}

}  // namespace

void AppendFixed(std::string& out, double v, int decimals) {
  char buffer[kLongestNumber];
  const char* end =
      WithDecimals(decimals, [&](auto n) { return PutNumber<decltype(n)::value>(buffer, v); });
  out.append(buffer, size_t(end - buffer));
}

std::string PointsCoordinatesText(const std::vector<double>& coordinates, int decimals) {
  return WithDecimals(decimals, [&](auto n) {
    return WithText<decltype(n)::value>(coordinates,
                                        [](std::string_view text) { return std::string(text); });
  });
}

int DecimalPlacesOfText(const std::wstring& text) { return std::clamp(int(text.size()) - 2, 0, 9); }

WriteFault WritePointsFile(const std::filesystem::path& path,
                           const std::vector<double>& coordinates, int decimals) {
  return WithDecimals(decimals, [&](auto n) {
    return WithText<decltype(n)::value>(
        coordinates, [&](std::string_view text) { return ReplaceFileContents(path, text); });
  });
}

}  // namespace zl
