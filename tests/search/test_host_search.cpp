// The host's search in texts and lines, through objects made by the driver: case folding by the
// host's own locale object, whole words, later lines, starts beyond the end, a stalled search;
// the stamp's cell order and its pending changes.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>

#include "host/driver/search.h"
#include "host/specifications.h"

namespace {

// Each test gets a fresh driver with one active drawing. Text and Line wrap the markup in a new
// leader or dimension through Annotation, then hand back the host's own text or line object, so
// the tests search, replace and change it through its interface. The table tests run their rows
// one after another in that same drawing, each row with an annotation of its own. Other tests
// cover stalled answers, views as drawing objects and the stamp's cells.
class HostSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host must fold Cyrillic whatever the process's locale says.
    std::setlocale(LC_ALL, "C");
    // Has to come before any helper is used, since the annotations go into the active drawing.
    driver.NewDocument(zvapi::zvDocumentDrawing);
  }

  // A new annotation of the active drawing with the markup at one slot, as its interface I.
  template <class I>
  zvapi::SmartPtr<I> Annotation(host::AnnotationKind::Family family, int code, int slot,
                                const std::wstring& markup) {
    // Family, code and slot choose what is made and where the markup goes. The points are the same
    // for every kind, as no test here looks at the geometry.
    host::AnnotationSpec spec;
    spec.family = family;
    spec.code = code;
    spec.points = {0, 0, 10, 10};
    spec.slots = {{slot, markup}};
    std::string error;
    const int id = host::AddAnnotation(driver, spec, error);
    // EXPECT rather than ASSERT, because the function returns a value and gtest's ASSERT macros
    // work only in void functions. After a failure it still returns, so the tables check the text
    // or line before using it.
    EXPECT_EQ(error, "");
    return zvapi::QueryPtr<I>(driver.Object(id));
  }

  // A leader whose text on the shelf is the markup.
  zvapi::ITextPtr Text(const std::wstring& markup) {
    const auto leader =
        Annotation<zvapi::ILeader>(host::AnnotationKind::leader, zvapi::zvDrLeader, 11, markup);
    // A failed query gives a null text, which the tables report under the name of the row instead
    // of crashing here.
    return leader ? leader->GetTextOnShelf() : nullptr;
  }

  // A dimension whose nominal line is the markup.
  zvapi::ITextLinePtr Line(const std::wstring& markup) {
    const auto dimension = Annotation<zvapi::IDimensionText>(host::AnnotationKind::dimension,
                                                             zvapi::zvDrLDimension, 42, markup);
    return dimension ? dimension->GetNominal() : nullptr;
  }

  host::Driver driver;
};

// One row for both search tables. The expected pos and line are read only when found is true, so
// their zeros in the other rows mean nothing. The line table does not use startLine or line.
struct SearchCase {
  const char* name;
  std::wstring markup, pattern;
  bool caseSensitive, wholeWord;
  int startPos, startLine;
  bool found;
  int pos, line;
};

