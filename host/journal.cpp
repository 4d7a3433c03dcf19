#include "host/journal.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace host {

// ---- the entry's bytes ----------------------------------------------------------------------

SmallBytes::SmallBytes(SmallBytes&& other) noexcept { *this = std::move(other); }

SmallBytes& SmallBytes::operator=(const SmallBytes& other) {
  if (this != &other) Assign(other.Data(), other.m_size);
  return *this;
}

SmallBytes& SmallBytes::operator=(SmallBytes&& other) noexcept {
  if (this == &other) return *this;
  if (other.m_heap) {
    m_heap = std::move(other.m_heap);
    m_capacity = other.m_capacity;
  } else {
    m_heap.reset();
    m_capacity = kInline;
    std::memcpy(m_inline, other.m_inline, other.m_size);
  }
  m_size = other.m_size;
  other.m_size = 0;
  other.m_capacity = kInline;
  return *this;
}

void SmallBytes::Assign(const char* bytes, size_t n) {
  m_size = 0;
  Replace(0, 0, bytes, n);
}

void SmallBytes::Replace(size_t pos, size_t len, const void* bytes, size_t n) {
  if (pos > m_size || len > m_size - pos) throw std::out_of_range("journal entry bytes");
  const size_t size = m_size - len + n;
  const size_t tail = m_size - pos - len;
  if (size > m_capacity) {
    size_t capacity = m_capacity;
    while (capacity < size) capacity *= 2;
    std::unique_ptr<char[]> grown(new char[capacity]);
    const char* old = Data();
    std::memcpy(grown.get(), old, pos);
    if (n) std::memcpy(grown.get() + pos, bytes, n);
    std::memcpy(grown.get() + pos + n, old + pos + len, tail);
    m_heap = std::move(grown);
    m_capacity = capacity;
  } else {
    char* data = MutableData();
    std::memmove(data + pos + n, data + pos + len, tail);
    if (n) std::memcpy(data + pos, bytes, n);
  }
  m_size = size;
}

// ---- the entry ------------------------------------------------------------------------------

