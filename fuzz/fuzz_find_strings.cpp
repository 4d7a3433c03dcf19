// String matching of the find-and-replace panel over arbitrary strings, patterns, options, item
// streams and positions. Input: one byte of options, then fields of 16-bit characters separated
// by the character 0xFFFF: the pattern, the string, the replacement, then items (the first
// character of each is its kind), whose line's rows are made for each occurrence in its text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FindAndReplaceStrings.h"
#include "fuzz_check.h"
#include "fuzz_fields.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t options = data[0];
  std::vector<std::wstring> fields = fuzzinput::Fields(data + 1, size - 1);
  while (fields.size() < 3) fields.emplace_back();
  StringMatcher matcher{fields[0], (options & 1) != 0, (options & 2) != 0};
  const std::wstring& string = fields[1];
  const std::wstring& replacement = fields[2];

  // Occurrences: ascending, not overlapping, inside the string, each one the pattern.
  std::vector<size_t> positions;
  matcher.Find(string, positions);
  const size_t n = matcher.pattern.size();
  for (size_t i = 0; i < positions.size(); ++i) {
    Check(positions[i] + n <= string.size());
    if (i > 0) Check(positions[i] >= positions[i - 1] + n);
    if (matcher.wholeWord) Check(ifWholeWord(string, positions[i], positions[i] + n - 1));
  }

  // Replacing each occurrence, and a place anywhere: never beyond the string, and everything
  // outside the occurrence kept.
  std::vector<uint64_t> places(positions.begin(), positions.end());
  places.push_back(uint64_t(options) << 3);
  places.push_back(string.size());
  places.push_back((uint64_t(1) << 32) + positions.size());
  for (uint64_t place : places) {
    int low = 0, high = 0;
    SplitPosition(place, low, high);
    Check(JoinPosition(low, high) == place);
    const std::wstring replaced = matcher.ReplaceAt(string, JoinPosition(low, high), replacement);
    const std::wstring whole = CutAtNul(string);
    if (replaced != whole) {
      Check(place + n <= string.size());
      const std::wstring expected = CutAtNul(string.substr(0, size_t(place)) + replacement +
                                             string.substr(size_t(place) + n));
      Check(replaced == expected);
    }
  }
  ifWholeWord(string, string.size() + 1, string.size() + 3);

  // Rows of the occurrences in a line built from the remaining fields: each shows its hit where it
  // says, within a hundred characters either side, or is marked as lying across an item's border.
  std::vector<SeparatorItem> items;
  for (size_t i = 3; i < fields.size(); ++i) {
    const std::wstring& field = fields[i];
    items.push_back(
        {field.empty() ? 0 : int(field[0]) % 30, field.empty() ? L"" : field.substr(1)});
  }
  const MarkedLine line = MarkLine(items);
  std::wstring plain;
  for (const SeparatorItem& item : items) plain += item.text;
  Check(plain.size() == line.plainLength);
  std::vector<size_t> hits;
  matcher.Find(plain, hits);
  hits.push_back(plain.size() + (options >> 4));
  for (size_t hit : hits) {
    const HitRow row = RowOfOccurrence(line, hit, n);
    Check(row.position <= row.text.size());
    if (row.acrossItems || hit + n > plain.size()) continue;
    Check(row.text.size() <= 2 * kRowContext + n + 2);
    Check(row.text.compare(row.position, n, plain, hit, n) == 0);
  }
  return 0;
}