// Positions count the characters of one line from 0, and the markup's braces do not count:
// "ab{1:cd}ef" reads as "abcdef", so "bcd" is at 1. A start past the end of a line goes on at the
// next line's beginning, a start line past the last finds nothing, and negative starts count as 0.
// With whole words, "x;ab (ab)" passes over the "ab" at 2, as a semicolon does not part words, and
// answers 6, after the parenthesis.
TEST_F(HostSearch, TextSearchTable) {
  const SearchCase cases[] = {
      {"folds case", L"Plate PLATE", L"plate", false, false, 0, 0, true, 0, 0},
      {"goes on after a hit", L"Plate PLATE", L"plate", false, false, 5, 0, true, 6, 0},
      {"matches case", L"Plate PLATE", L"plate", true, false, 0, 0, false, 0, 0},
      {"semicolon is no separator", L"x;ab (ab)", L"ab", false, true, 0, 0, true, 6, 0},
      {"parentheses are separators", L"(ab)", L"ab", false, true, 0, 0, true, 1, 0},
      {"inside a word", L"cab ab", L"ab", false, true, 0, 0, true, 4, 0},
      {"Cyrillic in the C locale", L"Деталь ДЕТАЛЬ", L"деталь", false, false, 1, 0, true, 7, 0},
      {"Greek", L"ΣΟΦΙΑ", L"σοφια", false, false, 0, 0, true, 0, 0},
      {"into the next line", L"one{/}two one", L"one", false, false, 3, 0, true, 4, 1},
      {"across items of a line", L"ab{1:cd}ef", L"bcd", false, false, 0, 0, true, 1, 0},
      {"start beyond the line", L"abc{/}abc", L"abc", false, false, 10, 0, true, 0, 1},
      {"start beyond the text", L"abc{/}abc", L"abc", false, false, 0, 5, false, 0, 0},
      {"negative start", L"abc", L"abc", false, false, -4, -1, true, 0, 0},
      {"empty pattern", L"abc", L"", false, false, 0, 0, false, 0, 0},
      {"numbers are characters", L"x 0x1F 1e3 inf", L"1e3", false, true, 0, 0, true, 7, 0},
      // Texts of Latin-1 characters, short and long, beside texts with others.
      {"Latin-1 folds", L"Éclat ÉCLAT", L"éclat", false, false, 1, 0, true, 6, 0},
      {"Latin-1 matches case", L"éclat Éclat", L"Éclat", true, false, 0, 0, true, 6, 0},
      {"a pattern beyond Latin-1", L"Plate", L"Plaтe", false, false, 0, 0, false, 0, 0},
      {"a pattern folding into Latin-1", L"\u00ff x", L"\u0178", false, false, 0, 0, true, 0, 0},
      {"a text folding into ASCII", L"x \u212A", L"k", false, false, 0, 0, true, 2, 0},
      {"a long text", L"a line of text that goes on and on past the end of a plate", L"PLATE",
       false, true, 0, 0, true, 53, 0},
      {"a long text beyond Latin-1", L"деталь, деталь, деталь, деталь, деталь и плита",
       L"ПЛИТА", false, true, 0, 0, true, 41, 0},
      {"long lines", L"the first line is long enough not to fit{/}a second plate", L"plate",
       false, true, 3, 0, true, 9, 1},
  };
  for (const SearchCase& c : cases) {
    const zvapi::ITextPtr text = Text(c.markup);
    ASSERT_TRUE(text) << c.name;
    // No row expects -7, so a search that answers true without setting its outputs fails the
    // checks below.
    int pos = -7, line = -7;
    EXPECT_EQ(text->SearchText(c.startPos, c.startLine, c.pattern, c.caseSensitive, c.wholeWord,
                               pos, line),
              c.found)
        << c.name;
    if (c.found) {
      EXPECT_EQ(pos, c.pos) << c.name;
      EXPECT_EQ(line, c.line) << c.name;
    }
  }
}

// The search of a single line has no next line to go on to: a start at 3 in "ab" finds nothing. In
// "a-b a" the hyphen does part words, so the first "a" is a whole word at 0, and a start at 1
// leads to the one at 4. The special item in "R{8:2}5" does not break the match: "25" is at 1.
TEST_F(HostSearch, LineSearchTable) {
  const SearchCase cases[] = {
      {"first", L"a-b a", L"a", false, true, 0, 0, true, 0, 0},
      {"after a separator", L"a-b a", L"a", false, true, 1, 0, true, 4, 0},
      {"case", L"Ab", L"AB", true, false, 0, 0, false, 0, 0},
      {"beyond the end", L"ab", L"ab", false, false, 3, 0, false, 0, 0},
      {"over a special item", L"R{8:2}5", L"25", false, false, 0, 0, true, 1, 0},
  };
  for (const SearchCase& c : cases) {
    const zvapi::ITextLinePtr line = Line(c.markup);
    ASSERT_TRUE(line) << c.name;
    int pos = -7, coordinate = -7;
    // The start coordinate 9 is no line's index here, so a search that merely echoed it would fail
    // the check for 0 below.
    EXPECT_EQ(line->SearchTextLine(c.startPos, 9, c.pattern, c.caseSensitive, c.wholeWord, pos,
                                   coordinate),
              c.found)
        << c.name;
    if (c.found) {
      EXPECT_EQ(pos, c.pos) << c.name;
      // A line on its own has the coordinate 0, whatever the start said.
      EXPECT_EQ(coordinate, 0) << c.name;
    }
  }
  // A line of a text has its index in the text as its coordinate.
  const zvapi::ITextPtr text = Text(L"a{/}b{/}cb");
  int pos = 0, coordinate = 0;
  ASSERT_TRUE(text->GetLine(2)->SearchTextLine(0, 0, L"b", false, false, pos, coordinate));
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(coordinate, 2);
}

