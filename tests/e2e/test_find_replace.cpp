// Replacement from the find-and-replace panel as the user runs it from zvhost scripts: replace all,
// replace in ticked rows, the updates each owner gets, the brackets, read-only hits, the warning of
// a degenerate text and the histories.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "find_panel.h"
#include "zvhost_run.h"

namespace {

using namespace findpanel;
using Lines = std::vector<std::string>;

// The printed lines that hold all the needles, in order.
Lines Matching(const Lines& lines, const std::vector<std::string>& needles) {
  Lines out;
  for (const std::string& line : lines) {
    // Each needle can only turn the flag off, so a line has to hold all of them, and an empty
    // needle list would keep every line.
    bool all = true;
    for (const std::string& n : needles) all = all && Contains(line, n);
    if (all) out.push_back(line);
  }
  return out;
}

// The lines printed after the last list command: what its press and the later commands did.
Lines AfterLastPress(const Lines& lines) {
  // A later press overwrites the position of an earlier one, so the search and any journal printed
  // before the final press are cut off. With no list command at all, from stays 0 and all lines
  // are returned.
  size_t from = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("{\"action\":\"listcmd\"", 0) == 0) from = i + 1;
  // from is at most lines.size(), so a press on the last line gives an empty result rather than a
  // bad range.
  return Lines(lines.begin() + long(from), lines.end());
}

// The text field of the dump line of an object.
std::string DumpText(const Lines& lines, int id) {
  // The comma after the id keeps object 1 from matching object 10. The first match wins, so when a
  // script dumps several documents this reads the first dump that has the object. The result is
  // raw JSON with its quotes.
  for (const std::string& line : lines)
    if (line.rfind("{\"id\":" + std::to_string(id) + ",", 0) == 0) return Field(line, "text");
  return "";
}

// Runs a script and reports a failed status with the host's error output. It uses EXPECT, so the
// calling test goes on and still shows its own mismatches.
ZvhostResult Script(const std::string& script) {
  ZvhostResult r = RunZvhost(script);
  EXPECT_EQ(r.status, 0) << r.err;
  return r;
}

// Script lines that press the three side buttons. Each ends in a newline, so they can be joined to
// further script text directly.
const std::string kSearch = "listcmd 5381 5392\n";
const std::string kReplaceAll = "listcmd 5382 5393\n";
const std::string kReplaceTicked = "listcmd 5382 5394\n";

TEST(FindReplace, ReplaceAllInTextsUpdatesEachObjectOncePerRun) {
  // The journal printed before the replacement comes ahead of the last press, so AfterLastPress
  // leaves it out and only events printed after the press are counted.
  const ZvhostResult r = Script(
      "drawing\nadd text 0 0 \"nut and nut\"\nadd text 0 10 \"nut\"\nadd text 0 20 \"no\"\n"
      "run 24\nset 5381 \"nut\"\nset 5382 \"bolt\"\n" + kSearch + "journal\n" + kReplaceAll +
      "journal update change docparam\ndump\npanel\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("bolt and bolt")");
  EXPECT_EQ(DumpText(r.lines, 2), R"("bolt")");
  EXPECT_EQ(DumpText(r.lines, 3), R"("no")");
  // Walked from the last hit: object 2, then object 1 (both hits), each updated once.
  const Lines updates = Matching(AfterLastPress(r.lines), {"\"kind\":\"update\""});
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_TRUE(Contains(updates[0], "\"object\":2")) << updates[0];
  EXPECT_TRUE(Contains(updates[1], "\"object\":1")) << updates[1];
  // One opening and one closing event cover the whole run, although two objects are changed in it.
  // The same holds for the pair of docparam events below, whose flags mirror each other.
  EXPECT_EQ(Matching(AfterLastPress(r.lines), {"\"kind\":\"change\""}),
            (Lines{R"({"kind":"change","doc":1,"open":true})",
                   R"({"kind":"change","doc":1,"open":false})"}));
  EXPECT_EQ(Matching(AfterLastPress(r.lines), {"\"kind\":\"docparam\""}),
            (Lines{R"({"kind":"docparam","doc":1,"flags":[true,false]})",
                   R"({"kind":"docparam","doc":1,"flags":[false,true]})"}));
}

