// String matching of the find-and-replace panel: occurrences, whole words, marked lines, row texts
// and the replacement of one occurrence.
#include <clocale>
#include <gtest/gtest.h>

#include "FindAndReplaceStrings.h"

namespace {

constexpr wchar_t M = ItemMarker;
constexpr wchar_t H = HyperlinkMarker;

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? char(c) : '~';
  return out;
}

std::vector<size_t> Find(const std::wstring& text, const std::wstring& pattern, bool caseSensitive,
                         bool wholeWord) {
  StringMatcher matcher{pattern, caseSensitive, wholeWord};
  std::vector<size_t> res;
  matcher.Find(text, res);
  return res;
}

TEST(FindStrings, OccurrencesByCaseAndWholeWord) {
  struct Case {
    std::wstring text, pattern;
    bool caseSensitive, wholeWord;
    std::vector<size_t> positions;
  };
  const Case cases[] = {
      {L"abab", L"ab", false, false, {0, 2}},
      {L"aabb", L"ab", false, false, {1}},
      // Occurrences never overlap.
      {L"aaa", L"aa", false, false, {0}},
      {L"AB ab", L"ab", true, false, {3}},
      {L"AB ab", L"ab", false, false, {0, 3}},
      {L"ab-cd ab", L"ab", false, true, {0, 6}},
      {L"abc ab", L"ab", false, true, {4}},
      // The semicolon joins words; parentheses separate them.
      {L"x;ab", L"ab", false, true, {}},
      {L"(ab)", L"ab", false, true, {1}},
      {L"a/ab_ab=ab", L"ab", false, true, {}},
      {L"ab", L"ab", false, true, {0}},
      {std::wstring(L"x") + M + L"ab" + M, L"ab", false, true, {2}},
      {std::wstring(L"x") + H + L"ab", L"ab", false, true, {}},
      // Found but not whole: the search still goes on after it.
      {L"abab ab", L"ab", false, true, {5}},
      {L"123ab45", L"", false, false, {}},
      {L"", L"ab", false, false, {}},
      {L"0x1F inf 1e3", L"1e3", false, false, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " / " + Narrow(c.pattern));
    EXPECT_EQ(Find(c.text, c.pattern, c.caseSensitive, c.wholeWord), c.positions);
  }
}

TEST(FindStrings, WholeWordBounds) {
  struct Case {
    std::wstring text;
    size_t start, last;
    bool whole;
  };
  const Case cases[] = {
      {L"ab cd", 3, 4, true},   // ends on the last character
      {L"ab cd", 0, 1, true},   // starts on the first
      {L"ab cd", 3, 5, false},  // runs past the end
      {L"ab cd", 1, 1, false},
      {L"ab cd", 9, 10, false},  // starts beyond the end
      {L"", 0, 0, false},
      {L"a\tb\nc", 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " " + std::to_string(c.start));
    EXPECT_EQ(ifWholeWord(c.text, c.start, c.last), c.whole);
  }
  for (wchar_t c : std::wstring(L"\n\t :.,@&|!*-?\"()") + M) EXPECT_TRUE(IsWordSeparator(c));
  for (wchar_t c : std::wstring(L";/_=[]{}<>'+") + H) EXPECT_FALSE(IsWordSeparator(c));
}

TEST(FindStrings, MarkedLineAndRowTexts) {
  // A plain R, a numerator 1 and a denominator 2.
  const std::wstring line = SeparatorLine({{0, L"R"}, {1, L"1"}, {2, L"2"}});
  EXPECT_EQ(line, std::wstring() + M + L"R" + M + L"1" + M + M + L"2" + M + M);
  EXPECT_EQ(SeparatorLine({{8192, L"see"}, {23, L"s"}, {24, L"|"}, {999, L"x"}}),
            std::wstring() + M + M + H + L"see" + H + M + L"s|x" + M);

  StringMatcher two{L"2", false, false};
  size_t lastPos = 0, inLinePos = 99;
  bool isHyper = false;
  EXPECT_EQ(two.NextForList(line, lastPos, inLinePos, isHyper), L"2");
  EXPECT_EQ(inLinePos, 0u);
  EXPECT_EQ(lastPos, line.find(L'2') + 1);
  EXPECT_FALSE(isHyper);
  EXPECT_EQ(two.NextForList(line, lastPos, inLinePos, isHyper), line);
  EXPECT_EQ(lastPos, kNoPosition);

  struct Case {
    std::vector<SeparatorItem> items;
    std::wstring pattern;
    bool wholeWord;
    // Successive rows: text, position in it, hyperlink.
    std::vector<std::tuple<std::wstring, size_t, bool>> rows;
  };
  const Case cases[] = {
      {{{0, L"Part ab, ab"}}, L"AB", false, {{L"Part ab, ab", 5, false}, {L"Part ab, ab", 9, false}}},
      {{{0, L"go to "}, {8192, L"ab site"}, {0, L" ab"}},
       L"ab",
       false,
       {{L"ab site", 0, true}, {L" ab", 1, false}}},
      // A word at the edge of a hyperlink is no whole word: the hyperlink marker does not separate.
      {{{8192, L"ab"}, {0, L" ab"}}, L"ab", true, {{L" ab", 1, false}}},
      // Rejected candidates may overlap the accepted one.
      {{{0, L"aab ab"}}, L"ab", true, {{L"aab ab", 4, false}}},
      // A hit that runs over a mark gives the piece up to the mark; a hit that starts on one, none.
      {{{0, L"x12"}, {1, L"3"}}, std::wstring(L"12") + M + L"3", false, {{L"x12", 1, false}}},
      {{{1, L"3"}}, std::wstring(1, M) + L"3", false, {{L"", 0, false}}},
      {{{0, L"nothing"}}, L"ab", false, {}},
      {{{0, L"ab"}}, L"", false, {}},
  };
  for (const Case& c : cases) {
    const std::wstring marked = SeparatorLine(c.items);
    SCOPED_TRACE(Narrow(marked) + " / " + Narrow(c.pattern));
    StringMatcher matcher{c.pattern, false, c.wholeWord};
    std::vector<std::tuple<std::wstring, size_t, bool>> rows;
    size_t pos = 0;
    for (int guard = 0; guard < 10; ++guard) {
      size_t in = 0;
      bool hyper = false;
      std::wstring text = matcher.NextForList(marked, pos, in, hyper);
      if (pos == kNoPosition) {
        EXPECT_EQ(text, marked);
        break;
      }
      rows.emplace_back(text, in, hyper);
    }
    EXPECT_EQ(rows, c.rows);
  }

  // A start beyond the end answers the line as it is.
  size_t beyond = line.size() + 1;
  EXPECT_EQ(two.NextForList(line, beyond, inLinePos, isHyper), line);
  EXPECT_EQ(beyond, kNoPosition);
}

