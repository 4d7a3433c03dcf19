// Hits beside, inside and across the special items of formatted texts and lines, in every kind of
// object that holds them, outside and inside a library macro object: each occurrence the host
// finds is listed once, its row shows that occurrence, and neither replace all nor replace in
// ticked rows touches a hit that is read-only or that runs over an item's border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find_panel.h"
#include "zvhost_run.h"

namespace {

using namespace findpanel;
using Lines = std::vector<std::string>;

// The rows of the hit list in the last `panel` line, each as "TEXT|POS|READONLY".
Lines Rows(const Lines& lines) {
  Lines out;
  for (const std::string& row : ListRows(lines))
    out.push_back(RowText(row) + "|" + Field(row, "pos") + "|" + Field(row, "readOnly"));
  return out;
}

// The dump line that starts with prefix.
std::string Dumped(const Lines& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

// R, a numerator 1 and a denominator R1, then " and R1": "R1" runs over the numerator's border
// at 0, lies inside the denominator at 2 and beside the items at 9 of the plain text.
const std::string kFraction = "R{1:1}{2:R1} and R1";
// The same with upper indexes, which single lines hold.
const std::string kIndexes = "R{8:1}{8:R1} and R1";
const std::string kMarked = "☢R☢1☢☢R1☢ and R1☢";

struct Kind {
  std::string name;
  // The line that adds the object (object 2; object 1 is a macro object), without its end.
  std::string add;
  // Whether it can lie in a macro object.
  bool inMacro;
  // The dump line's start and what it shows of the text, before and after replacing.
  std::string dumpPrefix, before, after;
  // The rows outside a library macro object.
  Lines rows;
};

const Lines kItemRows = {kMarked + "|1|true", "R1|0|false", " and R1|5|false"};

const Kind kKinds[] = {
    {"a drawing text", "add text 0 0 \"" + kFraction + "\"", true, "{\"id\":2,",
     "\"markup\":\"R{1:1}{2:R1} and R1\"", "\"markup\":\"R{1:1}{2:ZZ} and ZZ\"", kItemRows},
    {"a dimension's prefix line", "add dimension 9 0 0 10 0 41 \"" + kIndexes + "\"", true,
     "{\"id\":2,", "\"texts\":{\"41\":\"R{8:1}{8:R1} and R1\"}",
     "\"texts\":{\"41\":\"R{8:1}{8:ZZ} and ZZ\"}", kItemRows},
    {"a table cell", "add table 1 1 0 20 cell 0 0 \"" + kFraction + "\"", true, "{\"id\":2,",
     "\"cells\":[[\"R{1:1}{2:R1} and R1\"]]", "\"cells\":[[\"R{1:1}{2:ZZ} and ZZ\"]]", kItemRows},
    {"a tolerance frame's cell line", "add tolerance 1 1 0 60 cell 0 0 \"" + kIndexes + "\"", true,
     "{\"id\":2,", "\"cells\":[[\"R{8:1}{8:R1} and R1\"]]", "\"cells\":[[\"R{8:1}{8:ZZ} and ZZ\"]]",
     kItemRows},
    {"a mark's text", "add sign 52 0 40 45 \"" + kFraction + "\"", true, "{\"id\":2,",
     "\"texts\":{\"45\":\"R{1:1}{2:R1} and R1\"}", "\"texts\":{\"45\":\"R{1:1}{2:ZZ} and ZZ\"}",
     kItemRows},
    // A plain string has no items: its hits are all beside them.
    {"a mark's own string",
     "add sign 52 0 40 string \"R1 and R1\"",
     true,
     "{\"id\":2,",
     "\"string\":\"R1 and R1\"",
     "\"string\":\"ZZ and ZZ\"",
     {"R1 and R1|0|false", "R1 and R1|7|false"}},
    {"a stamp cell", "stamp 2 \"" + kFraction + "\"", false, "{\"sheet\":1,",
     "\"stamp\":{\"2\":\"R{1:1}{2:R1} and R1\"}", "\"stamp\":{\"2\":\"R{1:1}{2:ZZ} and ZZ\"}",
     kItemRows},
};

// The rows read-only as a library macro object makes them.
Lines AllReadOnly(Lines rows) {
  for (std::string& row : rows) row = row.substr(0, row.rfind('|')) + "|true";
  return rows;
}

TEST(FindItems, EveryHitListedOnceAndOnlyWritableOnesReplaced) {
  struct Place {
    std::string name, macro, in;
    bool library;
  };
  const Place places[] = {
      {"outside a macro object", "add macro 49 identity \"{LIB}\" at 50 0\n", "", false},
      {"inside a library macro object", "add macro 49 identity \"{LIB}\" at 50 0\n", " in 1", true},
      // A macro object of no library is the user's own: its hits are writable.
      {"inside a plain macro object", "add macro 49 identity \"\" at 50 0\n", " in 1", false},
  };
  for (const Kind& kind : kKinds) {
    for (const Place& place : places) {
      if (!place.in.empty() && !kind.inMacro) continue;
      const Lines rows = place.library ? AllReadOnly(kind.rows) : kind.rows;
      std::string tickAll;
      for (size_t i = 0; i < rows.size(); ++i) tickAll += "check 0 " + std::to_string(i) + " 1\n";
      for (const std::string& press :
           {std::string("listcmd 5382 5393\n"), tickAll + "listcmd 5382 5394\n"}) {
        SCOPED_TRACE(kind.name + ", " + place.name + ", " + press);
        const ZvhostResult r =
            RunZvhost("drawing\n" + place.macro + kind.add + place.in +
                      "\nrun 24\n"
                      "set 5381 \"R1\"\nset 5382 \"ZZ\"\nlistcmd 5381 5392\npanel\n" +
                      press + "dump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Rows(r.lines), rows);
        const std::string dumped = Dumped(r.lines, kind.dumpPrefix);
        EXPECT_TRUE(Contains(dumped, place.library ? kind.before : kind.after)) << dumped;
      }
    }
  }
}

TEST(FindItems, ATickedRowReplacesItsOwnOccurrence) {
  // Only the row beside the items is ticked: the occurrence it shows is replaced, the one that
  // runs over the numerator's border stays.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd text 0 0 \"R{1:1}{2:2} and R1\"\nrun 24\nset 5381 \"R1\"\nset 5382 \"ZZ\"\n"
      "listcmd 5381 5392\npanel\ncheck 0 1 1\nlistcmd 5382 5394\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Rows(r.lines), (Lines{"☢R☢1☢☢2☢ and R1☢|1|true", " and R1|5|false"}));
  EXPECT_TRUE(Contains(Dumped(r.lines, "{\"id\":1,"), "\"markup\":\"R{1:1}{2:2} and ZZ\""));
}

TEST(FindItems, HitsAcrossItemBordersAndInHyperlinksAreNeverReplaced) {
  struct Case {
    std::string name, markup, pattern;
    Lines rows;
    std::string after;
  };
  const Case cases[] = {
      {"a line with an index",
       "M{8:1}0 and M10",
       "M10",
       {"☢M☢1☢0 and M10☢|1|true", "0 and M10|6|false"},
       "M{8:1}0 and Q"},
      // An empty item still parts the plain texts on either side of it.
      {"across an empty numerator",
       "a{1:}b ab",
       "ab",
       {"☢a☢☢b ab☢|1|true", "b ab|2|false"},
       "a{1:}b Q"},
      {"from a hyperlink into plain text",
       "{8192:xa}b ab",
       "ab",
       {"☢☢☣xa☣☢b ab☢|4|true", "b ab|2|false"},
       "{8192:xa}b Q"},
      {"inside a hyperlink", "{8192:ab} ab", "ab", {"ab|0|true", " ab|1|false"}, "{8192:ab} Q"},
      // Plain items of different kinds join: a hit over their border is one piece of text.
      {"over two plain items", "{0:xa}{22:b}", "ab", {"xab|1|false"}, "xQ{22:}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r =
        RunZvhost("drawing\nadd text 0 0 \"" + c.markup + "\"\nrun 24\nset 5381 \"" + c.pattern +
                  "\"\nset 5382 \"Q\"\nlistcmd 5381 5392\npanel\nlistcmd 5382 5393\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Rows(r.lines), c.rows);
    const std::string dumped = Dumped(r.lines, "{\"id\":1,");
    EXPECT_TRUE(Contains(dumped, "\"markup\":\"" + c.after + "\"")) << dumped;
  }
}

}  // namespace

namespace {

TEST(FindItems, ARowShowsTheHitWithAHundredCharactersOfItsItemEitherSide) {
  const std::string x(150, 'x'), y(150, 'y'), ellipsis = "…";
  const ZvhostResult r = RunZvhost("drawing\nadd text 0 0 \"" + x + "key" + y + " key\"\n" +
                                   "add sign 52 0 40 string \"" + x +
                                   "key\"\nrun 24\n"
                                   "set 5381 \"key\"\nlistcmd 5381 5392\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string hundred = ellipsis + std::string(100, 'x') + "key";
  EXPECT_EQ(Rows(r.lines),
            (Lines{hundred + std::string(100, 'y') + ellipsis + "|101|false",
                   ellipsis + std::string(99, 'y') + " key|101|false", hundred + "|101|false"}));
}

}  // namespace
