// The host's text search and the find panel's own matcher fold case and bound whole words by the
// same rules, written twice (the library never uses host code): one table of cases runs through
// both, and every character is folded and tested as a separator by both, so they cannot drift
// apart.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "FindAndReplaceStrings.h"
#include "host/text_search.h"
#include "host/texts.h"

namespace {

struct Case {
  std::wstring text, pattern;
  bool caseSensitive, wholeWord;
  std::vector<size_t> positions;
};

const Case kCases[] = {
    {L"Bolt bolt BOLT", L"bolt", false, false, {0, 5, 10}},
    {L"Bolt bolt BOLT", L"bolt", true, false, {5}},
    {L"Винт М8 ВИНТ винт", L"винт", false, false, {0, 8, 13}},
    {L"ΣΟΦΙΑ σοφία Σοφια", L"σοφια", false, false, {0, 12}},
    {L"ÉCROU écrou Écrou", L"écrou", false, false, {0, 6, 12}},
    {L"ÉCROU écrou", L"écrou", true, false, {6}},
    // One character in, one out: U+0130 folds to a plain i, and ß stays itself.
    {L"\u0130stanbul istanbul", L"istanbul", false, false, {0, 9}},
    {L"STRASSE straße STRAßE", L"straße", false, false, {8, 15}},
    // Occurrences never overlap.
    {L"aaaa", L"aa", false, false, {0, 2}},
    {L"abab aabb", L"ab", false, false, {0, 2, 6}},
    // Every separator bounds a word, on either side.
    {L"ab\nab\tab ab:ab.ab,ab@ab&ab|ab!ab*ab-ab?ab\"ab(ab)ab",
     L"ab",
     false,
     true,
     {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48}},
    {std::wstring(L"ab") + ItemMarker + L"ab", L"ab", false, true, {0, 3}},
    // No other character does.
    {L"ab;ab/ab_ab=ab[ab]ab{ab}ab<ab>ab'ab+ab", L"ab", false, true, {}},
    {std::wstring(L"x") + HyperlinkMarker + L"ab", L"ab", false, true, {}},
    {L"(Ab) xab abx ab", L"ab", false, true, {1, 13}},
    {L"(Ab) ab", L"ab", true, true, {5}},
    {L"Винт винтовой ВИНТ", L"винт", false, true, {0, 14}},
    // A rejected candidate is passed and the search goes on after it.
    {L"abab ab", L"ab", false, true, {5}},
    {L"", L"ab", false, false, {}},
};

std::vector<size_t> LibraryPositions(const Case& c) {
  std::vector<size_t> positions;
  StringMatcher{c.pattern, c.caseSensitive, c.wholeWord}.Find(c.text, positions);
  return positions;
}

// The host's plain-string search, asked again after each occurrence.
std::vector<size_t> HostPositions(const Case& c) {
  std::vector<size_t> positions;
  for (size_t at = host::FindOccurrence(c.text, c.pattern, 0, c.caseSensitive, c.wholeWord);
       at != std::wstring::npos; at = host::FindOccurrence(c.text, c.pattern, at + c.pattern.size(),
                                                           c.caseSensitive, c.wholeWord))
    positions.push_back(at);
  return positions;
}

// The host's search in a drawing text of that one line, asked as the find panel asks it.
std::vector<size_t> HostTextPositions(const Case& c) {
  std::vector<size_t> positions;
  zvapi::SmartPtr<host::FreeText> text(new host::FreeText);
  host::TextValue value(1);
  host::ItemValue item;
  item.text = c.text;
  value.back().items.push_back(item);
  text->Assign(value);
  int pos = 0, line = 0;
  for (int askPos = 0;
       text->SearchText(askPos, 0, c.pattern, c.caseSensitive, c.wholeWord, pos, line);
       askPos = pos + int(c.pattern.size()))
    positions.push_back(size_t(pos));
  return positions;
}

TEST(FoldingRules, OneTableThroughTheHostsSearchAndTheLibrarysMatcher) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // Neither side folds by the process's locale.
  for (const char* locale : {"C", "C.UTF-8"}) {
    std::setlocale(LC_ALL, locale);
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(locale) + " case " + std::to_string(&c - kCases));
      EXPECT_EQ(LibraryPositions(c), c.positions);
      EXPECT_EQ(HostPositions(c), c.positions);
      EXPECT_EQ(HostTextPositions(c), c.positions);
      // And at every place: the pattern stands there for both, or for neither.
      const StringMatcher matcher{c.pattern, c.caseSensitive, c.wholeWord};
      for (size_t at = 0; at + c.pattern.size() <= c.text.size(); ++at) {
        const std::wstring piece = c.text.substr(at, c.pattern.size());
        const bool same =
            c.caseSensitive ? piece == c.pattern : FoldCase(piece) == FoldCase(c.pattern);
        const bool library =
            same && (!c.wholeWord || ifWholeWord(c.text, at, at + c.pattern.size() - 1));
        EXPECT_EQ(host::OccursAt(c.text, c.pattern, at, c.caseSensitive, c.wholeWord), library)
            << at;
      }
    }
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(FoldingRules, EveryCharacterFoldsAndSeparatesAlike) {
  size_t foldDiffer = 0, separatorDiffer = 0;
  wchar_t firstFold = 0, firstSeparator = 0;
  for (wchar_t c = 0; c <= 0x10FFFF; ++c) {
    if (host::FoldCase(c) != FoldCase(c) && !foldDiffer++) firstFold = c;
    if (host::IsWordSeparator(c) != IsWordSeparator(c) && !separatorDiffer++) firstSeparator = c;
  }
  EXPECT_EQ(foldDiffer, 0u) << "first at U+" << std::hex << unsigned(firstFold);
  EXPECT_EQ(separatorDiffer, 0u) << "first at U+" << std::hex << unsigned(firstSeparator);
}

}  // namespace
