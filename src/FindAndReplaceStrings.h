// String matching of the find-and-replace panel: the occurrences of a pattern in a plain string,
// the whole-word test, the replacement of one occurrence, the marked form of a formatted text line
// and the row text cut around a hit. Positions are 0-based indexes of wide characters. Pure code:
// no host calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Encloses the text of a special item of a marked line, and starts and ends the line.
inline constexpr wchar_t ItemMarker = L'\u2622';
// Encloses, inside item markers, the text of a hyperlink item.
inline constexpr wchar_t HyperlinkMarker = L'\u2623';
// "No position", as std::wstring::npos.
inline constexpr size_t kNoPosition = std::wstring::npos;
// The row number that stands for every row.
inline constexpr size_t AllRows = static_cast<size_t>(-2);

// Whether the characters from startPos to lastPos inclusive form a whole word of string. Answers
// false, without reading past the end, for positions beyond the end.
bool ifWholeWord(const std::wstring& string, size_t startPos, size_t lastPos);
bool IsWordSeparator(wchar_t c);

// Appends first, first + 1, ..., second - 1; nothing when first is not below second.
void PushIndexes(std::vector<size_t>& indices, size_t first, size_t second);

// Lower case of one character by the C library's simple Unicode case mapping (one code point in,
// one out), taken from a C.UTF-8 locale object made once: the process's global locale plays no
// part, so a host left in the "C" locale folds Cyrillic or Greek letters as well.
wchar_t FoldCase(wchar_t c);
// Every character folded; positions do not move.
std::wstring FoldCase(const std::wstring& text);
void FoldInPlace(std::wstring& text);

// Whether the start of a process with this host id keeps the results.
bool IsWrongProcessType(int type);
// True the first time a system cell number is met in the map of those searched, which notes it.
bool FirstSearchOfSystemCell(std::map<int, bool>& searched, int id);

// A 64-bit character position kept in two 32-bit fields: the low half and the high half.
inline uint64_t JoinPosition(int low, int high) {
  return uint64_t(uint32_t(low)) | (uint64_t(uint32_t(high)) << 32);
}
inline void SplitPosition(uint64_t position, int& low, int& high) {
  low = int(uint32_t(position & 0xFFFFFFFFu));
  high = int(uint32_t(position >> 32));
}

// The text up to its first NUL character.
std::wstring CutAtNul(std::wstring text);

// One item of a formatted text line: its kind (the host's text-item code) and its text.
struct SeparatorItem {
  int type = 0;
  std::wstring text;
};
// Kinds of item whose text a marked line encloses in item markers (fractions, indexes, special
// symbols), and the two hyperlink kinds.
bool IsSpecialItem(int type);
bool IsHyperlinkItem(int type);
// The marked line of a text line's items: item marker, then each item's text (special items
// enclosed in item markers, hyperlinks in item marker + hyperlink marker pairs), item marker.
std::wstring SeparatorLine(const std::vector<SeparatorItem>& items);
// Appends one item to a marked line being built (without the line's leading and closing marks).
void AppendSeparatorItem(std::wstring& line, int type, const std::wstring& text);

// The pattern of one search with its options; every operation reads it as given.
struct StringMatcher {
  std::wstring pattern;
  bool caseSensitive = false;
  bool wholeWord = false;

  // Appends the position of every occurrence of the pattern in string, ascending and never
  // overlapping; with whole words only the occurrences bounded by separators or the string's ends.
  void Find(const std::wstring& string, std::vector<size_t>& res) const;
  // The next hit in a marked line at or after lastPos and the row text that holds it: the text
  // between the nearest marks around the hit's start. lastPos becomes the position after the hit,
  // or kNoPosition when there is none (the line is then answered as it is). inLinePos is the hit's
  // position in the row text; isHyper is set when a mark around it is a hyperlink's.
  std::wstring NextForList(const std::wstring& corLine, size_t& lastPos, size_t& inLinePos,
                           bool& isHyper) const;
  // string with the occurrence at position replaced by replacement, cut at its first NUL. The
  // occurrence is replaced only when the pattern still stands there as the search judged it (case
  // and whole word); otherwise, a place beyond the end included, the string is answered unchanged.
  std::wstring ReplaceAt(const std::wstring& string, uint64_t position,
                         const std::wstring& replacement) const;

 private:
  // The string as the comparison sees it: folded unless case-sensitive.
  std::wstring Compared(const std::wstring& text) const;
};