TEST_F(HostSearch, StalledSearchRepeatsItsAnswer) {
  const zvapi::ITextPtr text = Text(L"ab ab ab");
  // The first argument chooses the search to stall, false for texts and true for lines; the second
  // turns the stall on or off.
  host::StallSearch(false, true);
  int pos = 0, line = 0;
  ASSERT_TRUE(text->SearchText(0, 0, L"ab", false, false, pos, line));
  EXPECT_EQ(pos, 0);
  // From 2 the next "ab" is at 3, as the same call shows once the stall is off. The stalled search
  // answers 0 again, so a loop that moves its start on after each hit would make no progress.
  ASSERT_TRUE(text->SearchText(2, 0, L"ab", false, false, pos, line));
  EXPECT_EQ(pos, 0);
  // The switch takes no driver, so it is not tied to this fixture's; both stalls are turned off
  // again within the test.
  host::StallSearch(false, false);
  ASSERT_TRUE(text->SearchText(2, 0, L"ab", false, false, pos, line));
  EXPECT_EQ(pos, 3);

  const zvapi::ITextLinePtr l = Line(L"xx");
  host::StallSearch(true, true);
  int coordinate = 0;
  EXPECT_FALSE(l->SearchTextLine(0, 0, L"y", false, false, pos, coordinate));
  // Stalled on "not found": a pattern that is there is not found either.
  EXPECT_FALSE(l->SearchTextLine(0, 0, L"x", false, false, pos, coordinate));
  host::StallSearch(true, false);
  EXPECT_TRUE(l->SearchTextLine(0, 0, L"x", false, false, pos, coordinate));
}

TEST_F(HostSearch, ReplaceAtAnAnsweredPlace) {
  const zvapi::ITextPtr text = Text(L"ab{1:cd}ef");
  // "bcd" begins at 1. With 0 as the last argument only a match at exactly the given place is
  // replaced, so place 0 is refused.
  EXPECT_FALSE(text->Replace(0, 0, L"bcd", L"X", false, false, 0));
  // The match takes "b" from the first item and "cd" from the second, and case is folded as in a
  // search.
  ASSERT_TRUE(text->Replace(1, 0, L"BCD", L"X", false, false, 0));
  EXPECT_EQ(text->GetStr(), L"aXef");
  // The replacement takes the first item's place; the special item keeps what was not replaced.
  const zvapi::ITextLinePtr line = text->GetLine(0);
  // The emptied special item stays in the line, so the count and the later items' indices do not
  // change.
  ASSERT_EQ(line->GetCount(), 3);
  EXPECT_EQ(line->GetItem(0)->GetStr(), L"aX");
  EXPECT_EQ(line->GetItem(1)->GetStr(), L"");
  EXPECT_EQ(line->GetItem(2)->GetStr(), L"ef");
}

// A search answers from the text as it stands: every way of changing a text after a first
// search shows in the next one.
TEST_F(HostSearch, ASearchSeesEveryChangeSinceTheLast) {
  // The change runs between two searches for the same pattern; found, pos and line describe only
  // the second.
  struct ChangeCase {
    const char* name;
    std::wstring markup, pattern;
    bool wholeWord;
    std::function<void(zvapi::IText&)> change;
    bool found;
    int pos, line;
  };
  const ChangeCase cases[] = {
      {"an item's string", L"ab cd", L"xy", false,
       [](zvapi::IText& t) { t.GetLine(0)->GetItem(0)->SetStr(L"ab xy"); }, true, 3, 0},
      {"an item's string no longer holds it", L"ab cd", L"cd", false,
       [](zvapi::IText& t) { t.GetLine(0)->GetItem(0)->SetStr(L"ab"); }, false, 0, 0},
      {"an item made a hyperlink", L"x {1:ab}", L"ab", true,
       [](zvapi::IText& t) { t.GetLine(0)->GetItem(1)->SetItemType(zvapi::zvTextItemEnum(25)); },
       false, 0, 0},
      {"an item added to a line", L"ab", L"bc", false,
       [](zvapi::IText& t) { t.GetLine(0)->AddItem()->SetStr(L"cd"); }, true, 1, 0},
      {"a line added", L"ab", L"cd", false, [](zvapi::IText& t) { t.AddLine()->AddItem()->SetStr(L"cd"); },
       true, 0, 1},
      {"the whole string", L"ab{/}cd", L"cd", false, [](zvapi::IText& t) { t.SetStr(L"cd"); }, true,
       0, 0},
      {"a replacement", L"ab{/}ab", L"xab", false,
       [](zvapi::IText& t) { t.Replace(0, 1, L"ab", L"xab", false, false, 0); }, true, 0, 1},
      {"a replacement through the line", L"ab ab", L"abab", false,
       [](zvapi::IText& t) { t.GetLine(0)->Replace(2, 0, L" ", L"", false, false, 0); }, true, 0,
       0},
      {"loaded from its serialized form", L"ab", L"cd", false,
       [this](zvapi::IText& t) {
         const zvapi::ISerializerPtr serializer = t.GetSerializer();
         const zvapi::ITextPtr other = Text(L"x{/}cd");
         serializer->Load(other->GetSerializer()->Save());
       },
       true, 0, 1},
      {"a string beyond Latin-1", L"ab cd", L"деталь", false,
       [](zvapi::IText& t) { t.GetLine(0)->GetItem(0)->SetStr(L"ab Деталь"); }, true, 3, 0},
      {"a string back in Latin-1", L"Деталь", L"plate", false,
       [](zvapi::IText& t) { t.GetLine(0)->GetItem(0)->SetStr(L"x plate"); }, true, 2, 0},
      {"a short string made long", L"ab", L"cd", true,
       [](zvapi::IText& t) {
         t.GetLine(0)->GetItem(0)->SetStr(L"a string long enough not to fit anywhere small cd");
       },
       true, 47, 0},
      {"an old line changed after the text was made again", L"ab", L"ab", false,
       [](zvapi::IText& t) {
         // The old line is held while SetStr gives the text new lines. What is then done to it
         // must not reach the text, so "ab" is still found at 0.
         const zvapi::ITextLinePtr old = t.GetLine(0);
         t.SetStr(L"ab");
         old->GetItem(0)->SetStr(L"cd");
         old->AddItem()->SetStr(L"ef");
       },
       true, 0, 0},
  };
  for (const ChangeCase& c : cases) {
    const zvapi::ITextPtr text = Text(c.markup);
    ASSERT_TRUE(text) << c.name;
    int pos = 0, line = 0;
    // The answer is not checked: this search is here so that anything the host remembers from it
    // could be out of date after the change.
    text->SearchText(0, 0, c.pattern, false, c.wholeWord, pos, line);
    c.change(*text);
    // The first search may already have left the expected place here, as in the last row, where
    // both searches answer 0 and 0. Resetting shows that the second one sets them itself.
    pos = line = -7;
    EXPECT_EQ(text->SearchText(0, 0, c.pattern, false, c.wholeWord, pos, line), c.found)
        << c.name;
    if (c.found) {
      EXPECT_EQ(pos, c.pos) << c.name;
      EXPECT_EQ(line, c.line) << c.name;
    }
  }
}

