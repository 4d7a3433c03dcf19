/*
 * Turns the text of a specification's file into a SpecificationFile, or refuses it with a reason.
 * ReadLines checks the size and the header, then takes the lines one by one through a depth scan,
 * a JSON parse and a reader picked by the keys the line holds. The readers append to one shared
 * result and check numbering and references against what it already holds, so a description must
 * stand before the objects that name it. ParseSpecificationFile wraps this and drops partial
 * results on failure.
 */
#include "host/document_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "host/documents.h"
#include "host/json.h"

namespace host {

namespace {

// The trailing space is part of the match and parts this prefix from the kind name that
// DocumentFileHeader appends.
constexpr std::string_view kMagic = "zvdocument 1 ";
// Deeper than any dump line nests; checked before parsing so that no input nests without bound.
constexpr int kMaxDepth = 8;
constexpr int kMaxCell = 1000000;

// Counts open brackets in one pass without parsing: eight levels pass, and the ninth opener
// returns true at once. Brackets are not matched by kind, since malformed pairs are left for the
// JSON parser to refuse.
bool NestsTooDeep(std::string_view line) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : line) {
    // Brackets within a string are plain text and must not count. A backslash shields the next
    // character, so an escaped quote does not end the string early.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A stamp cell's number: a plain decimal numeral from 1 to kMaxCell.
bool CellNumber(const std::string& key, int& cell) {
  // Seven digits are enough for kMaxCell and keep the sum well inside an int: 9999999 at most,
  // which the range test then refuses. Barring a leading zero rules out 0 and leaves one spelling
  // per cell, so "7" and "07" cannot both name cell 7.
  if (key.empty() || key.size() > 7 || key[0] == '0') return false;
  int value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxCell) return false;
  cell = value;
  return true;
}

// The lookup by at() throws on an absent key, so the caller tests for it first. The size test bars
// any other key on the line. The box may be partly written when a later number fails.
bool ReadBox(const nlohmann::json& line, std::array<double, 4>& box, std::string& error) {
  const nlohmann::json& value = line.at("sheetbox");
  if (line.size() != 1 || !value.is_array() || value.size() != 4) {
    error = "a sheet box is four numbers";
    return false;
  }
  for (size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) {
      error = "a sheet box is four numbers";
      return false;
    }
    box[i] = value[i].get<double>();
  }
  return true;
}

bool ReadSheet(const nlohmann::json& line, SpecificationFile& out, std::string& error) {
  const nlohmann::json& number = line.at("sheet");
  // The number is not stored; it only has to equal the sheet's place. With two sheets read, the
  // next line must say 3.
  if (!number.is_number_integer() || number.get<int64_t>() != int64_t(out.sheets.size()) + 1) {
    error = "sheets are numbered from 1 in turn";
    return false;
  }
  if (out.sheets.size() >= size_t(kDocumentFileMaxSheets)) {
    error = "more than " + std::to_string(kDocumentFileMaxSheets) + " sheets";
    return false;
  }
  // Texts gather here and join out only once the whole line has passed. A sheet without a stamp
  // key is accepted and gets an empty map.
  std::map<int, TextValue> cells;
  for (const auto& [key, value] : line.items()) {
    if (key == "sheet") continue;
    // The flag's type is checked, but its value is dropped.
    if (key == "pending" && value.is_boolean()) continue;
    if (key != "stamp" || !value.is_object()) {
      error = "unexpected \"" + key + "\" in a sheet";
      return false;
    }
    for (const auto& [cellKey, text] : value.items()) {
      int cell = 0;
      if (!CellNumber(cellKey, cell) || !text.is_string()) {
        error = "a stamp cell is a number from 1 with a text";
        return false;
      }
      std::optional<TextValue> parsed = ParseMarkup(Wide(text.get<std::string>()));
      if (!parsed) {
        error = "malformed stamp text in cell " + cellKey;
        return false;
      }
      cells[cell] = std::move(*parsed);
    }
  }
  out.sheets.push_back(std::move(cells));
  return true;
}

bool Int32(const nlohmann::json& value, int& out) {
  if (!value.is_number_integer()) return false;
  // The parser keeps non-negative integers as unsigned, and these need their own test:
  // 18446744073709551615 read as int64_t would become -1 and pass the signed range. A float such
  // as 1.0 has already been refused.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > uint64_t(INT32_MAX)) return false;
  } else if (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
    return false;
  }
  out = int(value.get<int64_t>());
  return true;
}

bool String(const nlohmann::json& value, std::wstring& out) {
  if (!value.is_string()) return false;
  out = Wide(value.get<std::string>());
  return true;
}