// The kinds are mixed on purpose. Handling tables and texts as separate groups would give an order
// such as 3, 1, 2, while walking the hit list backwards gives 3, 2, 1.
TEST(FindReplace, HitsOnThreeObjectsUpdateEachOnceFromTheLast) {
  // A table cell, a text and a table cell: the walk from the last hit updates 3, 2, 1.
  const ZvhostResult r =
      Script("drawing\nadd table 2 1 0 0 cell 0 0 \"nut\" cell 1 0 \"x\"\nadd text 0 10 \"nut\"\n"
          "add table 1 1 0 20 cell 0 0 \"nut\"\nrun 24\nset 5381 \"nut\"\nset 5382 \"n\"\n" + kSearch +
          "journal\n" + kReplaceAll + "journal update\n");
  const Lines updates = Matching(AfterLastPress(r.lines), {"\"kind\":\"update\""});
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_TRUE(Contains(updates[0], "\"object\":3"));
  EXPECT_TRUE(Contains(updates[1], "\"object\":2"));
  EXPECT_TRUE(Contains(updates[2], "\"object\":1"));
}

TEST(FindReplace, ReadOnlyHitsStayAndReplaceAllSearchesAgain) {
  // The area is set before the search, so that the hits of both documents are in one list when
  // replace all runs.
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut\"\nreadonly 2 on\nrun 24\n"
          "set 5383 \"Все документы\"\nset 5381 \"nut\"\nset 5382 \"bolt\"\n" + kSearch +
          kReplaceAll + "activate 1\ndump\nactivate 2\ndump\npanel\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("bolt")");
  // Each dump shows the active document, and both documents have an object 1. The first match is
  // therefore the writable drawing's text and the second the read-only one's.
  const Lines dumps = Matching(r.lines, {"{\"id\":1,"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Field(dumps[1], "text"), R"("nut")");
  // Searched again: only the read-only hit is listed.
  const Lines panels = Matching(r.lines, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 1u);
  // The panel line is cut at its tabs first, so that an id 0 standing earlier in the line cannot
  // be taken for the hit list.
  const std::string list = ObjectWithId(panels[0].substr(panels[0].find("\"tabs\":")), 0);
  // Both checks are needed: the first shows that the list is not empty, the second that no
  // writable hit is left. The replaced text reads "bolt" and no longer matches "nut".
  EXPECT_TRUE(Contains(list, R"("readOnly":true)")) << list;
  EXPECT_FALSE(Contains(list, R"("readOnly":false)")) << list;
}

TEST(FindReplace, AReplacementThatWouldEmptyATextIsRefusedWithOneWarning) {
  // The pattern is the entire content of both texts, so each replacement would leave nothing.
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\nadd text 0 10 \"nut\"\nrun 24\nset 5381 \"nut\"\n"
          "set 5382 \"\"\n" + kSearch + "journal\n" + kReplaceAll + "journal message\ndump\n");
  const Lines messages = Matching(r.lines, {"\"kind\":\"message\""});
  // Two texts are refused in this run, but the user is warned once and not once per text.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Contains(messages[0], "would become degenerate")) << messages[0];
  EXPECT_EQ(DumpText(r.lines, 1), R"("nut")");
  EXPECT_EQ(DumpText(r.lines, 2), R"("nut")");
}

// The pattern includes the space after "nut", so "nut M8" becomes "M8". Something remains, and the
// empty replacement is accepted.
TEST(FindReplace, AnEmptyReplacementDeletesTheMatchedText) {
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"nut M8\"\nrun 24\nset 5381 \"nut \"\n"
                             "set 5382 \"\"\n" + kSearch + kReplaceAll + "dump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("M8")");
}

