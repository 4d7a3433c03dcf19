// What the host was asked to do where the call leaves no state: messages, dialogs, help topics,
// prompts, cursors, resource registrations. Every entry has a kind.
#pragma once

#include <string>
#include <vector>

#include "host/json.h"

namespace host {

class JournalEntry : public JsonObject {
 public:
  explicit JournalEntry(const std::string& kind) {
    // Most entries have a handful of fields; one allocation holds them.
    Reserve(8);
    JsonObject::Set("kind", kind);
  }
  template <class V>
  JournalEntry& Set(const std::string& key, V&& value) {
    JsonObject::Set(key, std::forward<V>(value));
    return *this;
  }
  std::string Kind() const;
  // The field as text or number, for tests; empty or 0 when missing.
  std::string Text(const std::string& key) const;
  int64_t Int(const std::string& key) const;
};

class Journal {
 public:
  void Add(JournalEntry entry) { m_entries.push_back(std::move(entry)); }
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