TEST_F(HostSearch, ViewsAnswerAsDrawingObjects) {
  driver.AddView(10, 0, 1);
  const zvapi::IZelvraDocument2DPtr doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(
      zvapi::IZelvraDocumentPtr(driver.host().ActiveDocument()->Interface()));
  const zvapi::IViewsPtr views = doc->GetViewsAndLayersManager()->GetViews();
  // One view was added above; the other is the drawing's own.
  ASSERT_EQ(views->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const zvapi::IViewPtr view = views->GetView(i);
    const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(view);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetDrawingObjectType(), zvapi::zvView);
    EXPECT_FALSE(object->IsGeometry());
    // The query leads to the same object as the view, and from there on to the drawing container.
    EXPECT_TRUE(zvapi::IsSameObject(object, view));
    EXPECT_TRUE(zvapi::QueryPtr<zvapi::IDrawingContainer>(object));
  }
}

TEST_F(HostSearch, StampCellsInOrderAndPendingUntilApplied) {
  std::string error;
  // Set out of order, so that the ascending order expected below cannot come from the order of
  // setting.
  for (int cell : {110, 2, 7})
    ASSERT_TRUE(host::SetStampCell(driver, 1, cell, L"text", error)) << error;
  const zvapi::ILayoutSheetsPtr sheets =
      driver.host().ActiveDocument()->Interface()->GetLayoutSheets();
  ASSERT_EQ(sheets->GetCount(), 1);
  const zvapi::IStampPtr stamp = sheets->GetItem(0)->GetStamp();
  std::vector<int> cells;
  // -1 asks for the first cell, and a result that is not positive ends the walk.
  for (int cell = stamp->GetNextCell(-1); cell > 0; cell = stamp->GetNextCell(cell))
    cells.push_back(cell);
  EXPECT_EQ(cells, (std::vector<int>{2, 7, 110}));

  // Dumps the document afresh on each call, so the lines compared below show its state at that
  // moment. The sheet with its stamp is the first line.
  auto stampLine = [&] {
    std::vector<host::JsonObject> lines;
    host::DumpDocumentParts(*driver.host().ActiveDocument(), lines);
    return lines.at(0).ToJson();
  };
  const std::string before = stampLine();
  // The keys are ordered as numbers; as strings, "110" would come before "2".
  EXPECT_EQ(before, R"({"sheet":1,"stamp":{"2":"text","7":"text","110":"text"}})");
  // The replacement succeeds at once, yet the dump keeps the old text and only adds the pending
  // mark until Update applies it.
  ASSERT_TRUE(stamp->GetText(7)->Replace(0, 0, L"text", L"plate", false, false, 0));
  EXPECT_EQ(stampLine(),
            R"({"sheet":1,"stamp":{"2":"text","7":"text","110":"text"},"pending":true})");
  stamp->Update();
  EXPECT_EQ(stampLine(), R"({"sheet":1,"stamp":{"2":"text","7":"plate","110":"text"}})");
}

}  // namespace
