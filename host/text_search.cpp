/*
 * Finds, tests and replaces a pattern in the joined text of a line's items, and across the lines
 * of a text body. The free functions share one case folding and one rule for whole words; the line
 * methods add a rule about certain item kinds, and the body methods walk the lines. Searches on
 * lines and bodies go through a stall, which can repeat a kept answer instead of searching. A
 * replacement first makes sure of the occurrence, then splices the new text into the items, so
 * positions count characters of the joined text, not of an item.
 */
#include "host/text_search.h"

#include <algorithm>
#include <climits>

#include <locale.h>
#include <wctype.h>

#include "host/host.h"
#include "host/texts.h"

namespace host {

wchar_t FoldCase(wchar_t c) {
  // Made once, on the first call, and kept from then on. Without a C.UTF-8 locale the plain C one
  // takes its place, so that towlower_l does not get a null locale.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), loc));
}

bool IsWordSeparator(wchar_t c) {
  // A character not listed here belongs to a word: "a-b" holds the whole word "a", while "a/b" and
  // "a_b" do not.
  static const std::wstring separators = L"\n\t \u2622:.,@&|!*-?\"()";
  return separators.find(c) != std::wstring::npos;
}

namespace {
// Folds one character to one character, so the length stays the same and a position found in the
// folded copy is valid in the original.
std::wstring Folded(const std::wstring& s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = FoldCase(c);
  return out;
}

// Needs position + length to lie within the text; both callers have matched the pattern there
// first. In "ab cd", position 3 and length 2 pass: a space stands before, and the end, 5, is the
// text's size.
bool Bounded(const std::wstring& text, size_t position, size_t length) {
  const size_t end = position + length;
  return (position == 0 || IsWordSeparator(text[position - 1])) &&
         (end == text.size() || IsWordSeparator(text[end]));
}

// The occurrences at or after from of pattern in text, each offered to accept until it takes
// one; npos when it takes none. Case is folded in both when not case-sensitive; whole words are
// bounded in the text as it stands.
template <class Accept>
size_t FindAccepted(const std::wstring& text, const std::wstring& pattern, size_t from,
                    bool caseSensitive, bool wholeWord, Accept accept) {
  // An empty pattern would match at every position, so it counts as not found.
  if (pattern.empty() || from >= text.size()) return std::wstring::npos;
  const std::wstring t = caseSensitive ? text : Folded(text);
  const std::wstring p = caseSensitive ? pattern : Folded(pattern);
  // Goes on one character after a refused match, not after its end, so overlapping ones are
  // offered too: "aa" in "aaa" is tried at 0 and at 1.
  for (size_t at = t.find(p, from); at != std::wstring::npos; at = t.find(p, at + 1))
    if ((!wholeWord || Bounded(text, at, p.size())) && accept(at)) return at;
  return std::wstring::npos;
}
}  // namespace

bool OccursAt(const std::wstring& text, const std::wstring& pattern, size_t position,
              bool caseSensitive, bool wholeWord) {
  // The position is compared with the size first, since the unsigned subtraction would wrap for a
  // position beyond the end.
  if (pattern.empty() || position > text.size() || text.size() - position < pattern.size())
    return false;
  for (size_t k = 0; k < pattern.size(); ++k) {
    const wchar_t a = text[position + k], b = pattern[k];
    if (caseSensitive ? a != b : FoldCase(a) != FoldCase(b)) return false;
  }
  return !wholeWord || Bounded(text, position, pattern.size());
}

size_t FindOccurrence(const std::wstring& text, const std::wstring& pattern, size_t from,
                      bool caseSensitive, bool wholeWord) {
  return FindAccepted(text, pattern, from, caseSensitive, wholeWord, [](size_t) { return true; });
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

// True for an occurrence that lies wholly inside one item of kind 25 or 8192 and touches its start
// or end. With "x " before such an item "see page", the item spans 2 to 10: "see" at 2 and "page"
// at 6 are at an edge. An occurrence running over into another item is not.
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

size_t TextLineObject::FindWord(const std::wstring& pattern, size_t from, bool caseSensitive,
                                bool wholeWord) const {
  // A whole word at such an edge is passed over and the search goes on to the next occurrence.
  return FindAccepted(Joined(), pattern, from, caseSensitive, wholeWord, [&](size_t at) {
    return !wholeWord || !AtHyperlinkEdge(at, pattern.size());
  });
}

bool TextLineObject::SearchTextLine(int startPosition, int, const std::wstring& pattern,
                                    bool caseSensitive, bool wholeWord, int& position, int& coord) {
  return StalledOr(LineSearchStall(), position, coord, [&] {
    const size_t at =
        FindWord(pattern, size_t(std::max(startPosition, 0)), caseSensitive, wholeWord);
    // The result is handed out as an int, so a position that does not fit counts as not found.
    if (at == std::wstring::npos || at > size_t(INT_MAX)) return false;
    position = int(at);
    coord = coordinate;
    return true;
  });
}

// The new text goes entirely into the item where the old one begins and so takes that item's font;
// later items only lose characters, and stay even when emptied. Replacing 3 characters at 2 in the
// items "abc" and "def" with "X" leaves "abX" and "f".
void TextLineObject::Splice(size_t position, size_t length, const std::wstring& text) {
  if (m_items.empty()) AddItem();
  // The item the position lies in; the end of the line belongs to the last item.
  size_t start = 0, index = 0;
  for (; index + 1 < m_items.size(); ++index) {
    const size_t end = start + m_items[index]->Value().text.size();
    // A position on the border of two items belongs to the later one.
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
  // The subtraction cannot wrap, since OccursAt has shown that the line contains oldText. Without
  // othersLength the line may become empty.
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

bool TextBody::Search(int startPosition, int startLine, const std::wstring& pattern,
                      bool caseSensitive, bool wholeWord, int& position, int& line) const {
  return StalledOr(TextSearchStall(), position, line, [&] {
    size_t from = size_t(std::max(startPosition, 0));
    // The start position holds for the first line searched only; later lines are searched from 0.
    for (int l = std::max(startLine, 0); l < LineCount(); ++l, from = 0) {
      const size_t at = m_lines[size_t(l)]->FindWord(pattern, from, caseSensitive, wholeWord);
      if (at != std::wstring::npos && at <= size_t(INT_MAX)) {
        position = int(at);
        line = l;
        return true;
      }
    }
    return false;
  });
}

bool TextBody::ReplaceAt(int position, int line, const std::wstring& oldText,
                         const std::wstring& newText, bool caseSensitive, bool wholeWord,
                         bool onward) {
  // Onward takes the first occurrence at or after the place given; otherwise the old text must
  // stand exactly at position in that line.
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
