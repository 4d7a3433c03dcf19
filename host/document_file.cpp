#include "host/document_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/documents.h"
#include "host/json.h"

namespace host {

namespace {

constexpr std::string_view kMagic = "zvdocument 1 ";
// Deeper than any dump line nests; checked before parsing so that no input nests without bound.
constexpr int kMaxDepth = 8;
constexpr int kMaxCell = 1000000;

bool NestsTooDeep(std::string_view line) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : line) {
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
  if (!number.is_number_integer() || number.get<int64_t>() != int64_t(out.sheets.size()) + 1) {
    error = "sheets are numbered from 1 in turn";
    return false;
  }
  if (out.sheets.size() >= size_t(kDocumentFileMaxSheets)) {
    error = "more than " + std::to_string(kDocumentFileMaxSheets) + " sheets";
    return false;
  }
  std::map<int, TextValue> cells;
  for (const auto& [key, value] : line.items()) {
    if (key == "sheet") continue;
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

bool ReadLines(std::string_view text, SpecificationFile& out, std::string& error) {
  if (text.size() > kDocumentFileMaxBytes) {
    error = "file too large";
    return false;
  }
  const size_t headerEnd = text.find('\n');
  const std::string_view header = text.substr(0, headerEnd);
  if (header.substr(0, kMagic.size()) != kMagic) {
    error = "not a document file";
    return false;
  }
  if (header != DocumentFileHeader(zvapi::zvDocumentSpecification)) {
    error = "not a specification";
    return false;
  }
  bool boxRead = false;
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
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
      error = "a line that is no JSON object";
      return false;
    }
    if (value.contains("sheetbox")) {
      if (boxRead) {
        error = "a second sheet box";
        return false;
      }
      if (!ReadBox(value, out.box, error)) return false;
      boxRead = true;
    } else if (value.contains("sheet")) {
      if (!ReadSheet(value, out, error)) return false;
    } else if (!value.contains("description") && !value.contains("specobject")) {
      // Descriptions and their objects are written but not read back.
      error = "a line that is no part of a specification";
      return false;
    }
  }
  if (out.sheets.empty()) out.sheets.emplace_back();
  return true;
}

}  // namespace

std::string DocumentFileHeader(zvapi::zvDocumentTypeEnum kind) {
  return std::string(kMagic) + DocumentKindName(kind);
}

bool ParseSpecificationFile(std::string_view text, SpecificationFile& out, std::string& error) {
  out = SpecificationFile{};
  error.clear();
  if (ReadLines(text, out, error)) return true;
  out = SpecificationFile{};
  out.sheets.clear();
  return false;
}

}  // namespace host