TEST(FindReplace, ALongerReplacementWithTwoHitsInOneLine) {
  // The hits are at 0 and 6, and each replacement makes the line two characters longer. Replacing
  // the first hit moves the second to 8, so working from the front with the old positions would
  // spoil the text. Both replacements have to come out whole.
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"ab cd ab\"\nrun 24\nset 5381 \"ab\"\n"
                             "set 5382 \"wxyz\"\n" + kSearch + "check 0 0 1\ncheck 0 1 1\n" +
                             kReplaceTicked + "dump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("wxyz cd wxyz")");
}

TEST(FindReplace, TickedRowsAreReplacedFromTheLast) {
  // Each text has one hit, so row n shows object n + 1. The ticks are set in the order 2, 7, 5 to
  // make the tick order differ from the row order.
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"k0\"\nadd text 0 10 \"k1\"\nadd text 0 20 \"k2\"\n"
          "add text 0 30 \"k3\"\nadd text 0 40 \"k4\"\nadd text 0 50 \"k5\"\nadd text 0 60 \"k6\"\n"
          "add text 0 70 \"k7\"\nrun 24\nset 5381 \"k\"\nset 5382 \"q\"\n" + kSearch +
          "check 0 2 1\ncheck 0 7 1\ncheck 0 5 1\njournal\n" + kReplaceTicked +
          "journal update\ndump\n");
  const Lines updates = Matching(AfterLastPress(r.lines), {"\"kind\":\"update\""});
  ASSERT_EQ(updates.size(), 3u);
  // Rows 7, 5 and 2 are objects 8, 6 and 3: the walk goes down the rows whatever order they were
  // ticked in.
  EXPECT_TRUE(Contains(updates[0], "\"object\":8"));
  EXPECT_TRUE(Contains(updates[1], "\"object\":6"));
  EXPECT_TRUE(Contains(updates[2], "\"object\":3"));
  EXPECT_EQ(DumpText(r.lines, 3), R"("q2")");
  // Object 4 lies between ticked rows and has a hit of its own, so it would show a replacement
  // that strayed to a neighbour.
  EXPECT_EQ(DumpText(r.lines, 4), R"("k3")");
}

TEST(FindReplace, NoTickedRowStillEntersTheHistoryAndDoesNotSearch) {
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"nut\"\n"
                             "set 5382 \"x\"\n" + kSearch + "journal\n" + kReplaceTicked +
                             "journal\ndump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("nut")");
  // A new search would show up as document events after the press. There are none, so the press
  // ended without searching.
  EXPECT_TRUE(Matching(AfterLastPress(r.lines), {"\"kind\":\"document\""}).empty());
}

TEST(FindReplace, TheTickCountFollowsTheList) {
  Lines lines = Script("drawing\nadd text 0 0 \"nut nut\"\nrun 24\nset 5381 \"nut\"\n" + kSearch +
                    "check 0 0 1\ncheck 0 1 1\npanel\n" + kSearch + "panel\ncheck 0 0 1\n"
                    "check 0 0 0\ncheck 0 0 0\npanel\n")
                    .lines;
  // The three panels show the state after two ticks, after a second search, and after one tick
  // followed by two unticks.
  Lines panels = Matching(lines, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 3u);
  // Tells whether replace in ticked rows is enabled in a printed panel: it finds the replace field
  // inside the tabs, then button 5394 among that field's side buttons.
  auto enabled = [](const std::string& panel) {
    const size_t tabs = panel.find("\"tabs\":");
    const std::string replace = ObjectWithId(panel.substr(tabs), 5382);
    return Contains(ObjectWithId(Field(replace, "sideButtons"), 5394), "\"enabled\":true");
  };
  EXPECT_TRUE(enabled(panels[0]));
  // A new search empties the list: nothing is ticked.
  EXPECT_FALSE(enabled(panels[1]));
  // Unticking more often than ticking never goes below none.
  EXPECT_FALSE(enabled(panels[2]));
}

