/*
 * Finds pattern hits in wide strings, replaces one of them, and cuts the row texts that show hits.
 * Find and ReplaceAt compare folded copies but run the whole-word test and the edit on the
 * original string, which works because folding maps one character to one and shifts no index. For
 * a formatted line MarkLine comes first: its runs translate plain-text positions into places in
 * the marked text, and RowOfOccurrence looks them up and hands the bounds to Window. RowInString
 * goes to Window directly. The only shared state is the fold locale, which is not changed once
 * built.
 */
#include "FindAndReplaceStrings.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <iterator>

namespace {

// The separators of the whole-word test, and no others: the semicolon, the solidus, the low line,
// brackets and the hyperlink marker join words.
constexpr wchar_t kSeparators[] = {L'\n', L'\t', L' ', ItemMarker, L':', L'.', L',', L'@', L'&',
                                   L'|',  L'!',  L'*', L'-',        L'?', L'"', L'(', L')'};

// The C.UTF-8 locale object of the case folding, made on first use and freed at unload.
class FoldLocale {
 public:
  FoldLocale() {
    m_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    // The second spelling serves systems that list the same locale under that name. If both fail,
    // the handle stays null and Lower folds ASCII only.
    if (!m_locale) m_locale = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(nullptr));
  }
  ~FoldLocale() {
    if (m_locale) freelocale(m_locale);
  }
  // A copy would hold the same handle and free it twice.
  FoldLocale(const FoldLocale&) = delete;
  FoldLocale& operator=(const FoldLocale&) = delete;

  wchar_t Lower(wchar_t c) const {
    // ASCII needs no locale, so it folds even when none could be made: 'A' is 65, plus 32 gives
    // 97, 'a'.
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? wchar_t(c + 32) : c;
    if (!m_locale) return c;
    return wchar_t(towlower_l(wint_t(c), m_locale));
  }

 private:
  locale_t m_locale = locale_t(nullptr);
};

const FoldLocale& Locale() {
  static const FoldLocale locale;
  return locale;
}

}  // namespace

bool IsWordSeparator(wchar_t c) {
  return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators);
}

bool ifWholeWord(const std::wstring& string, size_t startPos, size_t lastPos) {
  const size_t size = string.size();
  // The size check comes before the read, so startPos - 1 stays inside the string. A start at 0
  // counts as bounded.
  if (startPos > 0 && (startPos > size || !IsWordSeparator(string[startPos - 1]))) return false;
  // The empty string is ruled out first, because size - 1 would wrap to a huge value.
  if (size == 0 || lastPos > size - 1) return false;
  if (lastPos == size - 1) return true;
  return IsWordSeparator(string[lastPos + 1]);
}

void PushIndexes(std::vector<size_t>& indices, size_t first, size_t second) {
  for (size_t i = first; i < second; ++i) indices.push_back(i);
}

wchar_t FoldCase(wchar_t c) { return Locale().Lower(c); }

void FoldInPlace(std::wstring& text) {
  const FoldLocale& locale = Locale();
  for (wchar_t& c : text) c = locale.Lower(c);
}

std::wstring FoldCase(const std::wstring& text) {
  std::wstring copy = text;
  FoldInPlace(copy);
  return copy;
}

std::wstring CutAtNul(std::wstring text) {
  const size_t nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

bool IsSpecialItem(int type) {
  switch (type) {
    case 1: case 2: case 3:                      // numerator, denominator, fraction end
    case 7: case 8: case 9: case 16:             // index base, upper, lower, end
    case 17: case 18: case 19: case 20: case 21:  // special symbol and its parts
      return true;
    default:
      return false;
  }
}

bool IsHyperlinkItem(int type) { return type == 25 || type == 8192; }

MarkedLine MarkLine(const std::vector<SeparatorItem>& items) {
  MarkedLine line;
  line.marked = ItemMarker;
  // Plain items side by side share one run.
  bool plainRunOpen = false;
  for (const SeparatorItem& item : items) {
    const bool special = IsSpecialItem(item.type), hyperlink = IsHyperlinkItem(item.type);
    if (special || hyperlink) {
      line.marked += ItemMarker;
      if (hyperlink) line.marked += HyperlinkMarker;
      // Recorded after the opening marks and before the text, so markedStart is the index of the
      // item's first own character. Plain "ab" then special "c" give runs {0, 1, 2} and {2, 4, 1}.
      line.runs.push_back({line.plainLength, line.marked.size(), item.text.size(), hyperlink});
      line.marked += item.text;
      if (hyperlink) line.marked += HyperlinkMarker;
      line.marked += ItemMarker;
      plainRunOpen = false;
    } else {
      if (!plainRunOpen) line.runs.push_back({line.plainLength, line.marked.size(), 0, false});
      plainRunOpen = true;
      line.runs.back().length += item.text.size();
      line.marked += item.text;
    }
    // Counts item text but no marks, and only after the run has stored its plainStart.
    line.plainLength += item.text.size();
  }
  line.marked += ItemMarker;
  return line;
}

std::wstring SeparatorLine(const std::vector<SeparatorItem>& items) {
  return MarkLine(items).marked;
}

namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The row that shows text[hitBegin, hitEnd) out of text[begin, end): at most kRowContext
// characters on either side, never half a surrogate pair, and nothing beyond a NUL (the row text
// ends at one); kEllipsis stands where the context is cut short.
HitRow Window(const std::wstring& text, size_t begin, size_t end, size_t hitBegin, size_t hitEnd) {
  size_t from = hitBegin - begin > kRowContext ? hitBegin - kRowContext : begin;
  size_t to = end - hitEnd > kRowContext ? hitEnd + kRowContext : end;
  bool cutBefore = from > begin, cutAfter = to < end;
  // Each cut moves toward the hit, dropping the half pair rather than exceeding the context limit.
  if (cutBefore && from < hitBegin && IsLowSurrogate(text[from]) && IsHighSurrogate(text[from - 1]))
    ++from;
  if (cutAfter && to > hitEnd && IsHighSurrogate(text[to - 1]) && IsLowSurrogate(text[to])) --to;
  // Walks back from the hit to the nearest NUL and starts just after it. The text is then taken to
  // begin there, so no ellipsis is shown.
  for (size_t i = hitBegin; i > from; --i) {
    if (text[i - 1] == L'\0') {
      from = i;
      cutBefore = false;
      break;
    }
  }
  if (const auto nul =
          std::find(text.begin() + ptrdiff_t(hitEnd), text.begin() + ptrdiff_t(to), L'\0');
      nul != text.begin() + ptrdiff_t(to)) {
    to = size_t(nul - text.begin());
    cutAfter = false;
  }
  HitRow row;
  row.text.reserve(to - from + 2);
  if (cutBefore) row.text += kEllipsis;
  row.text.append(text, from, to - from);
  if (cutAfter) row.text += kEllipsis;
  row.position = hitBegin - from + (cutBefore ? 1 : 0);
  return row;
}

// The run that holds the character at position of the plain text; null for none.
const MarkedLine::Run* RunAt(const MarkedLine& line, size_t position) {
  // Finds the first run starting after position; the one before it is the candidate. An empty run
  // shares its plainStart with the run that follows, so the later one is chosen.
  auto after =
      std::upper_bound(line.runs.begin(), line.runs.end(), position,
                       [](size_t p, const MarkedLine::Run& run) { return p < run.plainStart; });
  if (after == line.runs.begin()) return nullptr;
  const MarkedLine::Run& run = *(after - 1);
  return position - run.plainStart < run.length ? &run : nullptr;
}

size_t MarkedAt(const MarkedLine::Run& run, size_t position) {
  return run.markedStart + (position - run.plainStart);
}

}  // namespace

