/*
 * Parses thread library files into tables in memory and answers lookups by index, diameter and
 * pitch. A path enters through ThreadStandards::Load, which returns the table it already holds or
 * has ReadThreadTable read and check the file line by line. Settings must come before the first
 * row, and a single bad line rejects the whole file, so a ThreadTable exists only for a fully
 * parsed one. Its rows keep the file's order and do not change afterwards; the lookups rely on
 * that order.
 */
#include "host/threads.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_set>

#include "host/files.h"
#include "host/json.h"

namespace host {

namespace {

// Diameters and pitches asked for match a table value within this.
constexpr double kMatchTolerance = 1e-6;

// A thread table larger than this is no table of the host's.
constexpr size_t kThreadTableMaxBytes = size_t(64) << 20;

// The tolerance is absolute, whatever the size: 6 and 6.0000005 match, 6 and 6.00001 do not.
bool Matches(double a, double b) { return std::abs(a - b) <= kMatchTolerance; }

// Taking off '\r' too lets files with Windows line ends read the same.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  // A text of blanks alone must leave here, since substr throws for a start of npos.
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole text must be one finite number: "1.5mm", an empty field, "inf" and "nan" all fail.
// After a failure value may already be overwritten, as "1.5mm" leaves 1.5 in it.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// An empty field between two bars is kept, but nothing is added after a closing bar: "6|1|M6|"
// gives three fields, "6|1|" only two.
std::vector<std::string> SplitRow(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '|')) fields.push_back(Trim(field));
  return fields;
}

}  // namespace

ThreadTable::ThreadTable(std::wstring fileName, std::wstring name, double taper, double coefficient,
                         std::vector<ThreadRow> rows)
    : m_fileName(std::move(fileName)),
      m_name(std::move(name)),
      m_taper(taper),
      m_coefficient(coefficient),
      m_rows(std::move(rows)) {}

bool ThreadTable::GetThread(int index, double& diameter, double& pitch, std::wstring& marking,
                            double& l, double& l1, double& l2) {
  // A bad index leaves the outputs as they were, unlike GetThreadParams, which resets them when
  // nothing matches.
  if (index < 0 || index >= GetThreadCount()) return false;
  const ThreadRow& row = m_rows[index];
  diameter = row.diameter;
  pitch = row.pitch;
  marking = row.marking;
  l = row.l;
  l1 = row.l1;
  l2 = row.l2;
  return true;
}

// The set only tells which values were seen; the vector keeps the order of first appearance.
// Values count as the same here only when exactly equal, without the tolerance.
std::vector<double> ThreadTable::GetDiameters() {
  std::vector<double> diameters;
  std::unordered_set<double> seen;
  for (const ThreadRow& row : m_rows)
    if (seen.insert(row.diameter).second) diameters.push_back(row.diameter);
  return diameters;
}

// One entry for each matching row, repeats included; empty for an unknown diameter.
std::vector<double> ThreadTable::GetPitches(double diameter) {
  std::vector<double> pitches;
  for (const ThreadRow& row : m_rows)
    if (Matches(row.diameter, diameter)) pitches.push_back(row.pitch);
  return pitches;
}

// The first matching row in file order wins, so a later duplicate of a diameter and pitch is never
// reached.
bool ThreadTable::GetThreadParams(double diameter, double pitch, std::wstring& marking, double& l,
                                  double& l1, double& l2) {
  for (const ThreadRow& row : m_rows)
    if (Matches(row.diameter, diameter) && Matches(row.pitch, pitch)) {
      marking = row.marking;
      l = row.l;
      l1 = row.l1;
      l2 = row.l2;
      return true;
    }
  marking.clear();
  l = l1 = l2 = 0;
  return false;
}