TEST(FindReplace, ReplacingDropsTheOldestEntryAndAddsNoDuplicate) {
  // The replace text is in the history already (typing it put it there): a full history shrinks.
  const Lines lines =
      Script("drawing\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"zz\"\nset 5382 \"a\"\n"
          "set 5382 \"b\"\nset 5382 \"c\"\nset 5382 \"d\"\nset 5382 \"e\"\n" + kReplaceAll +
          "button 2\nrun 24\npanel\n" + kReplaceAll + "button 2\nrun 24\npanel\n")
          .lines;
  const Lines panels = Matching(lines, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 2u);
  // Both panels must offer the same four entries. They are read after closing and reopening, so
  // this is the stored history and not just what the open field showed.
  for (const std::string& panel : panels) {
    const size_t tabs = panel.find("\"tabs\":");
    EXPECT_EQ(Field(ObjectWithId(panel.substr(tabs), 5382), "items"), R"(["b","c","d","e"])");
  }
}

TEST(FindReplace, DoubleClickHighlightsTheRowsObject) {
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\nadd text 0 10 \"nut\"\nadd sign 53 0 20 string \"nut\"\n"
          "run 24\nset 5381 \"nut\"\n" + kSearch + "dblclick 0 0\nhighlighted\ndblclick 0 1\n"
          "highlighted\ndblclick 0 2\nhighlighted\n");
  // Each double click replaces the earlier highlight instead of adding to it. Row 2 is the mark's
  // own string: it highlights nothing, and the highlight of object 2 is gone as well.
  EXPECT_EQ(Matching(r.lines, {"{\"highlighted\""}),
            (Lines{R"({"highlighted":[1]})", R"({"highlighted":[2]})", R"({"highlighted":[]})"}));
}

}  // namespace

