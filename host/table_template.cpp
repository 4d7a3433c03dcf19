/*
 * Turns a small text template into a table's size, column widths, row heights and cell texts.
 * ReadTableTemplate loads the file, and ParseTableTemplate takes it line by line, each line cut
 * into words by Split. The header must come first and the size before widths, heights and cells,
 * which may then follow in any order. The first error ends the parse and is reported through the
 * line reader.
 */
#include "host/table_template.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/files.h"
#include "host/json.h"

namespace host {

namespace {

constexpr double kDefaultWidth = 20, kDefaultHeight = 8;
// A template is a small file; anything far larger is not one.
constexpr size_t kTemplateMaxBytes = 1 << 20;

struct Words {
  std::vector<std::string> words;
  std::string error;
};

// Splits a line into words; a quoted word takes \" and \\ as escapes.
Words Split(std::string_view line) {
  Words out;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      std::string word;
      bool closed = false;
      for (++i; i < line.size();) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // The length is tested first, so a backslash at the end of the line is an error and
          // line[i] isn't read past the end.
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            out.error = "bad escape in string";
            return out;
          }
          word += line[i++];
        } else {
          word += d;
        }
      }
      if (!closed) {
        out.error = "unterminated string";
        return out;
      }
      out.words.push_back(std::move(word));
    } else {
      const size_t start = i;
      // A quote also ends a bare word, so a"b" gives the two words a and b.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"')
        ++i;
      out.words.emplace_back(line.substr(start, i - start));
    }
  }
  return out;
}

// The whole word must be a number: 12x stops early and +3 isn't accepted. A negative number
// passes, so callers check the range.
bool Int(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  const auto [p, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && p == end;
}

// A length: a plain decimal above 0.
bool Length(const std::string& word, double& value) {
  // from_chars alone would also take a minus sign, an exponent, inf or nan. A word such as 1.2.3
  // gets through this filter but stops at the second dot, so the end test rejects it.
  if (word.empty() || word.find_first_not_of("0123456789.") != std::string::npos) return false;
  const char* end = word.data() + word.size();
  const auto [p, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && p == end && std::isfinite(value) && value > 0;
}

}  // namespace

bool ParseTableTemplate(std::string_view bytes, TableTemplate& out, std::string& error) {
  out = {};
  // Filled apart from out, so a failed parse leaves out empty and not half read.
  TableTemplate t;
  bool header = false, sized = false;
  NumberedLines lines(bytes);
  auto fail = [&](const std::string& why) { return lines.Fail(error, why); };
  std::string_view line;
  while (lines.Next(line)) {
    const Words split = Split(line);
    if (!split.error.empty()) return fail(split.error);
    const std::vector<std::string>& w = split.words;
    if (w.empty() || w[0].starts_with('#')) continue;
    if (!header) {
      if (w.size() != 2 || w[0] != "zvtable" || w[1] != "1") return fail("not a table template");
      header = true;
    } else if (w[0] == "size") {
      if (sized) return fail("size given twice");
      // The product is worked out only when both counts are within kTemplateMaxSize.
      if (w.size() != 3 || !Int(w[1], t.rows) || !Int(w[2], t.columns) || t.rows < 1 ||
          t.columns < 1 || t.rows > kTemplateMaxSize || t.columns > kTemplateMaxSize ||
          t.rows * t.columns > kTemplateMaxCells)
        return fail("bad size");
      sized = true;
    } else if (w[0] == "widths" || w[0] == "heights") {
      if (!sized) return fail("no size");
      const bool widths = w[0] == "widths";
      std::vector<double>& values = widths ? t.widths : t.heights;
      if (!values.empty()) return fail(w[0] + " given twice");
      // After "size 2 3", widths takes three lengths and heights two.
      if (w.size() - 1 != size_t(widths ? t.columns : t.rows)) return fail("bad " + w[0]);
      for (size_t i = 1; i < w.size(); ++i) {
        double v = 0;
        if (!Length(w[i], v)) return fail("bad " + w[0]);
        values.push_back(v);
      }
    } else if (w[0] == "cell") {
      if (!sized) return fail("no size");
      TableTemplate::Cell cell{};
      // Exactly four words, so a text with spaces has to be quoted. Indexes count from 0: with two
      // rows, row 2 is outside.
      if (w.size() != 4 || !Int(w[1], cell.row) || !Int(w[2], cell.column)) return fail("bad cell");
      if (cell.row < 0 || cell.column < 0 || cell.row >= t.rows || cell.column >= t.columns)
        return fail("cell outside the table");
      cell.text = Wide(w[3]);
      t.cells.push_back(std::move(cell));
    } else {
      return fail("unexpected '" + w[0] + "'");
    }
  }
  if (!header) return fail("not a table template");
  if (!sized) return fail("no size");
  if (t.widths.empty()) t.widths.assign(size_t(t.columns), kDefaultWidth);
  if (t.heights.empty()) t.heights.assign(size_t(t.rows), kDefaultHeight);
  out = std::move(t);
  error.clear();
  return true;
}

bool ReadTableTemplate(const std::wstring& path, TableTemplate& out, std::string& error) {
  std::string bytes;
  // A failed read returns before out is touched, while a failed parse has already reset it.
  if (!ReadSmallFile(PathOf(path), kTemplateMaxBytes, bytes, error)) return false;
  return ParseTableTemplate(bytes, out, error);
}

}  // namespace host