// Appends to out, and texts parsed before a bad item stay there, so a caller has to drop its
// object on false.
bool Markups(const nlohmann::json& value, std::vector<TextValue>& out) {
  if (!value.is_array()) return false;
  for (const nlohmann::json& item : value) {
    std::wstring markup;
    if (!String(item, markup)) return false;
    std::optional<TextValue> text = ParseMarkup(markup);
    if (!text) return false;
    out.push_back(std::move(*text));
  }
  return true;
}

// Every key of the object is one of those named; the required ones are there.
bool KeysAre(const nlohmann::json& object, std::initializer_list<std::string_view> required,
             std::initializer_list<std::string_view> optional = {}) {
  // Keys of a parsed object are unique, so counting hits is enough: with four required names and
  // three present, found is 3 and the result is false. Callers run this before indexing a const
  // object, because operator[] there needs the key to exist.
  size_t found = 0;
  for (const auto& [key, value] : object.items()) {
    if (std::find(required.begin(), required.end(), key) != required.end())
      ++found;
    else if (std::find(optional.begin(), optional.end(), key) == optional.end())
      return false;
  }
  return found == required.size();
}

bool ColumnStyles(const nlohmann::json& value, std::vector<ColumnStyleValue>& out) {
  if (!value.is_array()) return false;
  for (const nlohmann::json& item : value) {
    ColumnStyleValue style;
    int type = 0, kind = 0;
    // The order matters: KeysAre guards the lookups after it, and both numbers pass their range
    // tests, upper bounds included, before they are cast to enums.
    if (!item.is_object() || !KeysAre(item, {"name", "type", "value", "exec"}) ||
        !String(item["name"], style.name) || !Int32(item["type"], type) ||
        !Int32(item["value"], kind) || !Int32(item["exec"], style.exec) || type < 0 ||
        type > zvapi::zvSColumnCount || kind < 0 || kind > zvapi::zvValueTypeString)
      return false;
    style.type = zvapi::zvSpecificationColumnTypeEnum(type);
    style.value = zvapi::zvValueTypeEnum(kind);
    out.push_back(std::move(style));
  }
  return true;
}

bool ReadDescription(const nlohmann::json& line, SpecificationFile& out, std::string& error) {
  SpecificationFile::Description description;
  int number = 0;
  // Without a sections key this binds to the line itself, merely to avoid looking up an absent
  // key. KeysAre then refuses the line before the reference is used.
  const nlohmann::json& sections = line.contains("sections") ? line["sections"] : line;
  if (!KeysAre(line, {"description", "library", "style", "current", "sections"}) ||
      !Int32(line["description"], number) || !String(line["library"], description.library) ||
      !Int32(line["style"], description.style) || !line["current"].is_boolean() ||
      !sections.is_array()) {
    error = "a malformed description";
    return false;
  }
  if (number != int(out.descriptions.size()) + 1) {
    error = "descriptions are numbered from 1 in turn";
    return false;
  }
  description.current = line["current"].get<bool>();
  for (const nlohmann::json& item : sections) {
    SpecificationFile::Section section;
    // Both column lists must be present, though either may be an empty array.
    if (!item.is_object() || !KeysAre(item, {"name", "main", "extra"}) ||
        !String(item["name"], section.name) || !ColumnStyles(item["main"], section.main) ||
        !ColumnStyles(item["extra"], section.extra)) {
      error = "a malformed section style";
      return false;
    }
    description.sections.push_back(std::move(section));
  }
  out.descriptions.push_back(std::move(description));
  return true;
}