namespace {

// One drawing with a hit of every kind the replacement handles: a text, a dimension's text and
// its prefix line, a table cell, an axis and a leader mark, a mark's own string, the technical
// requirements, the roughness sign, a stamp cell and a specification object's column.
const std::string kEveryKind =
    "drawing\n"
    "add text 0 0 \"key text\"\n"
    "add dimension 9 0 0 10 0 47 \"key dim\" 41 \"key pre\"\n"
    "add table 1 1 0 20 cell 0 0 \"key cell\"\n"
    "add sign 56 0 30 49 \"key axis\"\n"
    "add sign 53 0 40 45 \"key mark\" string \"key own\"\n"
    "add sign 52 0 50 45 \"key leader mark\"\n"
    "techreq \"key req\"\n"
    "specrough \"key rough\"\n"
    "stamp 2 \"key stamp\"\n"
    "specdesc\n"
    "specobject base \"key col\" \"other\"\n";

TEST(FindReplace, ReplaceAllOverEveryKindAppliesEachOwnerOnceInOrder) {
  const ZvhostResult r = Script(kEveryKind + "run 24\nset 5381 \"key\"\nset 5382 \"KEY\"\n" +
                                kSearch + "journal\n" + kReplaceAll +
                                "journal update apply desc-bracket stamp-bracket change\ndump\n");
  // The dimension, object 2, is updated twice, because its prefix line and its main text belong to
  // different phases. Object 5, the sign 53, has no update, so the texts go 6, 4, 3, 2, 1. Moving
  // a phase or a bracket changes this list.
  const Lines expected = {
      R"({"kind":"change","doc":1,"open":true})",
      // Lines (the dimension's prefix), then the roughness sign, then the texts from the last
      // hit, each object once, inside the description's bracket; then the requirements.
      R"({"kind":"update","doc":1,"object":2,"undo":true})",
      R"({"kind":"apply","what":"specrough","doc":1})",
      R"({"kind":"desc-bracket","description":1,"value":false})",
      R"({"kind":"update","doc":1,"object":6,"undo":true})",
      R"({"kind":"update","doc":1,"object":4,"undo":true})",
      R"({"kind":"update","doc":1,"object":3,"undo":true})",
      R"({"kind":"update","doc":1,"object":2,"undo":true})",
      R"({"kind":"update","doc":1,"object":1,"undo":true})",
      R"({"kind":"desc-bracket","description":1,"value":true})",
      R"({"kind":"apply","what":"techreq","doc":1})",
      // The owners last: the stamp inside its bracket, then the specification object.
      R"({"kind":"stamp-bracket","doc":1,"value":false})",
      R"({"kind":"apply","what":"stamp","doc":1,"sheet":1})",
      R"({"kind":"stamp-bracket","doc":1,"value":true})",
      R"({"kind":"apply","what":"specobject","doc":1,"specobject":1})",
      R"({"kind":"change","doc":1,"open":false})",
  };
  // The journal follows the press directly, and the dump comes after it, so only as many leading
  // lines as expected has are compared. Taking the smaller size keeps the range valid when the
  // output is too short, and the comparison then fails with both lists shown.
  const Lines after = AfterLastPress(r.lines);
  EXPECT_EQ(Lines(after.begin(), after.begin() + long(std::min(after.size(), expected.size()))),
            expected);
  EXPECT_EQ(DumpText(r.lines, 1), R"("KEY text")");
  // Each fragment must appear in exactly one dump line. The dimension's shows both of its phases
  // kept in one object, and the specification's shows that the column without a hit is left alone.
  for (const char* shown :
       {R"("texts":{"41":"KEY pre","47":"KEY dim"})", R"("cells":[["KEY cell"]])",
        R"("texts":{"49":"KEY axis"})", R"("texts":{"45":"KEY leader mark"})",
        R"({"sheet":1,"stamp":{"2":"KEY stamp"}})", R"({"techreq":"KEY req"})",
        R"({"specrough":"KEY rough"})", R"("columns":["KEY col","other"])"})
    EXPECT_EQ(Matching(after, {shown}).size(), 1u) << shown;
  // Nothing waits for an apply, and a mark's own string is no hit.
  EXPECT_TRUE(Matching(after, {"\"pending\":true"}).empty());
  EXPECT_EQ(Matching(after, {R"("string":"key own")"}).size(), 1u);
}

TEST(FindReplace, StampsOfEveryDrawingAreAppliedInTheirOwnBracket) {
  // All documents, a read-only text document last: each drawing's stamp is applied inside a
  // bracket of that drawing, and the text document, current at the end, gets none.
  const ZvhostResult r = Script(
      "drawing\nstamp 2 \"key one\"\ndrawing\nstamp 2 \"key two\"\ntextdoc\ntextline \"key line\"\n"
      "readonly 3 on\nrun 24\nset 5383 \"Все документы\"\nset 5381 \"key\"\nset 5382 \"pin\"\n" +
      kSearch + "journal\n" + kReplaceAll + "journal apply stamp-bracket\nactivate 1\ndump\n"
      "activate 2\ndump\nactivate 3\ndump\n");
  const Lines after = AfterLastPress(r.lines);
  // Brackets and applies are filtered separately here, so each list shows only its own order. The
  // test of ticked rows over several documents checks the two interleaved.
  EXPECT_EQ(Matching(after, {"\"kind\":\"stamp-bracket\""}),
            (Lines{R"({"kind":"stamp-bracket","doc":1,"value":false})",
                   R"({"kind":"stamp-bracket","doc":1,"value":true})",
                   R"({"kind":"stamp-bracket","doc":2,"value":false})",
                   R"({"kind":"stamp-bracket","doc":2,"value":true})"}));
  EXPECT_EQ(Matching(after, {"\"kind\":\"apply\""}),
            (Lines{R"({"kind":"apply","what":"stamp","doc":1,"sheet":1})",
                   R"({"kind":"apply","what":"stamp","doc":2,"sheet":1})"}));
  EXPECT_EQ(Matching(after, {R"({"sheet":1,"stamp":{"2":"pin one"}})"}).size(), 1u);
  EXPECT_EQ(Matching(after, {R"({"sheet":1,"stamp":{"2":"pin two"}})"}).size(), 1u);
  // The text document's line matches the pattern too, but the document is read-only, so the text
  // must come out unchanged.
  EXPECT_EQ(Matching(after, {R"("text":"key line")"}).size(), 1u);
  EXPECT_TRUE(Matching(after, {"\"pending\":true"}).empty());
}

TEST(FindReplace, TickedRowsApplyTheirOwnersOnceAndNoOwnerOfAnEarlierSearch) {
  // The script sets up the list and its ticks and stops before the replacement, and applies holds
  // the apply events expected from that press. An empty list means that no owner may be applied.
  struct Case {
    std::string name, script;
    Lines applies;
  };
  const Case cases[] = {
      {"two ticked rows of one stamp apply it once",
       "drawing\nstamp 2 \"key a\"\nstamp 3 \"key b\"\nrun 24\nset 5381 \"key\"\nset 5382 \"x\"\n" +
           kSearch + "check 0 0 1\ncheck 0 1 1\n",
       {R"({"kind":"apply","what":"stamp","doc":1,"sheet":1})"}},
      {"two ticked rows of one specification column apply its object once",
       "drawing\nspecdesc\nspecobject base \"key a key b\"\nrun 24\nset 5381 \"key\"\n"
       "set 5382 \"x\"\n" + kSearch + "check 0 0 1\ncheck 0 1 1\n",
       {R"({"kind":"apply","what":"specobject","doc":1,"specobject":1})"}},
      // The earlier search recorded the object's row 0; the new one has only a text there.
      {"a new search forgets the specification objects of the last",
       "drawing\nspecdesc\nspecobject base \"key col\"\nadd text 0 0 \"nut\"\nrun 24\n"
       "set 5381 \"key\"\n" + kSearch + "set 5381 \"nut\"\nset 5382 \"bolt\"\n" + kSearch +
           "check 0 0 1\n",
       {}},
      {"and its stamps",
       "drawing\nstamp 2 \"key a\"\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"key\"\n" + kSearch +
           "set 5381 \"nut\"\nset 5382 \"bolt\"\n" + kSearch + "check 0 0 1\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The later cases search twice before this press. AfterLastPress starts at the last press, so
    // nothing those searches caused is counted.
    const ZvhostResult r = Script(c.script + "journal\n" + kReplaceTicked + "journal apply\n");
    // A changed text object is reported as an update and not as an apply. The cases with an empty
    // list can therefore replace their text and still expect nothing here.
    EXPECT_EQ(Matching(AfterLastPress(r.lines), {"\"kind\":\"apply\""}), c.applies);
  }
}

TEST(FindReplace, ATickedReadOnlyRowIsKeptAndListedAgain) {
  // A read-only row can be ticked, and the press is accepted. The refusal comes during the
  // replacement, which leaves the text as it was.
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\nreadonly 1 on\nrun 24\nset 5381 \"nut\"\n"
             "set 5382 \"bolt\"\n" + kSearch + "check 0 0 1\njournal\n" + kReplaceTicked +
             "journal\ndump\npanel\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("nut")");
  const Lines after = AfterLastPress(r.lines);
  // Searched again: the sheet is read once more and the row is back, unticked.
  EXPECT_EQ(Matching(after, {"\"kind\":\"sheet-call\""}).size(), 1u);
  // No update at all: the object is skipped, not written back with its old text.
  EXPECT_TRUE(Matching(after, {"\"kind\":\"update\""}).empty());
  const Lines panels = Matching(after, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 1u);
  const std::string list = ObjectWithId(panels[0].substr(panels[0].find("\"tabs\":")), 0);
  EXPECT_TRUE(Contains(list, R"("readOnly":true)")) << list;
  EXPECT_FALSE(Contains(list, R"("checked":true)")) << list;
}

}  // namespace

