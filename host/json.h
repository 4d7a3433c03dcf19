// Small JSON values for the journal and the command-line host's output.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

// Each wide character is converted by itself; one that is no Unicode character becomes U+FFFD.
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// A scalar JSON value; `Raw` holds JSON text written as it stands (arrays, nested objects).
struct Raw {
  // Must already be valid JSON: it is neither quoted nor checked when written.
  std::string json;
};
using JsonValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string, Raw>;

std::string ToJson(const JsonValue& value);
std::string QuoteJson(const std::string& utf8);

// An ordered JSON object, built field by field.
class JsonObject {
 public:
  // A key set again keeps its first position and takes the new value, so keys stay unique.
  JsonObject& SetValue(const std::string& key, JsonValue value);
  JsonObject& Set(const std::string& key, bool v) { return SetValue(key, v); }
  JsonObject& Set(const std::string& key, int v) { return SetValue(key, int64_t(v)); }
  JsonObject& Set(const std::string& key, unsigned v) { return SetValue(key, int64_t(v)); }
  JsonObject& Set(const std::string& key, int64_t v) { return SetValue(key, v); }
  JsonObject& Set(const std::string& key, double v) { return SetValue(key, v); }
  JsonObject& Set(const std::string& key, std::string v) { return SetValue(key, std::move(v)); }
  // Without this overload a string literal would pick the bool one, since pointer to bool is a
  // standard conversion and beats the one to std::string. The pointer must not be null.
  JsonObject& Set(const std::string& key, const char* v) { return SetValue(key, std::string(v)); }
  JsonObject& Set(const std::string& key, const std::wstring& v) { return SetValue(key, Utf8(v)); }
  JsonObject& Set(const std::string& key, const wchar_t* v) { return SetValue(key, Utf8(v)); }
  JsonObject& Set(const std::string& key, Raw v) { return SetValue(key, std::move(v)); }
  JsonObject& Set(const std::string& key, std::nullptr_t) { return SetValue(key, nullptr); }
  // Null means the key is missing; a field holding JSON null gives a valid pointer. Adding a field
  // may move the storage and invalidate it.
  const JsonValue* Get(const std::string& key) const;
  void Reserve(size_t fields) { m_fields.reserve(fields); }
  std::string ToJson() const;
  const std::vector<std::pair<std::string, JsonValue>>& Fields() const { return m_fields; }

 private:
  // Searched from the front on every set and get, which suits objects of few fields.
  std::vector<std::pair<std::string, JsonValue>> m_fields;
};

}  // namespace host
