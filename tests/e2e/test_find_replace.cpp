// Replacement from the find-and-replace panel as the user runs it from zvhost scripts: replace all,
// replace in ticked rows, the updates each owner gets, the brackets, read-only hits, the warning of
// a degenerate text and the histories.
#include <gtest/gtest.h>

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
    bool all = true;
    for (const std::string& n : needles) all = all && Contains(line, n);
    if (all) out.push_back(line);
  }
  return out;
}

// The lines printed after the last list command: what its press and the later commands did.
Lines AfterLastPress(const Lines& lines) {
  size_t from = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("{\"action\":\"listcmd\"", 0) == 0) from = i + 1;
  return Lines(lines.begin() + long(from), lines.end());
}

// The text field of the dump line of an object.
std::string DumpText(const Lines& lines, int id) {
  for (const std::string& line : lines)
    if (line.rfind("{\"id\":" + std::to_string(id) + ",", 0) == 0) return Field(line, "text");
  return "";
}

ZvhostResult Script(const std::string& script) {
  ZvhostResult r = RunZvhost(script);
  EXPECT_EQ(r.status, 0) << r.err;
  return r;
}

const std::string kSearch = "listcmd 5381 5392\n";
const std::string kReplaceAll = "listcmd 5382 5393\n";
const std::string kReplaceTicked = "listcmd 5382 5394\n";

TEST(FindReplace, ReplaceAllInTextsUpdatesEachObjectOncePerRun) {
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
  EXPECT_EQ(Matching(AfterLastPress(r.lines), {"\"kind\":\"change\""}),
            (Lines{R"({"kind":"change","doc":1,"open":true})",
                   R"({"kind":"change","doc":1,"open":false})"}));
  EXPECT_EQ(Matching(AfterLastPress(r.lines), {"\"kind\":\"docparam\""}),
            (Lines{R"({"kind":"docparam","doc":1,"flags":[true,false]})",
                   R"({"kind":"docparam","doc":1,"flags":[false,true]})"}));
}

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
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut\"\nreadonly 2 on\nrun 24\n"
          "set 5383 \"Все документы\"\nset 5381 \"nut\"\nset 5382 \"bolt\"\n" + kSearch +
          kReplaceAll + "activate 1\ndump\nactivate 2\ndump\npanel\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("bolt")");
  const Lines dumps = Matching(r.lines, {"{\"id\":1,"});
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Field(dumps[1], "text"), R"("nut")");
  // Searched again: only the read-only hit is listed.
  const Lines panels = Matching(r.lines, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 1u);
  const std::string list = ObjectWithId(panels[0].substr(panels[0].find("\"tabs\":")), 0);
  EXPECT_TRUE(Contains(list, R"("readOnly":true)")) << list;
  EXPECT_FALSE(Contains(list, R"("readOnly":false)")) << list;
}

TEST(FindReplace, AReplacementThatWouldEmptyATextIsRefusedWithOneWarning) {
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"nut\"\nadd text 0 10 \"nut\"\nrun 24\nset 5381 \"nut\"\n"
          "set 5382 \"\"\n" + kSearch + "journal\n" + kReplaceAll + "journal message\ndump\n");
  const Lines messages = Matching(r.lines, {"\"kind\":\"message\""});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Contains(messages[0], "would become degenerate")) << messages[0];
  EXPECT_EQ(DumpText(r.lines, 1), R"("nut")");
  EXPECT_EQ(DumpText(r.lines, 2), R"("nut")");
}

TEST(FindReplace, AnEmptyReplacementDeletesTheMatchedText) {
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"nut M8\"\nrun 24\nset 5381 \"nut \"\n"
                             "set 5382 \"\"\n" + kSearch + kReplaceAll + "dump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("M8")");
}

TEST(FindReplace, ALongerReplacementWithTwoHitsInOneLine) {
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"ab cd ab\"\nrun 24\nset 5381 \"ab\"\n"
                             "set 5382 \"wxyz\"\n" + kSearch + "check 0 0 1\ncheck 0 1 1\n" +
                             kReplaceTicked + "dump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("wxyz cd wxyz")");
}

TEST(FindReplace, TickedRowsAreReplacedFromTheLast) {
  const ZvhostResult r =
      Script("drawing\nadd text 0 0 \"k0\"\nadd text 0 10 \"k1\"\nadd text 0 20 \"k2\"\n"
          "add text 0 30 \"k3\"\nadd text 0 40 \"k4\"\nadd text 0 50 \"k5\"\nadd text 0 60 \"k6\"\n"
          "add text 0 70 \"k7\"\nrun 24\nset 5381 \"k\"\nset 5382 \"q\"\n" + kSearch +
          "check 0 2 1\ncheck 0 7 1\ncheck 0 5 1\njournal\n" + kReplaceTicked +
          "journal update\ndump\n");
  const Lines updates = Matching(AfterLastPress(r.lines), {"\"kind\":\"update\""});
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_TRUE(Contains(updates[0], "\"object\":8"));
  EXPECT_TRUE(Contains(updates[1], "\"object\":6"));
  EXPECT_TRUE(Contains(updates[2], "\"object\":3"));
  EXPECT_EQ(DumpText(r.lines, 3), R"("q2")");
  EXPECT_EQ(DumpText(r.lines, 4), R"("k3")");
}

TEST(FindReplace, NoTickedRowStillEntersTheHistoryAndDoesNotSearch) {
  const ZvhostResult r = Script("drawing\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"nut\"\n"
                             "set 5382 \"x\"\n" + kSearch + "journal\n" + kReplaceTicked +
                             "journal\ndump\n");
  EXPECT_EQ(DumpText(r.lines, 1), R"("nut")");
  EXPECT_TRUE(Matching(AfterLastPress(r.lines), {"\"kind\":\"document\""}).empty());
}

TEST(FindReplace, TheTickCountFollowsTheList) {
  Lines lines = Script("drawing\nadd text 0 0 \"nut nut\"\nrun 24\nset 5381 \"nut\"\n" + kSearch +
                    "check 0 0 1\ncheck 0 1 1\npanel\n" + kSearch + "panel\ncheck 0 0 1\n"
                    "check 0 0 0\ncheck 0 0 0\npanel\n")
                    .lines;
  Lines panels = Matching(lines, {"{\"panel\""});
  ASSERT_EQ(panels.size(), 3u);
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
  EXPECT_EQ(Matching(r.lines, {"{\"highlighted\""}),
            (Lines{R"({"highlighted":[1]})", R"({"highlighted":[2]})", R"({"highlighted":[]})"}));
}

}  // namespace
