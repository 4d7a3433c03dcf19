// What the host was asked to do where the call leaves no state: messages, dialogs, help topics,
// prompts, cursors, resource registrations. Every entry has a kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/json.h"

namespace host {

// One entry: its fields in order, a field set again keeping its place.
class JournalEntry {
 public:
  explicit JournalEntry(std::string_view kind) { Set("kind", kind); }

  JournalEntry& SetValue(std::string_view key, JsonValue value) {
    m_fields.SetValue(std::string(key), std::move(value));
    return *this;
  }
  JournalEntry& Set(std::string_view key, bool v) { return SetValue(key, v); }
  JournalEntry& Set(std::string_view key, int v) { return SetValue(key, int64_t(v)); }
  JournalEntry& Set(std::string_view key, unsigned v) { return SetValue(key, int64_t(v)); }
  JournalEntry& Set(std::string_view key, int64_t v) { return SetValue(key, v); }
  JournalEntry& Set(std::string_view key, double v) { return SetValue(key, v); }
  JournalEntry& Set(std::string_view key, std::string_view v) {
    return SetValue(key, std::string(v));
  }
  JournalEntry& Set(std::string_view key, const std::string& v) { return SetValue(key, v); }
  JournalEntry& Set(std::string_view key, const char* v) { return SetValue(key, std::string(v)); }
  JournalEntry& Set(std::string_view key, const std::wstring& v) { return SetValue(key, Utf8(v)); }
  JournalEntry& Set(std::string_view key, const wchar_t* v) { return SetValue(key, Utf8(v)); }
  JournalEntry& Set(std::string_view key, const Raw& v) { return SetValue(key, v); }
  JournalEntry& Set(std::string_view key, std::nullptr_t) { return SetValue(key, nullptr); }

  std::string Kind() const { return Text("kind"); }
  bool IsKind(std::string_view kind) const { return Kind() == kind; }
  // The field's value; null when missing. Valid until the entry is next changed.
  const JsonValue* Get(std::string_view key) const { return m_fields.Get(std::string(key)); }
  // The field as text or number, for tests; empty or 0 when missing.
  std::string Text(std::string_view key) const;
  int64_t Int(std::string_view key) const;
  // The fields in order. Valid until the entry is next changed.
  const std::vector<std::pair<std::string, JsonValue>>& Fields() const { return m_fields.Fields(); }
  std::string ToJson() const { return m_fields.ToJson(); }

 private:
  JsonObject m_fields;
};

class Journal {
 public:
  void Add(JournalEntry entry) { m_entries.push_back(std::move(entry)); }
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
