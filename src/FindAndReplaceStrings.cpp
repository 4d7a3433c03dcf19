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

constexpr wchar_t kMarkers[] = {ItemMarker, HyperlinkMarker, 0};

// The C.UTF-8 locale object of the case folding, made on first use and freed at unload.
class FoldLocale {
 public:
  FoldLocale() {
    m_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!m_locale) m_locale = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(nullptr));
  }
  ~FoldLocale() {
    if (m_locale) freelocale(m_locale);
  }
  FoldLocale(const FoldLocale&) = delete;
  FoldLocale& operator=(const FoldLocale&) = delete;

  wchar_t Lower(wchar_t c) const {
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
  if (startPos > 0 && (startPos > size || !IsWordSeparator(string[startPos - 1]))) return false;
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

void AppendSeparatorItem(std::wstring& line, int type, const std::wstring& text) {
  if (IsSpecialItem(type)) {
    line += ItemMarker;
    line += text;
    line += ItemMarker;
  } else if (IsHyperlinkItem(type)) {
    line += ItemMarker;
    line += HyperlinkMarker;
    line += text;
    line += HyperlinkMarker;
    line += ItemMarker;
  } else {
    line += text;
  }
}

std::wstring SeparatorLine(const std::vector<SeparatorItem>& items) {
  std::wstring line(1, ItemMarker);
  for (const SeparatorItem& item : items) AppendSeparatorItem(line, item.type, item.text);
  line += ItemMarker;
  return line;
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
  for (size_t p = text.find(what); p != std::wstring::npos; p = text.find(what, p + n)) {
    if (!wholeWord || ifWholeWord(string, p, p + n - 1)) res.push_back(p);
  }
}

std::wstring StringMatcher::NextForList(const std::wstring& corLine, size_t& lastPos,
                                        size_t& inLinePos, bool& isHyper) const {
  if (lastPos > corLine.size()) {
    lastPos = kNoPosition;
    return corLine;
  }
  if (pattern.empty()) {
    lastPos = kNoPosition;
    return corLine;
  }
  const std::wstring text = Compared(corLine);
  const std::wstring what = Compared(pattern);
  const size_t n = what.size();
  size_t p = text.find(what, lastPos);
  // Rejected candidates may overlap the next one: go on one character further each time.
  while (wholeWord && p != std::wstring::npos && !ifWholeWord(corLine, p, p + n - 1))
    p = p + 1 > text.size() ? std::wstring::npos : text.find(what, p + 1);
  lastPos = p;
  if (p == std::wstring::npos) return corLine;

  const size_t before = corLine.find_last_of(kMarkers, p);
  const size_t after = corLine.find_first_of(kMarkers, p);
  if ((before != std::wstring::npos && corLine[before] == HyperlinkMarker) ||
      (after != std::wstring::npos && corLine[after] == HyperlinkMarker))
    isHyper = true;
  const size_t start = before == std::wstring::npos ? 0 : before + 1;
  const size_t end = after == std::wstring::npos ? corLine.size() : after;
  lastPos = p + n;
  // A pattern that starts with a mark leaves no piece before the next mark.
  if (start > end || start > p) {
    inLinePos = 0;
    return std::wstring();
  }
  inLinePos = p - start;
  return CutAtNul(corLine.substr(start, end - start));
}

std::wstring StringMatcher::ReplaceAt(const std::wstring& string, uint64_t position,
                                      const std::wstring& replacement) const {
  const size_t n = pattern.size();
  if (n == 0 || position >= string.size() || string.size() - position < n)
    return CutAtNul(string);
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
  return searched.emplace(id, true).second;
}
