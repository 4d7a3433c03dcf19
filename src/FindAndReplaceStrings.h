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

// A formatted text line in marked form: item marker, then each item's text (special items
// enclosed in item markers, hyperlinks in item marker + hyperlink marker pairs), item marker. Its
// runs are the pieces between two marks: the texts of plain items side by side, or the text of
// one special or hyperlink item. The host's searches count positions in the line's plain text,
// its items' texts joined; a run says where its characters stand in both.
struct MarkedLine {
  struct Run {
    size_t plainStart = 0;
    size_t markedStart = 0;
    size_t length = 0;
    bool hyperlink = false;
  };
  std::wstring marked;
  std::vector<Run> runs;
  // Characters of the plain text.
  size_t plainLength = 0;
};
MarkedLine MarkLine(const std::vector<SeparatorItem>& items);
// The marked form alone.
std::wstring SeparatorLine(const std::vector<SeparatorItem>& items);

// How much of the text around a hit its row shows on either side.
inline constexpr size_t kRowContext = 100;
// Marks a row text cut short of its item's text.
inline constexpr wchar_t kEllipsis = L'\u2026';

// One row of the hit list: the text shown, where the hit starts in it, and where the hit lies.
struct HitRow {
  std::wstring text;
  size_t position = 0;
  // Inside a hyperlink item.
  bool hyperlink = false;
  // Across the border of an item that the marked line encloses: no row text can show it whole,
  // and replacing it would move characters from one item into another.
  bool acrossItems = false;
  // The hit may not be replaced because of where it lies.
  bool Fixed() const { return hyperlink || acrossItems; }
};
// The row of the hit of length characters at position of the line's plain text: the hit within
// its run, or, when it runs over a mark, within the marked line itself. At most kRowContext
// characters are shown on either side of the hit, and a cut is marked by kEllipsis.
HitRow RowOfOccurrence(const MarkedLine& line, size_t position, size_t length);
// The row of the hit at position of a plain string (length characters), shown as above.
HitRow RowInString(const std::wstring& string, size_t position, size_t length);

// The pattern of one search with its options; every operation reads it as given.
struct StringMatcher {
  std::wstring pattern;
  bool caseSensitive = false;
  bool wholeWord = false;

  // Appends the position of every occurrence of the pattern in string, ascending and never
  // overlapping; with whole words only the occurrences bounded by separators or the string's ends.
  void Find(const std::wstring& string, std::vector<size_t>& res) const;
  // string with the occurrence at position replaced by replacement, cut at its first NUL. The
  // occurrence is replaced only when the pattern still stands there as the search judged it (case
  // and whole word); otherwise, a place beyond the end included, the string is answered unchanged.
  std::wstring ReplaceAt(const std::wstring& string, uint64_t position,
                         const std::wstring& replacement) const;

 private:
  // The string as the comparison sees it: folded unless case-sensitive.
  std::wstring Compared(const std::wstring& text) const;
};