namespace {

TEST(FindReplace, CellsAndLinesMayBeEmptiedWithoutAWarning) {
  // Unlike a drawing text, a table cell, a dimension line and a stamp cell may lose all their
  // characters. Each of the three holds just the pattern, so the replacement leaves nothing in it.
  const ZvhostResult r = Script(
      "drawing\nadd table 1 1 0 0 cell 0 0 \"nut\"\nadd dimension 9 0 0 10 0 47 \"M8\" 41 \"nut\"\n"
      "stamp 2 \"nut\"\nrun 24\nset 5381 \"nut\"\nset 5382 \"\"\n" + kSearch + "journal\n" +
      kReplaceAll + "journal message\ndump\n");
  const Lines after = AfterLastPress(r.lines);
  EXPECT_TRUE(Matching(after, {"\"kind\":\"message\""}).empty());
  // An emptied text keeps its item, with no characters ("{0:}" in markup).
  EXPECT_EQ(Matching(after, {R"("cells":[["{0:}"]])"}).size(), 1u);
  EXPECT_EQ(Matching(after, {R"("texts":{"41":"{0:}","47":"M8"})"}).size(), 1u);
  EXPECT_EQ(Matching(after, {R"({"sheet":1,"stamp":{"2":"{0:}"}})"}).size(), 1u);
}

}  // namespace

