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
      {L"ab cd", 3, 4, true},                             // ends on the last character
      {L"ab cd", 0, 1, true},                             // starts on the first
      {L"ab cd", 3, 5, false},                            // runs past the end
      {L"ab cd", 1, 1, false}, {L"ab cd", 9, 10, false},  // starts beyond the end
      {L"", 0, 0, false},      {L"a\tb\nc", 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " " + std::to_string(c.start));
    EXPECT_EQ(ifWholeWord(c.text, c.start, c.last), c.whole);
  }
  for (wchar_t c : std::wstring(L"\n\t :.,@&|!*-?\"()") + M) EXPECT_TRUE(IsWordSeparator(c));
  for (wchar_t c : std::wstring(L";/_=[]{}<>'+") + H) EXPECT_FALSE(IsWordSeparator(c));
}

TEST(FindStrings, MarkedLineAndItsRuns) {
  // A plain R, a numerator 1 and a denominator 2.
  const MarkedLine line = MarkLine({{0, L"R"}, {1, L"1"}, {2, L"2"}});
  EXPECT_EQ(line.marked, std::wstring() + M + L"R" + M + L"1" + M + M + L"2" + M + M);
  EXPECT_EQ(line.plainLength, 3u);
  EXPECT_EQ(SeparatorLine({{8192, L"see"}, {23, L"s"}, {24, L"|"}, {999, L"x"}}),
            std::wstring() + M + M + H + L"see" + H + M + L"s|x" + M);
  // Plain items side by side are one run; every special or hyperlink item is one of its own.
  const MarkedLine mixed = MarkLine({{0, L"ab"}, {22, L"c"}, {1, L""}, {25, L"de"}, {0, L"f"}});
  ASSERT_EQ(mixed.runs.size(), 4u);
  const std::vector<std::tuple<size_t, size_t, size_t, bool>> runs = {
      {0, 1, 3, false}, {3, 5, 0, false}, {3, 8, 2, true}, {5, 12, 1, false}};
  for (size_t i = 0; i < runs.size(); ++i) {
    const MarkedLine::Run& r = mixed.runs[i];
    EXPECT_EQ(std::make_tuple(r.plainStart, r.markedStart, r.length, r.hyperlink), runs[i]) << i;
  }
}

TEST(FindStrings, RowOfEachOccurrenceTheHostReports) {
  struct Case {
    const char* name;
    std::vector<SeparatorItem> items;
    // The occurrence in the line's plain text.
    size_t position, length;
    std::wstring text;
    size_t inRow;
    bool hyperlink, across;
  };
  const std::wstring fraction =
      std::wstring() + M + L"R" + M + L"1" + M + M + L"2" + M + L" and R1" + M;
  const Case cases[] = {
      {"beside the items",
       {{0, L"R"}, {1, L"1"}, {2, L"2"}, {0, L" and R1"}},
       8,
       2,
       L" and R1",
       5,
       false,
       false},
      {"inside a denominator",
       {{0, L"R"}, {1, L"1"}, {2, L"2"}, {0, L" and R1"}},
       2,
       1,
       L"2",
       0,
       false,
       false},
      // No piece between two marks holds it: the marked line is the row, the hit where it starts.
      {"over a numerator's border",
       {{0, L"R"}, {1, L"1"}, {2, L"2"}, {0, L" and R1"}},
       0,
       2,
       fraction,
       1,
       false,
       true},
      {"over an empty item",
       {{0, L"a"}, {1, L""}, {0, L"b"}},
       0,
       2,
       std::wstring() + M + L"a" + M + M + L"b" + M,
       1,
       false,
       true},
      {"inside a hyperlink",
       {{0, L"go to "}, {8192, L"ab site"}, {0, L" ab"}},
       6,
       2,
       L"ab site",
       0,
       true,
       false},
      {"out of a hyperlink",
       {{8192, L"xa"}, {0, L"b"}},
       1,
       2,
       std::wstring() + M + M + H + L"xa" + H + M + L"b" + M,
       4,
       false,
       true},
      {"over two plain items", {{0, L"xa"}, {22, L"b"}}, 1, 2, L"xab", 1, false, false},
      // The line changed since the host answered: shown over the marked line, never replaced.
      {"beyond the line", {{0, L"ab"}}, 5, 2, std::wstring() + M + L"ab" + M, 3, false, true},
      {"running past the end", {{0, L"ab"}}, 1, 2, std::wstring() + M + L"ab" + M, 2, false, true},
      {"into a NUL", {{0, std::wstring(L"x\0ab\0y", 6)}}, 2, 2, L"ab", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HitRow row = RowOfOccurrence(MarkLine(c.items), c.position, c.length);
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(row.position, c.inRow);
    EXPECT_EQ(row.hyperlink, c.hyperlink);
    EXPECT_EQ(row.acrossItems, c.across);
    EXPECT_EQ(row.Fixed(), c.hyperlink || c.across);
  }
}

TEST(FindStrings, ARowShowsAHundredCharactersEitherSide) {
  const std::wstring text = std::wstring(250, L'a') + L"key" + std::wstring(150, L'b');
  const HitRow row = RowInString(text, 250, 3);
  EXPECT_EQ(row.text,
            kEllipsis + std::wstring(100, L'a') + L"key" + std::wstring(100, L'b') + kEllipsis);
  EXPECT_EQ(row.position, 101u);
  EXPECT_EQ(row.text.substr(row.position, 3), L"key");
  // Near the ends of the item nothing is cut on that side; a short item is shown whole.
  EXPECT_EQ(RowInString(text, 40, 3).text, text.substr(0, 143) + kEllipsis);
  EXPECT_EQ(RowInString(L"a key b", 2, 3).text, L"a key b");
  // The same inside a run of a marked line: its neighbours are not shown.
  const MarkedLine line = MarkLine({{1, L"x"}, {0, std::wstring(120, L'c') + L"key"}, {2, L"y"}});
  const HitRow inRun = RowOfOccurrence(line, 121, 3);
  EXPECT_EQ(inRun.text, kEllipsis + std::wstring(100, L'c') + L"key");
  EXPECT_EQ(inRun.position, 101u);
  // Never half a surrogate pair: the cut moves inward.
  const std::wstring pairs = std::wstring(L"\xD83D\xDE00") + std::wstring(99, L'd') + L"key";
  const HitRow cut = RowInString(pairs, 101, 3);
  EXPECT_EQ(cut.text, kEllipsis + std::wstring(99, L'd') + L"key");
  EXPECT_EQ(cut.position, 100u);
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
  for (uint64_t position :
       {uint64_t(0), uint64_t(3), uint64_t(0xFFFFFFFFu), (uint64_t(1) << 32) + 3, ~uint64_t(0)}) {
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
