/*
 * Reads journal entries back: one field as text or number, the entries not yet taken, or copies of
 * the entries of one kind.
 */
#include "host/journal.h"

namespace host {

std::string JournalEntry::Text(std::string_view key) const {
  const JsonValue* v = Get(key);
  if (!v) return {};
  if (auto s = std::get_if<std::string>(v)) return *s;
  return host::ToJson(*v);
}

int64_t JournalEntry::Int(std::string_view key) const {
  const JsonValue* v = Get(key);
  if (!v) return 0;
  if (auto i = std::get_if<int64_t>(v)) return *i;
  if (auto b = std::get_if<bool>(v)) return *b;
  // The fraction is cut off: 2.9 gives 2.
  if (auto d = std::get_if<double>(v)) return int64_t(*d);
  return 0;
}

// With five entries and m_read at 3, copies the last two and moves m_read to 5, so a second call
// right after gives none.
std::vector<JournalEntry> Journal::TakeNew() {
  std::vector<JournalEntry> out(m_entries.begin() + m_read, m_entries.end());
  m_read = m_entries.size();
  return out;
}

std::vector<JournalEntry> Journal::OfKind(const std::string& kind) const {
  std::vector<JournalEntry> out;
  for (const auto& e : m_entries)
    if (e.IsKind(kind)) out.push_back(e);
  return out;
}

}  // namespace host
