// String matching of the find-and-replace panel over arbitrary strings, patterns, options, item
// streams and positions. Input: one byte of options, then fields of 16-bit characters separated
// by the character 0xFFFF: the pattern, the string, the replacement, then items (the first
// character of each is its kind).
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
      const std::wstring expected =
          CutAtNul(string.substr(0, size_t(place)) + replacement + string.substr(size_t(place) + n));
      Check(replaced == expected);
    }
  }
  ifWholeWord(string, string.size() + 1, string.size() + 3);

  // Row texts of a marked line built from the remaining fields.
  std::vector<SeparatorItem> items;
  for (size_t i = 3; i < fields.size(); ++i) {
    const std::wstring& field = fields[i];
    items.push_back({field.empty() ? 0 : int(field[0]) % 30, field.empty() ? L"" : field.substr(1)});
  }
  const std::wstring line = items.empty() ? string : SeparatorLine(items);
  size_t lastPos = options & 4 ? line.size() + 1 : 0;
  size_t previous = lastPos;
  for (size_t guard = 0; guard <= line.size() + 1; ++guard) {
    size_t inLinePos = 0;
    bool isHyper = false;
    const std::wstring row = matcher.NextForList(line, lastPos, inLinePos, isHyper);
    if (lastPos == kNoPosition) {
      Check(row == line);
      break;
    }
    Check(lastPos <= line.size() && lastPos > previous);
    // The row text ends at a NUL; a hit after one lies beyond it.
    if (line.find(L'\0') == std::wstring::npos) Check(inLinePos <= row.size());
    Check(row.size() <= line.size());
    previous = lastPos;
  }
  return 0;
}
