// What the host was asked to do where the call leaves no state: messages, dialogs, help topics,
// prompts, cursors, resource registrations. Every entry has a kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/json.h"

namespace host {

// Bytes kept inline up to a size that holds most journal entries, on the heap beyond it.
class SmallBytes {
 public:
  SmallBytes() = default;
  SmallBytes(const SmallBytes& other) { Assign(other.Data(), other.m_size); }
  SmallBytes(SmallBytes&& other) noexcept;
  SmallBytes& operator=(const SmallBytes& other);
  SmallBytes& operator=(SmallBytes&& other) noexcept;
  ~SmallBytes() = default;

  const char* Data() const { return m_heap ? m_heap.get() : m_inline; }
  size_t Size() const { return m_size; }
  void Append(const void* bytes, size_t n) {
    if (n <= m_capacity - m_size) {
      std::memcpy(MutableData() + m_size, bytes, n);
      m_size += n;
    } else {
      Replace(m_size, 0, bytes, n);
    }
  }
  // Puts n bytes in place of the len bytes at pos.
  void Replace(size_t pos, size_t len, const void* bytes, size_t n);

 private:
  static constexpr size_t kInline = 96;
  char* MutableData() { return m_heap ? m_heap.get() : m_inline; }
  void Assign(const char* bytes, size_t n);
  char m_inline[kInline];
  std::unique_ptr<char[]> m_heap;
  size_t m_size = 0;
  size_t m_capacity = kInline;
};

// One entry: its fields packed in order into one buffer (no allocation for a usual entry), read
// back or written out as JSON only when the journal is read.
class JournalEntry {
 public:
  explicit JournalEntry(std::string_view kind) { Set("kind", kind); }

  JournalEntry& SetValue(std::string_view key, const JsonValue& value);
  JournalEntry& Set(std::string_view key, bool v) { return PutScalar(key, kBool, &v, 1); }
  JournalEntry& Set(std::string_view key, int v) { return Set(key, int64_t(v)); }
  JournalEntry& Set(std::string_view key, unsigned v) { return Set(key, int64_t(v)); }
  JournalEntry& Set(std::string_view key, int64_t v) { return PutScalar(key, kInt, &v, sizeof v); }
  JournalEntry& Set(std::string_view key, double v) { return PutScalar(key, kDouble, &v, sizeof v); }
  JournalEntry& Set(std::string_view key, std::string_view v) { return PutText(key, kString, v); }
  JournalEntry& Set(std::string_view key, const std::string& v) {
    return PutText(key, kString, v);
  }
  JournalEntry& Set(std::string_view key, const char* v) { return PutText(key, kString, v); }
  JournalEntry& Set(std::string_view key, const std::wstring& v) {
    return PutText(key, kString, Utf8(v));
  }
  JournalEntry& Set(std::string_view key, const wchar_t* v) {
    return PutText(key, kString, Utf8(v));
  }
  JournalEntry& Set(std::string_view key, const Raw& v) { return PutText(key, kRaw, v.json); }
  JournalEntry& Set(std::string_view key, std::nullptr_t) { return PutScalar(key, kNull, nullptr, 0); }

  std::string Kind() const;
  bool IsKind(std::string_view kind) const;
  // The field's value; null when missing. Valid until the entry is next changed.
  const JsonValue* Get(std::string_view key) const;
  // The field as text or number, for tests; empty or 0 when missing.
  std::string Text(std::string_view key) const;
  int64_t Int(std::string_view key) const;
  // The fields in order. Valid until the entry is next changed.
  const std::vector<std::pair<std::string, JsonValue>>& Fields() const;
  std::string ToJson() const;

  JournalEntry(const JournalEntry& other) : m_bytes(other.m_bytes), m_keys(other.m_keys) {}
  JournalEntry(JournalEntry&&) noexcept = default;
  JournalEntry& operator=(const JournalEntry& other);
  JournalEntry& operator=(JournalEntry&&) noexcept = default;
  ~JournalEntry() = default;

 private:
  enum Tag : uint8_t { kNull, kBool, kInt, kDouble, kString, kRaw };
  // A field: key length (4 bytes), key, tag, then 1 byte (bool), 8 bytes (number), or a 4-byte
  // length and the text (string, raw JSON).
  struct Field {
    std::string_view key;
    Tag tag;
    size_t value, valueSize, begin, end;
  };
  // Reads the field at pos; false past the end.
  bool FieldAt(size_t pos, Field& field) const;
  bool FindField(std::string_view key, Field& field) const;
  JsonValue ValueOf(const Field& field) const;
  JournalEntry& PutScalar(std::string_view key, Tag tag, const void* value, size_t n) {
    return Put(key, tag, value, n, {});
  }
  JournalEntry& PutText(std::string_view key, Tag tag, std::string_view text) {
    const uint32_t size = CheckedLength(text.size());
    return Put(key, tag, &size, sizeof size, text);
  }
  static uint32_t CheckedLength(size_t n);
  // A field of a new key with a short key and head is packed in one piece and added at the end,
  // here, where the sizes of the usual literal keys and values are known; others take PutAny.
  JournalEntry& Put(std::string_view key, Tag tag, const void* head, size_t headSize,
                    std::string_view text) {
    constexpr size_t kPiece = 48;
    const uint64_t bit = KeyBit(key);
    const size_t size = sizeof(uint32_t) + key.size() + 1 + headSize;
    if ((m_keys & bit) || size > kPiece) return PutAny(key, tag, head, headSize, text);
    const uint32_t keySize = uint32_t(key.size());
    char piece[kPiece];
    std::memcpy(piece, &keySize, sizeof keySize);
    if (!key.empty()) std::memcpy(piece + sizeof keySize, key.data(), key.size());
    piece[sizeof keySize + key.size()] = char(tag);
    if (headSize) std::memcpy(piece + sizeof keySize + key.size() + 1, head, headSize);
    m_bytes.Append(piece, size);
    if (!text.empty()) m_bytes.Append(text.data(), text.size());
    m_keys |= bit;
    // Last, since the key or the value may have come from the decoded fields.
    m_decoded.reset();
    return *this;
  }
  // Adds the field at the end, or puts it in place of the one with the same key.
  JournalEntry& PutAny(std::string_view key, Tag tag, const void* head, size_t headSize,
                    std::string_view text);

  // A bit for each key set (by a hash of it): a key whose bit is clear is new, and a field of it
  // goes at the end without a search for an older one.
  static uint64_t KeyBit(std::string_view key) {
    size_t h = key.size();
    if (!key.empty()) h = h * 31 + uint8_t(key.front()) + 131 * uint8_t(key.back());
    return uint64_t(1) << (h & 63);
  }

  SmallBytes m_bytes;
  uint64_t m_keys = 0;
  mutable std::unique_ptr<std::vector<std::pair<std::string, JsonValue>>> m_decoded;
};

class Journal {
 public:
  void Add(const JournalEntry& entry) { m_entries.push_back(entry); }
  void Add(JournalEntry&& entry) { m_entries.push_back(std::move(entry)); }
  // Adds an entry of the kind and answers it, for its fields to be set in place.
  JournalEntry& Entry(std::string_view kind) { return m_entries.emplace_back(kind); }
  const std::vector<JournalEntry>& Entries() const { return m_entries; }
  // Entries added since the last call.
  std::vector<JournalEntry> TakeNew();
  std::vector<JournalEntry> OfKind(const std::string& kind) const;
  void Clear() {
    m_entries.clear();
    m_read = 0;
  }

 private:
  std::vector<JournalEntry> m_entries;
  size_t m_read = 0;
};

}  // namespace host
