#include "Macro.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr uint32_t kGrowthSlack = 256;

constexpr bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A wide character that is no Unicode code point has no UTF-16 form; it is kept recognisable as
// damaged rather than folded into some other character.
constexpr char16_t kReplacementUnit = 0xFFFD;

void PutUnit(byte* at, char16_t u) {
  at[0] = static_cast<byte>(u & 0xFF);
  at[1] = static_cast<byte>(u >> 8);
}

uint32_t GetUnit(const byte* at) { return at[0] | static_cast<uint32_t>(at[1]) << 8; }

}  // namespace

CBuf::CBuf() : m_maxSize(kDefaultBufSize), m_buf(m_own) {}

CBuf::~CBuf() { Free(); }

void CBuf::Free() {
  if (m_buf != m_own) delete[] m_buf;
}

void CBuf::Clear() {
  Free();
  m_buf = nullptr;
  m_next = m_size = m_maxSize = 0;
}

std::unique_ptr<byte[]> CBuf::ReInit(uint32_t n) {
  if (!m_buf) {
    if (n == 0) return nullptr;
    m_buf = n <= kDefaultBufSize ? m_own : new byte[n];
    m_maxSize = n;
    return nullptr;
  }
  if (m_maxSize >= n) return nullptr;
  // The 32-bit size cannot describe more; beyond that the buffer is out of memory.
  if (n > std::numeric_limits<uint32_t>::max() - kGrowthSlack) throw std::bad_alloc();
  const uint32_t capacity = n + kGrowthSlack;
  byte* grown = new byte[capacity];
  if (m_size) std::memcpy(grown, m_buf, m_size);
  // The buffer's own bytes stay where they are for a caller still copying from them.
  std::unique_ptr<byte[]> old(m_buf == m_own ? nullptr : m_buf);
  m_buf = grown;
  m_maxSize = capacity;
  return old;
}

uint32_t CBuf::SetSize(uint32_t n) {
  ReInit(n);
  m_size = n;
  return n;
}

byte* CBuf::Append(uint32_t n, std::unique_ptr<byte[]>& oldStorage) {
  if (n > std::numeric_limits<uint32_t>::max() - m_size) throw std::bad_alloc();
  oldStorage = ReInit(m_size + n);
  byte* at = m_buf ? m_buf + m_size : nullptr;
  m_size += n;
  return at;
}

void CBuf::AddGrowing(const void* p, uint32_t n) {
  if (n == 0) return;
  std::unique_ptr<byte[]> old;
  byte* at = Append(n, old);
  if (p)
    std::memmove(at, p, n);
  else
    std::memset(at, 0, n);
}

bool CBuf::AddSingleUnits(const wchar_t* s) {
  byte* const buf = m_buf;
  const uint32_t size = m_size;
  if (!buf || m_maxSize - size < 4) return false;
  byte* const units = buf + size + 4;
  const size_t room = (m_maxSize - size - 4) / 2;
  size_t length = 0;
  for (; s[length]; ++length) {
    if (length == room) return false;
    auto cp = static_cast<uint32_t>(s[length]);
    if (cp > 0xFFFF) {
      if (cp <= 0x10FFFF) return false;  // a pair: the count is not the length
      cp = kReplacementUnit;
    }
    PutUnit(units + 2 * length, static_cast<char16_t>(cp));
  }
  PutUInt32(buf + size, static_cast<uint32_t>(length));
  m_size = size + 4 + static_cast<uint32_t>(2 * length);
  return true;
}

void CBuf::AddStr(const wchar_t* s) {
  if (s && AddSingleUnits(s)) return;
  uint32_t units = 0;
  if (s) {
    for (const wchar_t* c = s; *c; ++c) {
      const auto cp = static_cast<uint32_t>(*c);
      units += (cp > 0xFFFF && cp <= 0x10FFFF) ? 2 : 1;
    }
  }
  byte count[4];
  PutUInt32(count, units);
  Add(count, 4);
  if (units == 0) return;

  if (units > std::numeric_limits<uint32_t>::max() / 2) throw std::bad_alloc();
  std::unique_ptr<byte[]> old;
  byte* at = Append(2 * units, old);
  for (const wchar_t* c = s; *c; ++c) {
    const auto cp = static_cast<uint32_t>(*c);
    if (cp <= 0xFFFF) {
      PutUnit(at, static_cast<char16_t>(cp));
      at += 2;
    } else if (cp <= 0x10FFFF) {
      const uint32_t v = cp - 0x10000;
      PutUnit(at, static_cast<char16_t>(0xD800 + (v >> 10)));
      PutUnit(at + 2, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
      at += 4;
    } else {
      PutUnit(at, kReplacementUnit);
      at += 2;
    }
  }
}

std::wstring CBuf::NextString() {
  std::wstring result;
  if (!m_buf || Unread() < 4) return result;
  const uint32_t count = GetUInt32(m_buf + m_next);
  // A text whose units are not all there is left unread, count included.
  if (count > (Unread() - 4) / 2) return result;
  m_next += 4;

  const byte* at = m_buf + m_next;
  m_next += 2 * count;
  // A short text is made in one pass over its units unless one of them may start a pair.
  constexpr uint32_t kShortText = 64;
  if (count <= kShortText) {
    wchar_t chars[kShortText];
    bool pairs = false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t u = GetUnit(at + 2 * i);
      pairs |= IsHighSurrogate(u);
      chars[i] = static_cast<wchar_t>(u);
    }
    if (!pairs) return std::wstring(chars, count);
  }
  // Pairs only shorten the text: fill at most count characters, then cut to what was made.
  result.resize(count);
  size_t length = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t u = GetUnit(at + 2 * i);
    if (IsHighSurrogate(u) && i + 1 < count) {
      const uint32_t low = GetUnit(at + 2 * i + 2);
      if (IsLowSurrogate(low)) {
        result[length++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    result[length++] = static_cast<wchar_t>(u);
  }
  result.resize(length);
  return result;
}