// A count's execution index: a plain decimal numeral of 32 bits, a sign allowed.
bool ExecutionIndex(const std::string& key, int& exec) {
  // Ten digits cover the 32-bit range, and any ten-digit value fits int64_t, so the sum cannot
  // overflow before it is tested. A lone "-" leaves no digits and fails.
  const size_t digits = key.size() - (!key.empty() && key[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 10) return false;
  int64_t value = 0;
  for (size_t i = key.size() - digits; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return false;
    value = value * 10 + (key[i] - '0');
  }
  // Applied before the range test, so that -2147483648 passes while 2147483648 does not.
  if (key[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  exec = int(value);
  return true;
}

bool ReadSpecObject(const nlohmann::json& line, SpecificationFile& out, std::string& error) {
  SpecificationFile::SpecObject object;
  int number = 0;
  // Evaluation stops at the first failure, so the required keys are known to exist before they are
  // looked up. Absent optional keys leave the defaults: an empty section, and an of value of 0,
  // which means under no base object.
  const bool shaped =
      KeysAre(line, {"description", "specobject", "kind", "columns"},
              {"section", "extra", "counts", "linked", "of", "pending"}) &&
      Int32(line["description"], object.description) && Int32(line["specobject"], number) &&
      line["kind"].is_string() && Markups(line["columns"], object.columns) &&
      (!line.contains("section") || String(line["section"], object.section)) &&
      (!line.contains("extra") || Markups(line["extra"], object.extra)) &&
      (!line.contains("linked") || line["linked"].is_boolean()) &&
      (!line.contains("of") || Int32(line["of"], object.of)) &&
      (!line.contains("pending") || line["pending"].is_boolean()) &&
      (!line.contains("counts") || line["counts"].is_object());
  const std::string kind = shaped ? line["kind"].get<std::string>() : "";
  if (!shaped || (kind != "base" && kind != "comment")) {
    error = "a malformed specification object";
    return false;
  }
  object.base = kind == "base";
  object.linked = line.contains("linked") && line["linked"].get<bool>();
  if (number != int(out.objects.size()) + 1) {
    error = "specification objects are numbered from 1 in turn";
    return false;
  }
  // Has to come before the lookups below, which index descriptions by this number less one.
  if (object.description < 1 || object.description > int(out.descriptions.size())) {
    error = "a specification object of no description";
    return false;
  }
  if (!object.section.empty()) {
    const auto& sections = out.descriptions[size_t(object.description - 1)].sections;
    if (std::none_of(sections.begin(), sections.end(),
                     [&](const auto& s) { return s.name == object.section; })) {
      error = "a specification object of no section style of its description";
      return false;
    }
  }
  // Since number is one more than the objects read so far, of < number also keeps the index in
  // range: object 3 may name 1 or 2, not itself or a later one. The named object must be a base
  // object of the same description.
  if (object.of &&
      (object.base || object.of < 1 || object.of >= number ||
       !out.objects[size_t(object.of - 1)].base ||
       out.objects[size_t(object.of - 1)].description != object.description)) {
    error = "a comment goes under a base object before it";
    return false;
  }
  if (object.linked && !object.base) {
    error = "only a base object has linked texts";
    return false;
  }
  // The library's default object sorts its keys as text, so counts are stored in that order, with
  // "10" before "2".
  if (line.contains("counts"))
    for (const auto& [key, value] : line["counts"].items()) {
      int exec = 0;
      if (!ExecutionIndex(key, exec) || !value.is_number() || !std::isfinite(value.get<double>())) {
        error = "a count is a number by execution index";
        return false;
      }
      object.counts.emplace_back(exec, value.get<double>());
    }
  out.objects.push_back(std::move(object));
  return true;
}

bool ReadLines(std::string_view text, SpecificationFile& out, std::string& error) {
  if (text.size() > kDocumentFileMaxBytes) {
    error = "file too large";
    return false;
  }
  const size_t headerEnd = text.find('\n');
  const std::string_view header = text.substr(0, headerEnd);
  // Tested apart from the full header so that a document file of another kind gets its own
  // message. The full comparison is exact, so a carriage return before the line end fails it.
  if (header.substr(0, kMagic.size()) != kMagic) {
    error = "not a document file";
    return false;
  }
  if (header != DocumentFileHeader(zvapi::zvDocumentSpecification)) {
    error = "not a specification";
    return false;
  }
  bool boxRead = false;
  // A header with no line end leaves nothing to read, which is still a valid specification.
  size_t at = headerEnd == std::string_view::npos ? text.size() : headerEnd + 1;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    if (NestsTooDeep(line)) {
      error = "a line nests too deep";
      return false;
    }
    // The last argument turns exceptions off; a syntax error yields a discarded value instead.
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
      error = "a line that is no JSON object";
      return false;
    }
    // The order of these key tests picks the reader. An object line also carries a description
    // key, so specobject must be tested before description, or ReadDescription would refuse the
    // line.
    if (value.contains("sheetbox")) {
      if (boxRead) {
        error = "a second sheet box";
        return false;
      }
      if (!ReadBox(value, out.box, error)) return false;
      boxRead = true;
    } else if (value.contains("sheet")) {
      if (!ReadSheet(value, out, error)) return false;
    } else if (value.contains("specobject")) {
      if (!ReadSpecObject(value, out, error)) return false;
    } else if (value.contains("description")) {
      if (!ReadDescription(value, out, error)) return false;
    } else {
      error = "a line that is no part of a specification";
      return false;
    }
  }
  // Keeps the rule of at least one sheet when the file lists none.
  if (out.sheets.empty()) out.sheets.emplace_back();
  return true;
}

}  // namespace

// The reader compares against this same string, so a change here also changes which files are
// accepted.
std::string DocumentFileHeader(zvapi::zvDocumentTypeEnum kind) {
  return std::string(kMagic) + DocumentKindName(kind);
}

// Starts from a fresh result, so nothing of an earlier read carries over. On failure the lists are
// empty and the box is back at its default.
bool ParseSpecificationFile(std::string_view text, SpecificationFile& out, std::string& error) {
  out = SpecificationFile{};
  error.clear();
  if (ReadLines(text, out, error)) return true;
  out = SpecificationFile{};
  out.sheets.clear();
  return false;
}

}  // namespace host