zvapi::SmartPtr<ThreadTable> ReadThreadTable(const std::wstring& path, std::string& error) {
  std::string bytes;
  if (!ReadSmallFile(PathOf(path), kThreadTableMaxBytes, bytes, error)) {
    // Only the size error passes through, recognised by its exact text, which must stay the same
    // as the one ReadSmallFile sets.
    if (error != "file too large") error = "cannot open the file";
    return nullptr;
  }
  NumberedLines lines(bytes);
  std::wstring name;
  double taper = 0, coefficient = 0;
  bool hasName = false, hasTaper = false, hasCoefficient = false;
  std::vector<ThreadRow> rows;
  std::string_view line;
  // The count is raised in the loop header, so skipped blank and comment lines are numbered too
  // and errors name the real line.
  for (int number = 1; lines.Next(line); ++number) {
    const std::string text = Trim(std::string(line));
    if (text.empty() || text[0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // A bar makes the line a row even if it also holds '=', so a setting's value cannot contain
    // one.
    if (text.find('|') != std::string::npos) {
      if (!hasName || !hasTaper || !hasCoefficient) {
        error = where + "a row before name, taper and coefficient";
        return nullptr;
      }
      const std::vector<std::string> fields = SplitRow(text);
      ThreadRow row;
      if (fields.size() != 3 && fields.size() != 6) {
        error = where + "a row has 3 or 6 fields";
        return nullptr;
      }
      // Only diameter and pitch must be positive; the lengths may be any finite number and stay 0
      // in a row of three fields.
      bool ok = ParseNumber(fields[0], row.diameter) && ParseNumber(fields[1], row.pitch) &&
                row.diameter > 0 && row.pitch > 0;
      if (ok && fields.size() == 6)
        ok = ParseNumber(fields[3], row.l) && ParseNumber(fields[4], row.l1) &&
             ParseNumber(fields[5], row.l2);
      if (!ok) {
        error = where + "a diameter and pitch above 0 and lengths must be numbers";
        return nullptr;
      }
      row.marking = Wide(fields[2]);
      rows.push_back(std::move(row));
      continue;
    }
    // The first '=' divides the line, so a value may hold more of them.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) {
      error = where + "neither a setting nor a row";
      return nullptr;
    }
    const std::string key = Trim(text.substr(0, eq));
    const std::string value = Trim(text.substr(eq + 1));
    if (key == "name") {
      name = Wide(value);
      hasName = true;
    } else if (key == "taper" && ParseNumber(value, taper)) {
      hasTaper = true;
    } else if (key == "coefficient" && ParseNumber(value, coefficient)) {
      hasCoefficient = true;
    } else {
      // A known key with a bad number ends here as well, since its branch also requires the parse
      // to succeed.
      error = where + "unknown setting or bad number: " + key;
      return nullptr;
    }
  }
  // Needed beside the check before rows, because a file without rows never meets that one. With
  // all three settings and no rows it loads as an empty table.
  if (!hasName || !hasTaper || !hasCoefficient) {
    error = "name, taper and coefficient are required";
    return nullptr;
  }
  return zvapi::SmartPtr<ThreadTable>(
      new ThreadTable(path, std::move(name), taper, coefficient, std::move(rows)));
}

bool ThreadLibraries::GetItem(int index, std::wstring& path, bool& enabled) {
  if (index < 0 || index >= GetCount()) return false;
  path = NameOf(entries[index].path);
  enabled = entries[index].enabled;
  return true;
}

std::vector<ThreadFileEntry> ShippedThreadFiles() {
  const std::filesystem::path folder = ZV_THREAD_TABLES_DIR;
  return {{folder / "iso-metric-coarse.txt", true},
          {folder / "iso-metric-fine.txt", false},
          {folder / "iso-7-taper-pipe.txt", true}};
}

zvapi::SmartPtr<ThreadTable> ThreadStandards::Load(const std::wstring& path, std::string& error) {
  // The key is the path as spelled, so two spellings of one file load two tables. A hit leaves
  // error untouched.
  if (auto it = m_loaded.find(path); it != m_loaded.end()) return it->second;
  zvapi::SmartPtr<ThreadTable> table = ReadThreadTable(path, error);
  if (table) m_loaded.emplace(path, table);
  return table;
}

}  // namespace host
