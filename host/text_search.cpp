#include "host/text_search.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <type_traits>

#include <locale.h>
#include <wctype.h>

#include "host/host.h"
#include "host/texts.h"

namespace host {

wchar_t FoldCase(wchar_t c) {
  // What the mapping gives for ASCII, without a call per character.
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? wchar_t(c + 32) : c;
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), loc));
}

bool IsWordSeparator(wchar_t c) {
  static const std::wstring separators = L"\n\t \u2622:.,@&|!*-?\"()";
  return separators.find(c) != std::wstring::npos;
}

namespace {
// Scratch strings of the searches: a search over many small texts allocates nothing once they
// have grown. The last pattern is kept folded, and a byte a character as it stands and folded
// where every character fits in one.
struct SearchScratch {
  std::wstring joined, text, pattern, patternSource;
  std::string narrowPattern, narrowFolded;
  bool patternFits = false, foldedFits = false;
};
SearchScratch& Scratch() {
  thread_local SearchScratch scratch;
  return scratch;
}

std::wstring_view FoldedInto(std::wstring_view s, std::wstring& out) {
  out.assign(s.begin(), s.end());
  for (wchar_t& c : out) c = FoldCase(c);
  return out;
}

bool FitsByte(wchar_t c) { return static_cast<uint32_t>(c) < 0x100; }

// The characters a byte each; false when one does not fit.
bool NarrowInto(std::wstring_view s, std::string& out) {
  out.clear();
  for (wchar_t c : s) {
    if (!FitsByte(c)) return false;
    out += static_cast<char>(c);
  }
  return true;
}

// Patterns are short: compared here rather than by a call for each text searched.
bool Same(const std::wstring& a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

const SearchScratch& Patterns(std::wstring_view pattern) {
  SearchScratch& scratch = Scratch();
  if (!Same(scratch.patternSource, pattern)) {
    scratch.patternSource.assign(pattern.begin(), pattern.end());
    FoldedInto(pattern, scratch.pattern);
    scratch.patternFits = NarrowInto(pattern, scratch.narrowPattern);
    scratch.foldedFits = NarrowInto(scratch.pattern, scratch.narrowFolded);
  }
  return scratch;
}

std::wstring_view FoldedPattern(std::wstring_view pattern) { return Patterns(pattern).pattern; }

std::wstring_view PatternAsCompared(const std::wstring& pattern, bool caseSensitive) {
  return caseSensitive ? std::wstring_view(pattern) : FoldedPattern(pattern);
}

wchar_t Wide(wchar_t c) { return c; }
wchar_t Wide(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }

template <class Char>
bool Bounded(std::basic_string_view<Char> text, size_t position, size_t length) {
  const size_t end = position + length;
  return (position == 0 || IsWordSeparator(Wide(text[position - 1]))) &&
         (end == text.size() || IsWordSeparator(Wide(text[end])));
}

// The first occurrence at or after from of pattern in compared (text as the comparison sees it,
// pattern likewise); whole words are bounded in text.
template <class Char>
size_t FindCompared(std::basic_string_view<Char> text, std::basic_string_view<Char> compared,
                    std::basic_string_view<Char> pattern, size_t from, bool wholeWord) {
  for (size_t at = compared.find(pattern, from); at != std::basic_string_view<Char>::npos;
       at = compared.find(pattern, at + 1))
    if (!wholeWord || Bounded(text, at, pattern.size())) return at;
  return std::wstring::npos;
}

// The same in a line: a whole word is never taken at the inner edge of a hyperlink item. The
// line object is reached only for a whole word found.
template <class Line, class Char>
size_t FindInLine(Line line, std::basic_string_view<Char> joined,
                  std::basic_string_view<Char> compared, std::basic_string_view<Char> pattern,
                  size_t from, bool wholeWord) {
  if (pattern.empty() || from >= joined.size()) return std::wstring::npos;
  for (size_t at = FindCompared(joined, compared, pattern, from, wholeWord);
       at != std::wstring::npos; at = FindCompared(joined, compared, pattern, at + 1, wholeWord))
    if (!wholeWord || !line().AtHyperlinkEdge(at, pattern.size())) return at;
  return std::wstring::npos;
}
}  // namespace

bool OccursAt(const std::wstring& text, const std::wstring& pattern, size_t position,
              bool caseSensitive, bool wholeWord) {
  if (pattern.empty() || position > text.size() || text.size() - position < pattern.size())
    return false;
  for (size_t k = 0; k < pattern.size(); ++k) {
    const wchar_t a = text[position + k], b = pattern[k];
    if (caseSensitive ? a != b : FoldCase(a) != FoldCase(b)) return false;
  }
  return !wholeWord || Bounded<wchar_t>(text, position, pattern.size());
}

size_t FindOccurrence(const std::wstring& text, const std::wstring& pattern, size_t from,
                      bool caseSensitive, bool wholeWord) {
  if (pattern.empty() || from >= text.size()) return std::wstring::npos;
  if (caseSensitive) return FindCompared<wchar_t>(text, text, pattern, from, wholeWord);
  const std::wstring_view folded = FoldedPattern(pattern);
  return FindCompared<wchar_t>(text, FoldedInto(text, Scratch().text), folded, from, wholeWord);
}

SearchStall& TextSearchStall() {
  static SearchStall stall;
  return stall;
}

SearchStall& LineSearchStall() {
  static SearchStall stall;
  return stall;
}

void ResetSearchStalls() {
  TextSearchStall() = {};
  LineSearchStall() = {};
}

// ---- lines and texts ------------------------------------------------------------------------

std::wstring TextLineObject::Joined() const {
  std::wstring out;
  for (const auto& item : m_items) out += item->Value().text;
  return out;
}

bool TextLineObject::AtHyperlinkEdge(size_t position, size_t length) const {
  size_t start = 0;
  for (const auto& item : m_items) {
    const size_t end = start + item->Value().text.size();
    const int kind = int(item->Value().kind);
    if ((kind == 25 || kind == 8192) && (position == start || position + length == end) &&
        position >= start && position + length <= end)
      return true;
    start = end;
  }
  return false;
}

std::wstring_view TextLineObject::JoinedView(std::wstring& scratch) const {
  if (m_items.size() == 1) return m_items.front()->Value().text;
  scratch.clear();
  for (const auto& item : m_items) scratch += item->Value().text;
  return scratch;
}

size_t TextLineObject::FindWord(const std::wstring& pattern, size_t from, bool caseSensitive,
                                bool wholeWord) const {
  SearchScratch& scratch = Scratch();
  const std::wstring_view joined = JoinedView(scratch.joined);
  if (pattern.empty() || from >= joined.size()) return std::wstring::npos;
  // The line is folded once for all the occurrences tried.
  const std::wstring_view compared = caseSensitive ? joined : FoldedInto(joined, scratch.text);
  return FindInLine([this]() -> const TextLineObject& { return *this; }, joined, compared,
                     PatternAsCompared(pattern, caseSensitive), from, wholeWord);
}

bool TextLineObject::SearchTextLine(int startPosition, int, const std::wstring& pattern,
                                    bool caseSensitive, bool wholeWord, int& position, int& coord) {
  return StalledOr(LineSearchStall(), position, coord, [&] {
    const size_t at =
        FindWord(pattern, size_t(std::max(startPosition, 0)), caseSensitive, wholeWord);
    if (at == std::wstring::npos || at > size_t(INT_MAX)) return false;
    position = int(at);
    coord = coordinate;
    return true;
  });
}

void TextLineObject::Splice(size_t position, size_t length, const std::wstring& text) {
  if (m_items.empty()) AddItem();
  // The item the position lies in; the end of the line belongs to the last item.
  size_t start = 0, index = 0;
  for (; index + 1 < m_items.size(); ++index) {
    const size_t end = start + m_items[index]->Value().text.size();
    if (position < end) break;
    start = end;
  }
  std::wstring& first = m_items[index]->m_value.text;
  const size_t local = std::min(position - start, first.size());
  const size_t cut = std::min(length, first.size() - local);
  first.replace(local, cut, text);
  length -= cut;
  for (size_t j = index + 1; j < m_items.size() && length > 0; ++j) {
    std::wstring& next = m_items[j]->m_value.text;
    const size_t more = std::min(length, next.size());
    next.erase(0, more);
    length -= more;
  }
  Changed();
}

namespace {

// A replacement that would leave a text with no character is refused: the object would be
// degenerate. The host reports it as its last error 10.
bool RefuseEmpty(size_t resultLength) {
  if (resultLength > 0) return false;
  if (Host* host = Host::Current()) host->Error().SetError(zvapi::etError10);
  return true;
}

}  // namespace

bool TextLineObject::ReplaceOccurrence(int position, const std::wstring& oldText,
                                       const std::wstring& newText, bool caseSensitive,
                                       bool wholeWord, std::optional<size_t> othersLength) {
  const std::wstring joined = Joined();
  if (position < 0 || !OccursAt(joined, oldText, size_t(position), caseSensitive, wholeWord) ||
      (wholeWord && AtHyperlinkEdge(size_t(position), oldText.size())))
    return false;
  if (othersLength && RefuseEmpty(*othersLength + joined.size() - oldText.size() + newText.size()))
    return false;
  Splice(size_t(position), oldText.size(), newText);
  return true;
}

bool TextLineObject::Replace(int position, int, const std::wstring& oldText,
                             const std::wstring& newText, bool caseSensitive, bool wholeWord, int) {
  return ReplaceOccurrence(position, oldText, newText, caseSensitive, wholeWord, std::nullopt);
}

TextLineObject* TextBody::LineObject(int index) const {
  if (index < 0 || index >= LineCount()) return nullptr;
  return m_lines[size_t(index)].get();
}

// The form's fields and its short texts fill the body's second cache line, just before the head
// of the object that the body starts.
static_assert(sizeof(TextBody) == 128);

template <class Char>
const Char* TextBody::SearchForm::Chars() const {
  if (2 * total * sizeof(Char) <= kLocalBytes) {
    if constexpr (std::is_same_v<Char, char>)
      return local.narrow + kLocalBytes - 2 * total;
    else
      return local.wide + kLocalBytes / sizeof(wchar_t) - 2 * total;
  }
  if constexpr (std::is_same_v<Char, char>)
    return spill->narrow.data();
  else
    return spill->wide.data();
}

template <class Char>
bool TextBody::SearchIn(const SearchForm& form, std::basic_string_view<Char> compared,
                        int startPosition, int startLine, bool caseSensitive, bool wholeWord,
                        int& position, int& line) const {
  const Char* chars = form.Chars<Char>();
  const size_t total = form.total;
  const int lines = form.lines;
  size_t from = size_t(std::max(startPosition, 0));
  for (int l = std::max(startLine, 0); l < lines; ++l, from = 0) {
    const size_t begin = l ? form.spill->ends[size_t(l) - 1] : 0;
    const size_t end = lines > 1 ? form.spill->ends[size_t(l)] : total;
    const std::basic_string_view<Char> joined(chars + begin, end - begin);
    const size_t at = FindInLine(
        [&]() -> const TextLineObject& { return *m_lines[size_t(l)]; }, joined,
        caseSensitive ? joined : std::basic_string_view<Char>(chars + total + begin, end - begin),
        compared, from, wholeWord);
    if (at != std::wstring::npos && at <= size_t(INT_MAX)) {
      position = int(at);
      line = l;
      return true;
    }
  }
  return false;
}

bool TextBody::Search(int startPosition, int startLine, const std::wstring& pattern,
                      bool caseSensitive, bool wholeWord, int& position, int& line) const {
  return StalledOr(TextSearchStall(), position, line, [&] {
    if (pattern.empty()) return false;
    const SearchForm& form = Form();
    if (!form.isNarrow)
      return SearchIn(form, PatternAsCompared(pattern, caseSensitive), startPosition, startLine,
                      caseSensitive, wholeWord, position, line);
    // A pattern with a character that does not fit in a byte occurs nowhere in such a text.
    const SearchScratch& patterns = Patterns(pattern);
    if (!(caseSensitive ? patterns.patternFits : patterns.foldedFits)) return false;
    return SearchIn(form,
                    std::string_view(caseSensitive ? patterns.narrowPattern : patterns.narrowFolded),
                    startPosition, startLine, caseSensitive, wholeWord, position, line);
  });
}

const TextBody::SearchForm& TextBody::MakeForm() const {
  SearchForm& form = m_form;
  size_t total = 0;
  bool narrow = true;
  for (const auto& line : m_lines) {
    for (const auto& item : line->Items()) {
      const std::wstring& text = item->Value().text;
      total += text.size();
      for (size_t i = 0; narrow && i < text.size(); ++i)
        narrow = FitsByte(text[i]) && FitsByte(FoldCase(text[i]));
    }
  }
  const bool local = 2 * total * (narrow ? 1 : sizeof(wchar_t)) <= SearchForm::kLocalBytes;
  if (!local || m_lines.size() > 1) {
    if (!form.spill) form.spill = std::make_unique<SearchForm::Spill>();
    // Only the kind in use keeps its characters.
    if (local || !narrow) std::string().swap(form.spill->narrow);
    if (local || narrow) std::wstring().swap(form.spill->wide);
    form.spill->ends.clear();
  } else {
    form.spill.reset();
  }
  form.total = total;
  form.isNarrow = narrow;
  auto fill = [&](auto* out) {
    using Char = std::remove_pointer_t<decltype(out)>;
    size_t at = 0;
    for (const auto& line : m_lines) {
      for (const auto& item : line->Items()) {
        for (wchar_t c : item->Value().text) {
          out[at] = static_cast<Char>(c);
          out[total + at] = static_cast<Char>(FoldCase(c));
          ++at;
        }
      }
      if (m_lines.size() > 1) form.spill->ends.push_back(at);
    }
  };
  if (narrow) {
    if (!local) form.spill->narrow.resize(2 * total);
    fill(const_cast<char*>(form.Chars<char>()));
  } else {
    if (!local) form.spill->wide.resize(2 * total);
    fill(const_cast<wchar_t*>(form.Chars<wchar_t>()));
  }
  form.lines = LineCount();
  form.known = true;
  return form;
}

bool TextBody::ReplaceAt(int position, int line, const std::wstring& oldText,
                         const std::wstring& newText, bool caseSensitive, bool wholeWord,
                         bool onward) {
  if (onward) {
    size_t from = size_t(std::max(position, 0));
    for (int l = std::max(line, 0); l < LineCount(); ++l, from = 0) {
      TextLineObject& object = *m_lines[size_t(l)];
      const size_t at = FindOccurrence(object.Joined(), oldText, from, caseSensitive, wholeWord);
      if (at == std::wstring::npos) continue;
      object.Splice(at, oldText.size(), newText);
      return true;
    }
    return false;
  }
  TextLineObject* l = LineObject(line);
  if (!l) return false;
  std::optional<size_t> others;
  if (keepsACharacter) {
    // The text stays whole while another line holds a character.
    others = 0;
    for (int i = 0; i < LineCount(); ++i)
      if (i != line) *others += m_lines[size_t(i)]->Joined().size();
  }
  return l->ReplaceOccurrence(position, oldText, newText, caseSensitive, wholeWord, others);
}

}  // namespace host
