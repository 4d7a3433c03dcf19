/*
 * Converts between wide text and UTF-8 and writes scalar values and ordered objects as JSON text.
 * Strings are held as UTF-8; an object writes its fields one by one, quoting each key and passing
 * each value to the free ToJson. Malformed text does not fail a conversion but turns into U+FFFD.
 */
#include "host/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

std::string Utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    auto c = static_cast<uint32_t>(wc);
    // Surrogates and values past 0x10FFFF have no UTF-8 form. The replacement comes before the
    // length is chosen, so it is written as three bytes itself.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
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
  return out;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an impossible lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    // Keeps the lead byte's payload: five bits for one following byte, four for two, three for
    // three.
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(utf8[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
      out += L'\xFFFD';
      i += extra + 1;
      continue;
    }
    out += ok ? wchar_t(c) : L'\xFFFD';
    // After a bad continuation byte only the lead is skipped, so C3 41 gives U+FFFD and then 'A'.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

std::string QuoteJson(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Unsigned, so that bytes of multi-byte characters do not come out negative and get escaped as
    // control characters below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string ToJson(const JsonValue& value) {
  struct Visitor {
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      // JSON has no infinity or NaN.
      if (!std::isfinite(d)) return "null";
      // The shortest text that reads back as the same value.
      char buf[32];
      const auto r = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, r.ptr);
    }
    std::string operator()(const std::string& s) const { return QuoteJson(s); }
    std::string operator()(const Raw& r) const { return r.json; }
  };
  return std::visit(Visitor{}, value);
}

JsonObject& JsonObject::SetValue(const std::string& key, JsonValue value) {
  for (auto& field : m_fields)
    if (field.first == key) {
      field.second = std::move(value);
      return *this;
    }
  m_fields.emplace_back(key, std::move(value));
  return *this;
}

const JsonValue* JsonObject::Get(const std::string& key) const {
  for (const auto& field : m_fields)
    if (field.first == key) return &field.second;
  return nullptr;
}

std::string JsonObject::ToJson() const {
  std::string out = "{";
  for (const auto& [key, value] : m_fields) {
    // The opening brace alone has size 1, so a larger size means a field is already written.
    if (out.size() > 1) out += ',';
    out += QuoteJson(key) + ":" + host::ToJson(value);
  }
  return out + "}";
}

}  // namespace host
