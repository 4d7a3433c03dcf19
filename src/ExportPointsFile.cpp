#include "ExportPointsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

#include <fmt/format.h>

namespace zl {

namespace {

// The powers of ten a 64-bit integer holds, 10^0 to 10^19.
constexpr std::array<uint64_t, 20> kPow10 = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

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

// The number of decimal digits of v (1 for 0), without a loop.
inline int DigitCount(uint64_t v) {
  // v | 1 has as many digits as v; its bit count gives the digits less one, or one more.
  v |= 1;
  const int guess = (int(std::bit_width(v)) * 1233) >> 12;
  return guess + 1 - int(v < kPow10[guess]);
}

// The digits of v ending at end, right to left; the caller has placed end after exactly as many
// digits as v has. The digits go straight to their place: a copy through a scratch buffer read
// back just after its narrow stores would stall on every number.
[[gnu::always_inline]] inline void PutDigits(char* end, uint64_t v) {
  while (v >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (v >= 10)
    std::memcpy(end - 2, kDigitPairs + 2 * v, 2);
  else
    end[-1] = char('0' + v);
}

// Exactly N digits of v (below 10^N), zeros in front, at out. v / 10^N is held as a binary
// fraction of 57 bits, rounded up: each multiplication by 100 then brings the next two digits
// above the point. The rounding error, below 10^N / 2^57, stays below the gap of 10^-N to the next
// digit boundary while 10^(2N) < 2^57, so up to 8 digits; the ninth comes first.
template <int N>
[[gnu::always_inline]] inline void PutFixedDigits(char* out, uint32_t v) {
  if constexpr (N == 9) {
    *out = char('0' + v / 100000000);
    PutFixedDigits<8>(out + 1, v % 100000000);
  } else {
    constexpr int kBits = 57;
    constexpr uint64_t kMask = (uint64_t(1) << kBits) - 1;
    uint64_t f = v * ((uint64_t(1) << kBits) / kPow10[N] + 1);
    if constexpr (N % 2 != 0) {
      f *= 10;
      *out++ = char('0' + (f >> kBits));
      f &= kMask;
    }
    for (int i = 0; i < N / 2; ++i) {
      f *= 100;
      std::memcpy(out, kDigitPairs + 2 * (f >> kBits), 2);
      out += 2;
      f &= kMask;
    }
  }
}

// round(|v| * 10^N) with halves to even, from the exact value of v; false when it does not fit
// in 64 bits (or v is no finite number). v = m * 2^e exactly, so the result is the rounded
// quotient m * 10^N / 2^-e.
template <int N>
[[gnu::always_inline]] inline bool ExactUnits(uint64_t bits, uint64_t& units) {
  const int exponent = int((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  if (exponent == 0x7ff) return false;
  const uint64_t m = exponent == 0 ? fraction : fraction | (uint64_t(1) << 52);
  const int e = exponent == 0 ? -1074 : exponent - 1075;
  __extension__ typedef unsigned __int128 u128;
  constexpr uint64_t scale = kPow10[N];
  u128 scaled = 0;
  if (m != 0) {
    if (e >= 0) {
      if (e > 40) return false;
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
  if (scaled >> 64) return false;
  units = uint64_t(scaled);
  return true;
}

// The same in floating point where that is sure to give the same integer: s = |v| * 10^N is
// within half its last place (at most 2^-14 below 2^40) of the exact product, so when s lies
// farther than 2^-12 from a half, the exact product rounds to the same integer as s. Near a half
// (a tie, or a product that might lie on either side of one) the exact path decides.
template <int N>
[[gnu::always_inline]] inline bool QuickUnits(double magnitude, uint64_t& units) {
  const double s = magnitude * double(kPow10[N]);
  if (!(s < 0x1p40)) return false;
  // Adding and taking away 2^52 rounds s (below 2^52) to an integer, halves to even.
  const double r = (s + 0x1p52) - 0x1p52;
  const double off = s - r;  // exact
  if (!(off < 0.5 - 0x1p-12 && off > -0.5 + 0x1p-12)) return false;
  units = uint64_t(int64_t(r));
  return true;
}

// Writes the number of the given sign and rounded scaled value at out and answers the end.
template <int N>
[[gnu::always_inline]] inline char* PutUnits(char* out, bool negative, uint64_t units) {
  // The sign without a branch: the signs of coordinates follow no pattern.
  *out = '-';
  out += negative;
  constexpr uint64_t scale = kPow10[N];
  const uint64_t whole = units / scale;
  out += DigitCount(whole);
  PutDigits(out, whole);
  if constexpr (N > 0) {
    *out = '.';
    PutFixedDigits<N>(out + 1, uint32_t(units % scale));
    out += 1 + N;
  }
  return out;
}

// The longest number of any finite double with up to 9 decimals.
constexpr size_t kLongestNumber = 1 + 309 + 1 + 9;

// The numbers the floating-point path leaves: near halves through the exact integer path, and
// values too large for 64 bits through the pattern. Kept out of the loop: few coordinates come
// here.
template <int N>
[[gnu::noinline]] char* PutExactly(char* out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  uint64_t units;
  if (ExactUnits<N>(bits, units)) return PutUnits<N>(out, bits >> 63, units);
  std::string text;
  AppendByPattern(text, v, N);
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Writes v at out with N decimals and answers the end. out must have room for kLongestNumber
// characters.
template <int N>
[[gnu::always_inline]] inline char* PutNumber(char* out, double v) {
  if (uint64_t units; QuickUnits<N>(std::fabs(v), units)) [[likely]]
    return PutUnits<N>(out, std::signbit(v), units);
  return PutExactly<N>(out, v);
}

template <int N>
void AppendFixedOf(std::string& out, double v) {
  char buffer[kLongestNumber];
  out.append(buffer, size_t(PutNumber<N>(buffer, v) - buffer));
}

// The longest line: three numbers, two spaces and the line feed before it.
constexpr size_t kLongestLine = 3 * (kLongestNumber + 1);

// The text is made in pieces of this many points (about 280 KB at 6 decimals): large enough that
// handing one over costs little beside making it.
constexpr size_t kPiecePoints = 8192;

size_t PieceCount(const std::vector<double>& coordinates) {
  return (coordinates.size() / 3 + kPiecePoints - 1) / kPiecePoints;
}

// The text of piece k into buffer, which grows when the numbers are long; answers its bytes. The
// lines of a piece after the first start with the line feed that ends the line before.
template <int N>
size_t MakePiece(const std::vector<double>& coordinates, size_t k, std::vector<char>& buffer) {
  const size_t first = k * kPiecePoints * 3;
  const size_t end = std::min(coordinates.size() / 3 * 3, first + kPiecePoints * 3);
  const double* const c = coordinates.data();
  size_t used = 0;
  for (size_t i = first; i < end; i += 3) {
    if (buffer.size() - used < kLongestLine)
      buffer.resize(std::max(2 * buffer.size(), used + kLongestLine));
    char* p = buffer.data() + used;
    if (i) *p++ = '\n';
    p = PutNumber<N>(p, c[i]);
    *p++ = ' ';
    p = PutNumber<N>(p, c[i + 1]);
    *p++ = ' ';
    p = PutNumber<N>(p, c[i + 2]);
    used = size_t(p - buffer.data());
  }
  return used;
}

// Room for a piece of lines of up to 40 characters; longer ones make it grow.
constexpr size_t kPieceBytes = kPiecePoints * 40;

// The text on the calling thread alone: each piece is handed to flush (a string_view) once made.
// Answers false as soon as flush does.
template <int N, class Flush>
bool EmitText(const std::vector<double>& coordinates, Flush&& flush) {
  std::vector<char> buffer(kPieceBytes);
  const size_t pieces = PieceCount(coordinates);
  for (size_t k = 0; k < pieces; ++k) {
    const size_t size = MakePiece<N>(coordinates, k, buffer);
    if (!flush(std::string_view(buffer.data(), size))) return false;
  }
  return true;
}

// The text made into rotating slots by worker threads, and by the calling thread while the next
// piece is not made yet; the calling thread hands the made pieces to flush, in order. Once flush
// fails, the workers stop at their next piece and the call answers false; whatever a worker
// throws is thrown here once all have ended. Answers nullopt, having flushed nothing, when no
// thread can be started. The hand-over goes through atomics alone: a lock shared by all would
// stall every thread whenever its holder is preempted.
template <int N, class Flush>
std::optional<bool> EmitTextAside(const std::vector<double>& coordinates, Flush&& flush) {
  const size_t pieces = PieceCount(coordinates);
  // A few workers make the text about as fast as the calling thread writes it; more would only
  // take processors from the rest of the host.
  const size_t workers =
      std::min({size_t(3), size_t(std::max(2u, std::thread::hardware_concurrency()) - 1), pieces});
  constexpr size_t kSlots = 8;
  struct Slot {
    std::vector<char> buffer;
    size_t size = 0;
    std::atomic<size_t> made{0};  // 1 + the piece it holds once made
  };
  // Set in a slot's `made` to wake the calling thread when the work stops.
  constexpr size_t kStopped = ~size_t(0);
  struct Shared {
    std::array<Slot, kSlots> slots;
    std::atomic<size_t> claimed{0};  // pieces taken to be made
    std::atomic<size_t> flushed{0};  // pieces flushed, in order; all when the work stops
    std::atomic<bool> stop{false};   // no more pieces are wanted
    std::mutex failureMutex;
    std::exception_ptr failure;
  } shared;

  // Piece k into its slot, which the piece k - kSlots before it has left.
  auto makeInSlot = [&](size_t k) {
    Slot& slot = shared.slots[k % kSlots];
    if (slot.buffer.empty()) slot.buffer.resize(kPieceBytes);
    slot.size = MakePiece<N>(coordinates, k, slot.buffer);
    slot.made.store(k + 1, std::memory_order_release);
    slot.made.notify_one();
  };
  auto work = [&] {
    try {
      for (;;) {
        const size_t k = shared.claimed.fetch_add(1);
        if (k >= pieces) return;
        // Piece k takes the slot once piece k - kSlots in it is written.
        for (size_t f = shared.flushed.load(std::memory_order_acquire); k >= f + kSlots;
             f = shared.flushed.load(std::memory_order_acquire))
          shared.flushed.wait(f);
        if (shared.stop.load()) return;
        makeInSlot(k);
      }
    } catch (...) {
      {
        std::lock_guard lock(shared.failureMutex);
        if (!shared.failure) shared.failure = std::current_exception();
      }
      shared.stop.store(true);
      for (Slot& slot : shared.slots) {
        slot.made.store(kStopped);
        slot.made.notify_all();
      }
    }
  };
  // The workers are stopped and waited for however this ends.
  struct Workers {
    Shared& shared;
    size_t pieces;
    std::vector<std::thread> threads;
    ~Workers() {
      // A worker waiting for a slot wakes, sees the stop and ends.
      shared.stop.store(true);
      shared.flushed.store(pieces);
      shared.flushed.notify_all();
      for (std::thread& t : threads) t.join();
    }
  };
  bool flushed = true;
  {
    Workers running{shared, pieces, {}};
    running.threads.reserve(workers);
    for (size_t i = 0; i < workers; ++i) {
      try {
        running.threads.emplace_back(work);
      } catch (const std::system_error&) {
        // The ones started and the calling thread make all the pieces.
        break;
      }
    }
    if (running.threads.empty() && pieces > 0) return std::nullopt;
    for (size_t k = 0; k < pieces && flushed; ++k) {
      Slot& slot = shared.slots[k % kSlots];
      size_t made;
      while ((made = slot.made.load(std::memory_order_acquire)) != k + 1 && !shared.stop.load()) {
        // Rather than wait, the calling thread makes the next piece no worker has taken while
        // its slot is free: on a busy machine the workers may get little time.
        size_t next = shared.claimed.load();
        if (next >= pieces || next >= k + kSlots)
          slot.made.wait(made);
        else if (shared.claimed.compare_exchange_strong(next, next + 1))
          makeInSlot(next);
      }
      if (made != k + 1) break;
      flushed = flush(std::string_view(slot.buffer.data(), slot.size));
      shared.flushed.store(k + 1, std::memory_order_release);
      shared.flushed.notify_all();
    }
  }
  if (shared.failure) std::rethrow_exception(shared.failure);
  return flushed;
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

WriteFault WritePointsFile(const std::string& path, const std::vector<double>& coordinates,
                           int decimals, TextMaking making) {
  return ReplaceFileWith(path, [&](int fd) {
    return WithDecimals(decimals, [&](auto n) {
      constexpr int N = decltype(n)::value;
      auto flush = [&](std::string_view part) { return WriteAll(fd, part); };
      if (making == TextMaking::aside)
        if (const std::optional<bool> written = EmitTextAside<N>(coordinates, flush))
          return *written;
      return EmitText<N>(coordinates, flush);
    });
  });
}

}  // namespace zl