HitRow RowOfOccurrence(const MarkedLine& line, size_t position, size_t length) {
  const MarkedLine::Run* first = RunAt(line, position);
  // Index of the hit's last character; an empty hit uses its own position.
  const size_t last = length ? position + length - 1 : position;
  if (first && last - first->plainStart < first->length) {
    const size_t begin = MarkedAt(*first, position);
    HitRow row = Window(line.marked, first->markedStart, first->markedStart + first->length, begin,
                        begin + length);
    row.hyperlink = first->hyperlink;
    return row;
  }
  // Over a mark (or beyond the line, which changed since the host answered): the marked line.
  const size_t inner = line.marked.size() - 1;
  const MarkedLine::Run* end = RunAt(line, last);
  const size_t begin = first ? MarkedAt(*first, position) : inner;
  // With runs {0, 1, 2} and {2, 4, 1}, a hit at 1 of length 2 spans marked indexes 2 to 5, the
  // mark between the items included.
  const size_t stop = end ? MarkedAt(*end, last) + 1 : inner;
  HitRow row = Window(line.marked, 0, line.marked.size(), begin, std::max(begin, stop));
  row.acrossItems = true;
  return row;
}

HitRow RowInString(const std::wstring& string, size_t position, size_t length) {
  // Position is clamped first and length then to what remains, which meets Window's bounds:
  // position 8, length 5 in 10 characters becomes 8 to 10.
  const size_t begin = std::min(position, string.size());
  return Window(string, 0, string.size(), begin, begin + std::min(length, string.size() - begin));
}

std::wstring StringMatcher::Compared(const std::wstring& text) const {
  std::wstring copy = text;
  if (!caseSensitive) FoldInPlace(copy);
  return copy;
}

void StringMatcher::Find(const std::wstring& string, std::vector<size_t>& res) const {
  if (pattern.empty()) return;
  const std::wstring text = Compared(string);
  const std::wstring what = Compared(pattern);
  const size_t n = what.size();
  // Stepping by the whole pattern keeps hits apart: "aa" in "aaaa" is found at 0 and 2. The empty
  // pattern was turned away above, so each step advances.
  for (size_t p = text.find(what); p != std::wstring::npos; p = text.find(what, p + n)) {
    if (!wholeWord || ifWholeWord(string, p, p + n - 1)) res.push_back(p);
  }
}

std::wstring StringMatcher::ReplaceAt(const std::wstring& string, uint64_t position,
                                      const std::wstring& replacement) const {
  const size_t n = pattern.size();
  // Compared in 64 bits before narrowing, and position is known to be below the size before it is
  // subtracted.
  if (n == 0 || position >= string.size() || string.size() - position < n) return CutAtNul(string);
  const size_t p = size_t(position);
  const std::wstring what = Compared(pattern);
  const std::wstring found = Compared(string.substr(p, n));
  if (found != what || (wholeWord && !ifWholeWord(string, p, p + n - 1))) return CutAtNul(string);
  std::wstring copy = string;
  copy.replace(p, n, replacement);
  return CutAtNul(std::move(copy));
}

namespace {
// The process identifiers whose start keeps the results.
constexpr int kKeepingProcesses[] = {0, 10093, 10095, 10096, 10124, 10125, 10165, 10166, 32418};
}  // namespace

bool IsWrongProcessType(int type) {
  return std::find(std::begin(kKeepingProcesses), std::end(kKeepingProcesses), type) !=
         std::end(kKeepingProcesses);
}

bool FirstSearchOfSystemCell(std::map<int, bool>& searched, int id) {
  // emplace leaves an existing entry alone and reports whether it inserted, so a repeated id gives
  // false.
  return searched.emplace(id, true).second;
}