namespace {

constexpr size_t kLength = sizeof(uint32_t);

uint32_t LengthAt(const char* p) {
  uint32_t n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

}  // namespace

uint32_t JournalEntry::CheckedLength(size_t n) {
  if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("journal field");
  return uint32_t(n);
}

JournalEntry& JournalEntry::operator=(const JournalEntry& other) {
  if (this != &other) {
    m_bytes = other.m_bytes;
    m_keys = other.m_keys;
    m_decoded.reset();
  }
  return *this;
}

bool JournalEntry::FieldAt(size_t pos, Field& field) const {
  const char* data = m_bytes.Data();
  const size_t size = m_bytes.Size();
  if (pos + kLength > size) return false;
  field.begin = pos;
  const uint32_t keySize = LengthAt(data + pos);
  pos += kLength;
  field.key = std::string_view(data + pos, keySize);
  pos += keySize;
  field.tag = Tag(uint8_t(data[pos]));
  ++pos;
  switch (field.tag) {
    case kNull: field.valueSize = 0; break;
    case kBool: field.valueSize = 1; break;
    case kInt:
    case kDouble: field.valueSize = 8; break;
    case kString:
    case kRaw:
      field.valueSize = LengthAt(data + pos);
      pos += kLength;
      break;
  }
  field.value = pos;
  field.end = pos + field.valueSize;
  return true;
}

bool JournalEntry::FindField(std::string_view key, Field& field) const {
  for (size_t pos = 0; FieldAt(pos, field); pos = field.end)
    if (field.key == key) return true;
  return false;
}

JsonValue JournalEntry::ValueOf(const Field& field) const {
  const char* at = m_bytes.Data() + field.value;
  switch (field.tag) {
    case kNull: return nullptr;
    case kBool: return *at != 0;
    case kInt: {
      int64_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case kDouble: {
      double v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case kString: return std::string(at, field.valueSize);
    case kRaw: return Raw{std::string(at, field.valueSize)};
  }
  return nullptr;
}

JournalEntry& JournalEntry::PutAny(std::string_view key, Tag tag, const void* head, size_t headSize,
                                   std::string_view text) {
  const uint32_t keySize = CheckedLength(key.size());
  Field old;
  const uint64_t bit = KeyBit(key);
  const bool replacing = (m_keys & bit) && FindField(key, old);
  m_keys |= bit;
  // The field is made in place at the end, then moved where an older one of the key stood.
  const size_t start = m_bytes.Size();
  m_bytes.Append(&keySize, kLength);
  if (!key.empty()) m_bytes.Append(key.data(), key.size());
  m_bytes.Append(&tag, 1);
  if (headSize) m_bytes.Append(head, headSize);
  if (!text.empty()) m_bytes.Append(text.data(), text.size());
  if (replacing) {
    const std::string made(m_bytes.Data() + start, m_bytes.Size() - start);
    m_bytes.Replace(start, made.size(), nullptr, 0);
    m_bytes.Replace(old.begin, old.end - old.begin, made.data(), made.size());
  }
  // Last, since the key or the value may have come from the decoded fields.
  m_decoded.reset();
  return *this;
}

JournalEntry& JournalEntry::SetValue(std::string_view key, const JsonValue& value) {
  struct Visitor {
    JournalEntry& entry;
    std::string_view key;
    void operator()(std::nullptr_t) const { entry.Set(key, nullptr); }
    void operator()(bool b) const { entry.Set(key, b); }
    void operator()(int64_t i) const { entry.Set(key, i); }
    void operator()(double d) const { entry.Set(key, d); }
    void operator()(const std::string& s) const { entry.Set(key, s); }
    void operator()(const Raw& r) const { entry.Set(key, r); }
  };
  std::visit(Visitor{*this, key}, value);
  return *this;
}

std::string JournalEntry::Kind() const { return Text("kind"); }

bool JournalEntry::IsKind(std::string_view kind) const {
  Field field;
  if (!FindField("kind", field)) return kind.empty();
  if (field.tag == kString) return std::string_view(m_bytes.Data() + field.value, field.valueSize) == kind;
  return host::ToJson(ValueOf(field)) == kind;
}

const std::vector<std::pair<std::string, JsonValue>>& JournalEntry::Fields() const {
  if (!m_decoded) {
    auto decoded = std::make_unique<std::vector<std::pair<std::string, JsonValue>>>();
    Field field;
    for (size_t pos = 0; FieldAt(pos, field); pos = field.end)
      decoded->emplace_back(std::string(field.key), ValueOf(field));
    m_decoded = std::move(decoded);
  }
  return *m_decoded;
}

const JsonValue* JournalEntry::Get(std::string_view key) const {
  for (const auto& [k, v] : Fields())
    if (k == key) return &v;
  return nullptr;
}

std::string JournalEntry::Text(std::string_view key) const {
  Field field;
  if (!FindField(key, field)) return {};
  if (field.tag == kString) return std::string(m_bytes.Data() + field.value, field.valueSize);
  return host::ToJson(ValueOf(field));
}

int64_t JournalEntry::Int(std::string_view key) const {
  Field field;
  if (!FindField(key, field)) return 0;
  const JsonValue v = ValueOf(field);
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto d = std::get_if<double>(&v)) return int64_t(*d);
  return 0;
}

std::string JournalEntry::ToJson() const {
  std::string out = "{";
  Field field;
  for (size_t pos = 0; FieldAt(pos, field); pos = field.end) {
    if (out.size() > 1) out += ',';
    out += QuoteJson(std::string(field.key));
    out += ':';
    if (field.tag == kString)
      out += QuoteJson(std::string(m_bytes.Data() + field.value, field.valueSize));
    else if (field.tag == kRaw)
      out.append(m_bytes.Data() + field.value, field.valueSize);
    else
      out += host::ToJson(ValueOf(field));
  }
  return out + "}";
}

// ---- the journal ----------------------------------------------------------------------------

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