namespace {

TEST(FindReplace, TickedRowsOverDocumentsEachInItsOwnDocument) {
  // Rows 0 and 1 are the first drawing's text and stamp, 2 and 3 the second's; 0, 1 and 3 ticked.
  const ZvhostResult r = Script(
      "drawing\nadd text 0 0 \"key a\"\nstamp 2 \"key s1\"\ndrawing\nadd text 0 0 \"key b\"\n"
      "stamp 2 \"key s2\"\nrun 24\nset 5383 \"Все документы\"\nset 5381 \"key\"\nset 5382 "
      "\"pin\"\n" +
      kSearch + "check 0 0 1\ncheck 0 1 1\ncheck 0 3 1\njournal\n" + kReplaceTicked +
      "journal apply stamp-bracket\nactivate 1\ndump\nactivate 2\ndump\n");
  const Lines after = AfterLastPress(r.lines);
  // This needle fits a journal line of any kind, so the order across brackets and applies is
  // checked too. The text updates are missing because the journal command asks only for applies
  // and stamp brackets. Each document's bracket closes before the next one opens.
  EXPECT_EQ(Matching(after, {"\"kind\":\""}),
            (Lines{R"({"kind":"stamp-bracket","doc":1,"value":false})",
                   R"({"kind":"apply","what":"stamp","doc":1,"sheet":1})",
                   R"({"kind":"stamp-bracket","doc":1,"value":true})",
                   R"({"kind":"stamp-bracket","doc":2,"value":false})",
                   R"({"kind":"apply","what":"stamp","doc":2,"sheet":1})",
                   R"({"kind":"stamp-bracket","doc":2,"value":true})"}));
  // One dump per document, in the order they were activated, so texts[0] is the first drawing's
  // text and texts[1] the second's. Row 2 was not ticked, which is why "key b" stays although the
  // stamp of the same drawing is replaced.
  const Lines texts = Matching(after, {"{\"id\":1,"});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(Field(texts[0], "text"), R"("pin a")");
  EXPECT_EQ(Field(texts[1], "text"), R"("key b")");
  // The two stamps have different texts, so a replacement written into the wrong drawing would
  // show.
  EXPECT_EQ(Matching(after, {R"({"sheet":1,"stamp":{"2":"pin s1"}})"}).size(), 1u);
  EXPECT_EQ(Matching(after, {R"({"sheet":1,"stamp":{"2":"pin s2"}})"}).size(), 1u);
}

}  // namespace
