#include "ExportPointsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace zl {

namespace {

constexpr uint64_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

// The runtime pattern of the number, for the values the exact integer path does not cover.
void AppendByPattern(std::string& out, double v, int decimals) {
  const std::string pattern = "{:." + std::to_string(decimals) + "f}";
  fmt::format_to(std::back_inserter(out), fmt::runtime(pattern), v);
}

// Two decimal digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v, at least `width` of them (zeros in front), before p. Inlined, as is
// FormatFixed: with the width known the loops unroll, and a million points pay no calls.
[[gnu::always_inline]] inline char* WriteDigits(char* p, uint64_t v, int width) {
  char* const stop = p - width;
  while (v >= 100) {
    const unsigned pair = unsigned(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * v, 2);
  } else {
    *--p = char('0' + v);
  }
  while (p > stop) *--p = '0';
  return p;
}

// The number written before end; answers its first character, or null for a value the exact
// integer path does not cover. N fixed at compile time turns the divisions into multiplications.
template <int N>
[[gnu::always_inline]] inline char* FormatFixed(char* end, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = bits >> 63;
  const int exponent = int((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  if (exponent == 0x7ff) return nullptr;
  // v = m * 2^e exactly; the digits wanted are those of round(m * 10^N / 2^-e), halves to even.
  const uint64_t m = exponent == 0 ? fraction : fraction | (uint64_t(1) << 52);
  const int e = exponent == 0 ? -1074 : exponent - 1075;
  __extension__ typedef unsigned __int128 u128;
  constexpr uint64_t scale = kPow10[N];
  u128 scaled = 0;
  if (m != 0) {
    if (e >= 0) {
      if (e > 40) return nullptr;
      scaled = (u128(m) << e) * scale;
    } else if (e > -100) {
      // The numerator lies below 2^83: from a shift of 84 on the value rounds to zero.
      const int k = -e;
      const u128 numerator = u128(m) * scale;
      u128 q = numerator >> k;
      const u128 rest = numerator - (q << k);
      const u128 half = u128(1) << (k - 1);
      if (rest > half || (rest == half && (q & 1))) ++q;
      scaled = q;
    }
  }
  if (scaled >> 64) return nullptr;
  const uint64_t units = uint64_t(scaled);
  char* p = end;
  if constexpr (N > 0) {
    p = WriteDigits(p, units % scale, N);
    *--p = '.';
  }
  p = WriteDigits(p, units / scale, 1);
  if (negative) *--p = '-';
  return p;
}

template <int N>
void AppendFixedOf(std::string& out, double v) {
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  if (char* p = FormatFixed<N>(end, v))
    out.append(p, size_t(end - p));
  else
    AppendByPattern(out, v, N);
}

// The longest number of the integer path: sign, 20 digits, point and 9 decimals.
constexpr size_t kIntegerPathNumber = 32;
// The longest number of any finite double with up to 9 decimals (the pattern's path).
constexpr size_t kLongestNumber = 1 + 309 + 1 + 9;

// Writes the number at out and answers the end. out must have room for kLongestNumber characters
// and kIntegerPathNumber more: the integer path's digits are copied as one fixed block.
template <int N>
char* PutNumber(char* out, double v) {
  char buffer[2 * kIntegerPathNumber] = {};
  char* const end = buffer + kIntegerPathNumber;
  if (char* p = FormatFixed<N>(end, v)) {
    std::memcpy(out, p, kIntegerPathNumber);
    return out + (end - p);
  }
  std::string text;
  AppendByPattern(text, v, N);
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The text of the points, block by block: each block is handed to flush (a string_view) when the
// next line might not fit, the rest at the end. Answers false as soon as flush does.
template <int N, class Flush>
bool EmitText(const std::vector<double>& coordinates, Flush&& flush) {
  constexpr size_t kBlock = 64 * 1024;
  constexpr size_t kLine = 3 * (kLongestNumber + 1) + kIntegerPathNumber;
  std::vector<char> block(kBlock);
  char* const first = block.data();
  char* p = first;
  for (size_t i = 0; i + 2 < coordinates.size(); i += 3) {
    if (size_t(p - first) + kLine > kBlock) {
      if (!flush(std::string_view(first, size_t(p - first)))) return false;
      p = first;
    }
    if (i) *p++ = '\n';
    p = PutNumber<N>(p, coordinates[i]);
    *p++ = ' ';
    p = PutNumber<N>(p, coordinates[i + 1]);
    *p++ = ' ';
    p = PutNumber<N>(p, coordinates[i + 2]);
  }
  return p == first || flush(std::string_view(first, size_t(p - first)));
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
  WithDecimals(decimals, [&](auto n) { AppendFixedOf<decltype(n)::value>(out, v); });
}

std::string PointsCoordinatesText(const std::vector<double>& coordinates, int decimals) {
  std::string text;
  WithDecimals(decimals, [&](auto n) {
    return EmitText<decltype(n)::value>(coordinates, [&](std::string_view part) {
      text.append(part);
      return true;
    });
  });
  return text;
}

int DecimalPlacesOfText(const std::wstring& text) { return std::clamp(int(text.size()) - 2, 0, 9); }

bool WideToUtf8(const std::wstring& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const uint32_t c = uint32_t(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return true;
}

namespace {

// Where the bytes finally go: a link is followed to the file it names.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// Writes the file through write(fd) to a new file in the target's folder and renames it over the
// target (ReplaceFileContents).
template <class Write>
WriteFault ReplaceFileBy(const std::string& pathText, Write&& write) {
  if (pathText.empty() || pathText.find('\0') != std::string::npos) return WriteFault::open;
  const std::filesystem::path target = FinalTarget(std::filesystem::path(pathText));
  if (!target.has_filename()) return WriteFault::open;
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return WriteFault::open;
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;

  // A name of our own beside the target: the rename then never crosses file systems.
  const std::filesystem::path folder = target.parent_path();
  const std::string stem = "." + target.filename().string() + ".part";
  int fd = -1;
  std::filesystem::path temporary;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / (stem + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return WriteFault::open;

  WriteFault fault = WriteFault::none;
  if (!write(fd)) fault = WriteFault::write;
  if (fault == WriteFault::none && exists) ::fchmod(fd, existing.st_mode & 07777);
  if (::close(fd) != 0 && fault == WriteFault::none) fault = WriteFault::close;
  if (fault == WriteFault::none && ::rename(temporary.c_str(), target.c_str()) != 0)
    fault = WriteFault::rename;
  if (fault != WriteFault::none) ::unlink(temporary.c_str());
  return fault;
}

}  // namespace

WriteFault ReplaceFileContents(const std::string& path, std::string_view bytes) {
  return ReplaceFileBy(path, [&](int fd) { return WriteAll(fd, bytes); });
}

WriteFault WritePointsFile(const std::string& path, const std::vector<double>& coordinates,
                           int decimals) {
  return ReplaceFileBy(path, [&](int fd) {
    return WithDecimals(decimals, [&](auto n) {
      return EmitText<decltype(n)::value>(
          coordinates, [&](std::string_view part) { return WriteAll(fd, part); });
    });
  });
}

}  // namespace zl