TEST(FindStrings, ReplacementAtSplitPosition) {
  struct Case {
    std::wstring text, pattern, replacement;
    bool caseSensitive, wholeWord;
    int low, high;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"123ab45", L"ab", L"xyz", false, false, 3, 0, L"123xyz45"},
      {L"123AB45", L"ab", L"", false, false, 3, 0, L"12345"},
      // The text changed since the search: nothing is replaced.
      {L"123AB45", L"ab", L"x", true, false, 3, 0, L"123AB45"},
      {L"123ab45", L"ab", L"x", false, false, 2, 0, L"123ab45"},
      {L"ab", L"ab", L"x", false, false, 7, 0, L"ab"},
      {L"abc", L"ab", L"x", false, false, 2, 0, L"abc"},
      {L"ab", L"ab", L"x", false, false, 0, 1, L"ab"},  // 2^32: beyond the end
      {L"xab", L"ab", L"y", false, true, 1, 0, L"xab"},
      {L"x ab", L"ab", L"y", false, true, 2, 0, L"x y"},
      // The result ends at its first NUL.
      {std::wstring(L"ab\0cd", 5), L"ab", L"x", false, false, 0, 0, L"x"},
      {L"ab", L"ab", std::wstring(L"p\0q", 3), false, false, 0, 0, L"p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " " + std::to_string(c.low));
    StringMatcher matcher{c.pattern, c.caseSensitive, c.wholeWord};
    EXPECT_EQ(matcher.ReplaceAt(c.text, JoinPosition(c.low, c.high), c.replacement), c.expected);
  }
}

TEST(FindStrings, SplitPositionJoinsBack) {
  for (uint64_t position : {uint64_t(0), uint64_t(3), uint64_t(0xFFFFFFFFu), (uint64_t(1) << 32) + 3,
                            ~uint64_t(0)}) {
    int low = 0, high = 0;
    SplitPosition(position, low, high);
    EXPECT_EQ(JoinPosition(low, high), position);
  }
  int low = 0, high = 0;
  SplitPosition((uint64_t(1) << 32) + 3, low, high);
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 1);
}

TEST(FindStrings, PushIndexes) {
  std::vector<size_t> indices{9};
  PushIndexes(indices, 3, 6);
  EXPECT_EQ(indices, (std::vector<size_t>{9, 3, 4, 5}));
  PushIndexes(indices, 6, 6);
  PushIndexes(indices, 7, 2);
  EXPECT_EQ(indices.size(), 4u);
}

// Folding takes the simple Unicode mapping whatever the process's locale is.
TEST(FindStrings, CaseFoldingIndependentOfTheGlobalLocale) {
  struct Case {
    std::wstring text, pattern;
    std::vector<size_t> positions;
  };
  const Case cases[] = {
      {L"Винт М8 ВИНТ", L"винт", {0, 8}},
      {L"ΣΟΦΙΑ σοφία", L"σοφια", {0}},
      {L"ÉCROU écrou Ärger", L"écrou", {0, 6}},
      {L"ÄRGER", L"ärger", {0}},
      // U+0130 folds to a plain i by the simple mapping: one character in, one out.
      {L"\u0130stanbul", L"istanbul", {0}},
      {L"STRASSE straße", L"straße", {8}},
  };
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    std::setlocale(LC_ALL, locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(Narrow(c.pattern));
      EXPECT_EQ(Find(c.text, c.pattern, false, false), c.positions);
      EXPECT_TRUE(Find(c.text, c.pattern, true, false).size() <= c.positions.size());
    }
    EXPECT_EQ(FoldCase(std::wstring(L"ЖΩÉ\u0130Z")), L"жωéiz");
    EXPECT_EQ(FoldCase(L'Ё'), L'ё');
  }
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace

namespace {

TEST(FindStrings, ProcessesThatKeepTheResults) {
  for (int id : {0, 10093, 10095, 10096, 10124, 10125, 10165, 10166, 32418})
    EXPECT_TRUE(IsWrongProcessType(id)) << id;
  for (int id : {1, -1, 10126, 10094, 32419, 24}) EXPECT_FALSE(IsWrongProcessType(id)) << id;
}

TEST(FindStrings, ASystemCellIsSearchedOnce) {
  std::map<int, bool> searched;
  EXPECT_TRUE(FirstSearchOfSystemCell(searched, 2));
  EXPECT_FALSE(FirstSearchOfSystemCell(searched, 2));
  EXPECT_FALSE(FirstSearchOfSystemCell(searched, 2));
  EXPECT_TRUE(FirstSearchOfSystemCell(searched, 7));
  EXPECT_EQ(searched.size(), 2u);
}

}  // namespace
