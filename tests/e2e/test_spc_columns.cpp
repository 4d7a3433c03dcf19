// The specification-column calculator as the user runs it from zvhost scripts: the grid of
// entries, the computed columns of each object, the warnings, the saved texts and the ways the
// panel closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "find_panel.h"
#include "zvhost_run.h"

namespace {

using namespace findpanel;
using Lines = std::vector<std::string>;

// Plain substring search; output order and duplicates are kept. Callers that take element [0]
// depend on at least one line matching.
Lines Matching(const Lines& lines, const std::string& needle) {
  Lines out;
  for (const std::string& line : lines)
    if (Contains(line, needle)) out.push_back(line);
  return out;
}

// A specification of one style with two sections. "Details": Name (text), Qty (count column,
// integer, execution 1), Mass (float), additional Total (float) and Pieces (integer, a user
// column). "Other": Name and Code (texts) and Mass (float). Objects are added by each case.
const std::string kStyle =
    "specification\n"
    "specdesc library \"gost.lyt\" style 7\n"
    "specsection \"Details\"\n"
    "speccolumn main \"Name\" 3 3\n"
    "speccolumn main \"Qty\" 6 1 exec 1\n"
    "speccolumn main \"Mass\" 5 2\n"
    "speccolumn extra \"Total\" 0 2\n"
    "speccolumn extra \"User column\" 0 1\n"
    "specsection \"Other\"\n"
    "speccolumn main \"Name\" 3 3\n"
    "speccolumn main \"Code\" 2 3\n"
    "speccolumn main \"Mass\" 5 2\n";

// Grid rows: common set Qty(0) Mass(1) Total(2) Pieces(3 as "4"), then Details Qty(4) Mass(5)
// Total(6) Pieces(7), then Other Mass(8).
std::string Detail(const std::string& name, const std::string& mass, int count) {
  // Qty is left empty as a text because its value comes from "count 1 N", the count for execution
  // 1, the execution the Qty column names. The texts go between quotes unescaped, so they must
  // hold no quote.
  return "specobject base \"" + name + "\" \"\" \"" + mass + "\" extra \"\" extra \"\" section "
         "\"Details\" count 1 " + std::to_string(count) + "\n";
}

// An entry is addressed as control 0, row, column 1, the column headed "Variable": {2, "T=M"}
// becomes the line cell 0 2 1 "T=M".
std::string Cells(const std::vector<std::pair<int, std::string>>& cells) {
  std::string out;
  for (const auto& [row, text] : cells) out += "cell 0 " + std::to_string(row) + " 1 \"" + text + "\"\n";
  return out;
}

ZvhostResult Script(const std::string& script, const std::string& args = "") {
  // EXPECT and not ASSERT follows, since gtest's fatal checks cannot stand in a function that
  // returns a value. After a failed run the caller goes on with whatever output there was.
  ZvhostResult r = RunZvhost(script, args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r;
}

// The columns of the objects in the last dump, each "main|extra".
Lines Columns(const Lines& lines) {
  // The prefix must stand at the very start of a line, which leaves out the line of the
  // description itself. The whole output is searched, so a script should dump once. For an object
  // without additional columns nothing follows the bar.
  Lines out;
  for (const std::string& line : lines)
    if (line.rfind("{\"description\":1,\"specobject\"", 0) == 0)
      out.push_back(Field(line, "columns") + "|" + Field(line, "extra"));
  return out;
}

Lines Messages(const Lines& lines) {
  Lines out;
  // Field gives the JSON text with its quotes, which is why the expected messages carry quotes of
  // their own.
  for (const std::string& line : Matching(lines, "\"kind\":\"message\"")) out.push_back(Field(line, "text"));
  return out;
}

TEST(SpcColumns, TheGridListsTheCommonSetFirstThenEverySection) {
  const ZvhostResult r = Script(kStyle + "run 34\npanel\n");
  const Lines panels = Matching(r.lines, "{\"panel\"");
  ASSERT_EQ(panels.size(), 1u);
  // The cut at "tabs" keeps the search for id 0 to the panel's controls and away from the fields
  // ahead of them.
  const std::string grid = ObjectWithId(panels[0].substr(panels[0].find("\"tabs\":")), 0);
  EXPECT_EQ(Field(grid, "headers"), R"(["Numeric column","Variable",""])");
  EXPECT_EQ(Field(grid, "headerExtras"),
            R"([["Numeric column",true],["Variable",false],["",false]])");
  EXPECT_EQ(Field(grid, "endFill"), "2");
  EXPECT_EQ(Field(grid, "widths"), "[150,150,0]");
  // Nine rows: four of the common set, four of Details, one of Other. Mass stands in both sections
  // but once in the common set. Name and Code are texts and get no row, and the user column shows
  // as "4" instead of the name its style gives it. The row numbers typed by the other tests depend
  // on this order.
  EXPECT_EQ(Field(grid, "cells"),
            R"([["Qty","","All sections"],["Mass","","All sections"],["Total","","All sections"],)"
            R"(["4","","All sections"],["Qty","","Details"],["Mass","","Details"],)"
            R"(["Total","","Details"],["4","","Details"],["Mass","","Other"]])");
  EXPECT_TRUE(Contains(Field(grid, "editable"), "[false,true,false]"));
  EXPECT_FALSE(Contains(Field(grid, "editable"), "[true"));
  EXPECT_EQ(Field(panels[0], "caption"), R"("Column Calculator")");
}

// Entries typed into the grid, the objects' column texts, and what OK writes.
TEST(SpcColumns, OkComputesTheColumnsOfEveryObject) {
  struct Case {
    const char* name;
    std::string objects;
    std::vector<std::pair<int, std::string>> cells;
    Lines columns;
    Lines messages;
  };
  // A name alone stands for the column's value; an entry with "=" writes its result there. 2,5 is
  // read as 2.5, so M*Q is 2.5*4 and gives "10", while 0.1*3 is not exactly whole and gives
  // "0.300000". 3-0.000000001 rounds to "3.000000" but is not whole, so the decimals stay. INFO
  // begins like the infinity that strtod accepts. 3e10 is above 2147483647. In the two stopping
  // cases nut stays empty although 1/2 would work; Other still gets its 8.
  const Case cases[] = {
      {"a product in a float column, whole", Detail("bolt", "2,5", 4),
       {{0, "Q"}, {1, "M"}, {2, "T=M*Q"}},
       {R"(["bolt","","2,5"]|["10",""])"}, {}},
      {"six decimals otherwise", Detail("bolt", "0.1", 3), {{1, "M"}, {2, "T=M*3"}},
       {R"(["bolt","","0.1"]|["0.300000",""])"}, {}},
      {"an integer column truncates toward zero", Detail("bolt", "2.7", 1) + Detail("nut", "-2.7", 1),
       {{1, "M"}, {3, "P=M"}},
       {R"(["bolt","","2.7"]|["","2"])", R"(["nut","","-2.7"]|["","-2"])"}, {}},
      {"a little below a whole number", Detail("bolt", "3", 1), {{1, "M"}, {2, "T=M-0.000000001"}},
       {R"(["bolt","","3"]|["3.000000",""])"}, {}},
      {"a count column reads the object's count", Detail("bolt", "1", 12), {{0, "Q"}, {3, "P=Q*2"}},
       {R"(["bolt","","1"]|["","24"])"}, {}},
      {"a plain number defines nothing and succeeds", Detail("bolt", "1", 1), {{1, "5"}, {2, "T=2+3"}},
       {R"(["bolt","","1"]|["5",""])"}, {}},
      {"a name like INFO is a name, not a number", Detail("bolt", "6", 1), {{1, "INFO"}, {2, "T=INFO/2"}},
       {R"(["bolt","","6"]|["3",""])"}, {}},
      // The column text "Q=7" defines nothing: the formula reads an unknown name.
      {"a column text is a number or no value", Detail("bolt", "Q=7", 1), {{1, "M"}, {2, "T=Q+1"}},
       {R"(["bolt","","Q=7"]|["",""])"}, {R"("The expression cannot be evaluated: T=Q+1")"}},
      {"a division by zero fails with its warning", Detail("bolt", "0", 1), {{1, "M"}, {2, "T=1/M"}},
       {R"(["bolt","","0"]|["",""])"}, {R"("The expression cannot be evaluated: T=1/M")"}},
      {"an integer column refuses a number beyond 32 bits", Detail("bolt", "3e10", 1),
       {{1, "M"}, {3, "P=M"}},
       {R"(["bolt","","3e10"]|["",""])"}, {R"("The expression cannot be evaluated: P=M")"}},
      {"a section's failing object stops that section only",
       Detail("bolt", "0", 1) + Detail("nut", "2", 1) +
           "specobject base \"x\" \"y\" \"9\" section \"Other\"\n",
       {{5, "M"}, {6, "T=1/M"}, {8, "W=8"}},
       {R"(["bolt","","0"]|["",""])", R"(["nut","","2"]|["",""])", R"(["x","y","8"]|)"},
       {R"("The expression cannot be evaluated: T=1/M")"}},
      {"the common set failing stops it for every later object",
       Detail("bolt", "0", 1) + Detail("nut", "2", 1), {{1, "M"}, {2, "T=1/M"}},
       {R"(["bolt","","0"]|["",""])", R"(["nut","","2"]|["",""])"},
       {R"("The expression cannot be evaluated: T=1/M")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cells can be typed once run 34 has opened the panel; button 1 is OK. Messages looks through
    // both journals, so a warning raised by the typing itself would fail the comparison as well.
    const ZvhostResult r =
        Script(kStyle + c.objects + "run 34\n" + Cells(c.cells) + "journal\nbutton 1\njournal\ndump\n");
    EXPECT_EQ(Columns(r.lines), c.columns);
    EXPECT_EQ(Messages(r.lines), c.messages);
  }
}

// Five runs share one session folder and their order matters: the look after Cancel has to come
// before OK has saved anything.
TEST(SpcColumns, TheTypedTextsAreKeptOnlyAfterAPassThatRan) {
  const std::string start = kStyle + Detail("bolt", "2", 3);
  // A session folder of this run alone: the saved record lives there from one run to the next.
  char dir[] = "/tmp/zvhost-spc-XXXXXX";
  // mkdtemp writes the unique name over the X's, so dir is a writable array and the folder option
  // is built after the call.
  ASSERT_TRUE(::mkdtemp(dir));
  const std::string folder = std::string("--folder ") + dir;
  // Cancel keeps nothing; OK with texts keeps them; the next start shows them.
  Script(start + "run 34\n" + Cells({{1, "M"}}) + "button 2\n", folder);
  Lines lines = Script(start + "run 34\npanel\nbutton 2\n", folder).lines;
  EXPECT_FALSE(Contains(Matching(lines, "{\"panel\"")[0], R"(["Mass","M","All sections"])"));
  // Row 1 belongs to the common set and row 6 to Details, so texts of both kinds have to come back
  // in their own rows.
  Script(start + "run 34\n" + Cells({{1, "M"}, {6, "T=M*2"}}) + "button 1\n", folder);
  lines = Script(start + "run 34\npanel\n", folder).lines;
  const std::string panel = Matching(lines, "{\"panel\"")[0];
  EXPECT_TRUE(Contains(panel, R"(["Mass","M","All sections"])")) << panel;
  EXPECT_TRUE(Contains(panel, R"(["Total","T=M*2","Details"])")) << panel;
  // Another style starts with empty texts.
  lines = Script("specification\nspecdesc library \"gost.lyt\" style 8\nspecsection \"Details\"\n"
                 "speccolumn main \"Mass\" 5 2\nrun 34\npanel\n",
                 folder)
              .lines;
  EXPECT_TRUE(Contains(Matching(lines, "{\"panel\"")[0], R"(["Mass","","All sections"])"));
  std::filesystem::remove_all(dir);
}

TEST(SpcColumns, ThePanelClosesWithoutComputing) {
  struct Case {
    const char* name;
    std::string act;
    bool closes;
  };
  // act is the one step between the two state queries. A library's unloading closes the panel if
  // it is this library, and a second run 34 closes the panel instead of opening another.
  const Case cases[] = {
      {"Cancel", "button 2\n", true},
      {"the application closing", "event appdestroy\n", true},
      {"this library unloading", "event libunload\n", true},
      {"another library unloading", "event libunload other\n", false},
      {"the document's window closing", "event frameclose 1\n", true},
      {"help", "button 8\n", false},
      {"the command started again", "run 34\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = Script(kStyle + Detail("bolt", "2", 3) + "run 34\n" +
                                  Cells({{1, "M"}, {2, "T=M*2"}}) + "state 34\njournal\n" + c.act +
                                  "journal\nstate 34\ndump\n");
    // The typed formula would put 2*2 = 4 into Total, so an empty Total shows that nothing was
    // computed, also in the rows where the panel stays open.
    EXPECT_EQ(Columns(r.lines), (Lines{R"(["bolt","","2"]|["",""])"}));
    const Lines states = Matching(r.lines, "{\"command\":34");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(Contains(states[0], "\"checked\":1"));
    // Comparing with closes covers both outcomes in one check: the command loses its check mark
    // exactly when the panel goes.
    EXPECT_EQ(Contains(states[1], "\"checked\":0"), c.closes) << states[1];
    EXPECT_EQ(Matching(r.lines, "\"kind\":\"panel-close\"").size(), c.closes ? 1u : 0u);
  }
  const Lines help = Script(kStyle + "run 34\nbutton 8\njournal help\n").lines;
  EXPECT_EQ(Matching(help, "\"kind\":\"help\"").size(), 1u);
  EXPECT_TRUE(Contains(Matching(help, "\"kind\":\"help\"")[0], "\"topic\":34"));
}

TEST(SpcColumns, WarningsAndRefusals) {
  struct Case {
    const char* name;
    std::string script;
    Lines messages;
    bool panel;
  };
  // In the second script the sole column is Name, a text; the third has no section at all and gets
  // the same warning. A panel that fails to show gives no message.
  const Case cases[] = {
      {"not a specification", "drawing\nrun 34\n",
       {R"("This command works only in a specification.")"}, false},
      {"no numeric column", "specification\nspecdesc\nspecsection \"A\"\nspeccolumn main \"Name\" 3 3\nrun 34\n",
       {R"("The specification has no numeric columns.")"}, false},
      {"no section styles", "specification\nspecdesc\nrun 34\n",
       {R"("The specification has no numeric columns.")"}, false},
      {"a panel the host does not show", kStyle + "fail Show\nrun 34\n", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = Script(c.script + "journal message panel-show\nstate 34\n");
    EXPECT_EQ(Messages(r.lines), c.messages);
    EXPECT_EQ(Matching(r.lines, "\"kind\":\"panel-show\"").size(), c.panel ? 1u : 0u);
  }
  // A panel that did not show leaves no handler behind: the library unloads and nothing closes.
  const ZvhostResult r =
      Script(kStyle + "fail Show\nrun 34\nevent libunload\njournal panel-close\nstate 34\n");
  EXPECT_TRUE(Matching(r.lines, "\"kind\":\"panel-close\"").empty());
  EXPECT_TRUE(Contains(Matching(r.lines, "{\"command\":34")[0], "\"checked\":0"));
}

TEST(SpcColumns, OnlyTheEntryColumnTakesATypedText) {
  const ZvhostResult r = Script(kStyle + "run 34\ncell 0 1 0 \"X\"\ncell 0 1 2 \"X\"\ncell 0 1 1 \"M\"\npanel\n");
  // The cell command takes control, row and column. Columns 0 and 2 of row 1 are refused, which
  // gives the two lines with done false, and column 1 is taken.
  EXPECT_EQ(Matching(r.lines, R"({"action":"cell","done":false})").size(), 2u);
  const std::string panel = Matching(r.lines, "{\"panel\"")[0];
  EXPECT_TRUE(Contains(panel, R"(["Mass","M","All sections"])")) << panel;
}

}  // namespace
