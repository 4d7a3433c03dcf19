// The parameter byte buffer: the stored form of every parameter record of the library.
//
// A record is a plain sequence of values without header, tags or padding; its meaning is the order
// in which its owner writes and reads the fields. Multi-byte values are little-endian; a text is a
// 32-bit count of UTF-16 code units followed by the units.
//
// A read that finds too few unread bytes leaves its target unchanged and consumes nothing, so a
// reader of an older, shorter record keeps the defaults it set beforehand.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// clang-format 14 breaks the requires clauses of this file.
// clang-format off

using byte = unsigned char;

// A 32-bit value in its stored form, four bytes little-endian, at a place the caller has checked.
inline void PutUInt32(byte* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<byte>(v >> (8 * i));
}
inline uint32_t GetUInt32(const byte* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

class CBuf {
 public:
  static constexpr size_t kDefaultBufSize = 256;

  CBuf();
  virtual ~CBuf();
  CBuf(const CBuf&) = delete;
  CBuf& operator=(const CBuf&) = delete;

  void Clear();
  uint32_t GetSize() const { return m_size; }
  uint32_t GetMaxSize() const { return m_maxSize; }
  byte* GetValue() const { return m_buf; }
  // Room for n bytes, keeping those in use; the size becomes n, the cursor stays.
  uint32_t SetSize(uint32_t n);
  void First() { m_next = 0; }
  // Bytes after the cursor: what a reader can check a stored count against before it believes it.
  uint32_t GetUnread() const { return Unread(); }
  // Bytes after the read cursor.
  uint32_t Unread() const { return m_next < m_size ? m_size - m_next : 0; }

  void Add(const void* p, uint32_t n) {
    // The members are read once: a byte written through the storage might alias any of them.
    byte* const buf = m_buf;
    const uint32_t size = m_size;
    if (p && buf && n <= m_maxSize - size) {
      std::memmove(buf + size, p, n);
      m_size = size + n;
      return;
    }
    AddGrowing(p, n);
  }
  void AddByte(byte b) { Add(&b, 1); }
  void AddT(bool b) { AddByte(b ? 1 : 0); }
  template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
  void AddT(const T& v);
  void AddStr(const wchar_t* s);
  void AddString(const std::wstring& s) { AddStr(s.c_str()); }

  // Copies the next n bytes; returns the new cursor, or 0 (nothing consumed) when they are not
  // all there.
  uint32_t Next(void* p, uint32_t n) {
    const byte* const buf = m_buf;
    const uint32_t next = m_next;
    if (!p || !buf || n > (next < m_size ? m_size - next : 0)) return 0;
    if (n) std::memcpy(p, buf + next, n);
    m_next = next + n;
    return next + n;
  }
  template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
  void NextT(T& v);
  // True only for a stored 1.
  void NextT(bool& b) {
    if (const byte* at = Take(1)) b = *at == 1;
  }
  byte NextByte() {
    const byte* at = Take(1);
    return at ? *at : 0;
  }
  std::wstring NextString();
  template <class T>
    requires(sizeof(T) == 1 && std::is_trivially_copyable_v<T>)
  std::vector<T> NextVector(uint32_t size);

 private:
  // Where n > 0 more bytes go, the size already counting them; null when they do not fit the
  // capacity. One check serves a whole field.
  byte* Room(uint32_t n) {
    const uint32_t size = m_size;
    if (n > m_maxSize - size) return nullptr;
    m_size = size + n;
    return m_buf + size;
  }
  // The next n > 0 bytes, the cursor already past them; null when they are not all there.
  const byte* Take(uint32_t n) {
    const uint32_t next = m_next, size = m_size;
    if (next > size || n > size - next) return nullptr;
    m_next = next + n;
    return m_buf + next;
  }
  // Makes room for n bytes in total; hands back the old storage when it had to move, so that a
  // caller copying from the buffer into itself still reads valid bytes until it is done.
  std::unique_ptr<byte[]> ReInit(uint32_t n);
  // Room for n more bytes at the end; the size already counts them.
  byte* Append(uint32_t n, std::unique_ptr<byte[]>& oldStorage);
  void AddGrowing(const void* p, uint32_t n);
  // AddStr in one pass for a text whose characters are all single units and that fits the room
  // left; false, with nothing written, for any other text.
  bool AddSingleUnits(const wchar_t* s);
  // Frees the storage unless it is the buffer's own.
  void Free();

  template <class T>
  static constexpr void CheckStoredType() {
    static_assert(!std::is_same_v<T, bool>);
    static_assert(!std::is_enum_v<T> || sizeof(T) == 4,
                  "enumerations are stored as 32-bit integers");
    static_assert(!std::is_floating_point_v<T> || sizeof(T) == 4 || sizeof(T) == 8,
                  "only binary32 and binary64 have a stored form");
  }

  uint32_t m_next = 0;
  uint32_t m_size = 0;
  uint32_t m_maxSize = 0;
  byte* m_buf = nullptr;
  // The default capacity inside the object: a record of up to 256 bytes takes no heap block.
  byte m_own[kDefaultBufSize];
};

namespace cbuf_detail {

template <class T>
using StoredUInt = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t,
                       std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <class T>
StoredUInt<T> ToBits(const T& v) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<uint32_t>(static_cast<int32_t>(v));
  else
    return std::bit_cast<StoredUInt<T>>(v);
}

template <class T>
T FromBits(StoredUInt<T> u) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<T>(static_cast<int32_t>(u));
  else
    return std::bit_cast<T>(u);
}

}  // namespace cbuf_detail

template <class T>
  requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
void CBuf::AddT(const T& v) {
  CheckStoredType<T>();
  const auto bits = cbuf_detail::ToBits(v);
  byte le[sizeof(T)];
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(le, &bits, sizeof(T));
  else
    for (size_t i = 0; i < sizeof(T); ++i) le[i] = static_cast<byte>(bits >> (8 * i));
  if (byte* at = Room(sizeof(T)))
    std::memcpy(at, le, sizeof(T));
  else
    AddGrowing(le, sizeof(T));
}

template <class T>
  requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
void CBuf::NextT(T& v) {
  CheckStoredType<T>();
  const byte* at = Take(sizeof(T));
  if (!at) return;
  cbuf_detail::StoredUInt<T> bits = 0;
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(&bits, at, sizeof(T));
  else
    for (size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<cbuf_detail::StoredUInt<T>>(
          static_cast<cbuf_detail::StoredUInt<T>>(at[i]) << (8 * i));
  v = cbuf_detail::FromBits<T>(bits);
}

template <class T>
  requires(sizeof(T) == 1 && std::is_trivially_copyable_v<T>)
std::vector<T> CBuf::NextVector(uint32_t size) {
  if (size == 0 || !m_buf || size > Unread()) return {};
  std::vector<T> out(size);
  Next(out.data(), size);
  return out;
}
// clang-format on
