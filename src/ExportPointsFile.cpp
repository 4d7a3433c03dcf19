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

// The decimal digits of v, at least `width` of them (zeros in front), before p.
char* WriteDigits(char* p, uint64_t v, int width) {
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
char* FormatFixed(char* end, double v) {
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

// Writes the numbers straight into the text's storage; only a number of the pattern's path goes
// through an append.
template <int N>
class TextWriter {
 public:
  explicit TextWriter(size_t points) { m_text.resize(points * kLine + kSpare); }
  void Char(char c) {
    Reserve(1);
    m_text[m_used++] = c;
  }
  void Number(double v) {
    Reserve(kNumber);
    char buffer[kNumber];
    char* const end = buffer + kNumber;
    if (char* p = FormatFixed<N>(end, v)) {
      const size_t n = size_t(end - p);
      std::memcpy(m_text.data() + m_used, p, n);
      m_used += n;
      return;
    }
    std::string text;
    AppendByPattern(text, v, N);
    Reserve(text.size());
    std::memcpy(m_text.data() + m_used, text.data(), text.size());
    m_used += text.size();
  }
  std::string Take() {
    m_text.resize(m_used);
    return std::move(m_text);
  }

 private:
  // The longest number of the integer path: sign, 20 digits, point and 9 decimals.
  static constexpr size_t kNumber = 32;
  static constexpr size_t kLine = 3 * (12 + N) + 1;
  static constexpr size_t kSpare = 64;
  void Reserve(size_t n) {
    if (m_used + n > m_text.size()) m_text.resize(std::max(m_text.size() * 2, m_used + n));
  }
  std::string m_text;
  size_t m_used = 0;
};

template <int N>
std::string TextOf(const std::vector<double>& coordinates) {
  TextWriter<N> writer(coordinates.size() / 3);
  for (size_t i = 0; i + 2 < coordinates.size(); i += 3) {
    if (i) writer.Char('\n');
    writer.Number(coordinates[i]);
    writer.Char(' ');
    writer.Number(coordinates[i + 1]);
    writer.Char(' ');
    writer.Number(coordinates[i + 2]);
  }
  return writer.Take();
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
  return WithDecimals(decimals, [&](auto n) { return TextOf<decltype(n)::value>(coordinates); });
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

}  // namespace

WriteFault ReplaceFileContents(const std::string& pathText, std::string_view bytes) {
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
  if (!WriteAll(fd, bytes)) fault = WriteFault::write;
  if (fault == WriteFault::none && exists) ::fchmod(fd, existing.st_mode & 07777);
  if (::close(fd) != 0 && fault == WriteFault::none) fault = WriteFault::close;
  if (fault == WriteFault::none && ::rename(temporary.c_str(), target.c_str()) != 0)
    fault = WriteFault::rename;
  if (fault != WriteFault::none) ::unlink(temporary.c_str());
  return fault;
}

}  // namespace zl
