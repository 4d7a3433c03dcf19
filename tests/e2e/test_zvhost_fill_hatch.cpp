// Fill and hatch conversion (57 by a sample, 58 with the default settings) as the user runs it
// in zvhost: what the drawing holds afterwards, what is selected and highlighted, the prompts,
// the views, and the drawing left whole when the host fails a step.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// Four squares 10 wide along x (ids 1 to 4), a fill on each of the first two (5 on layer 0, 6 on
// layer 2), a hatch of its own settings on the third (7, its point at 44 4) and a hatch whose
// type is 0 on the fourth (8), and a segment above them (9).
const char* kSquares =
    "drawing\n"
    "add rectangle 0 0 10 10\n"
    "add rectangle 20 0 10 10\n"
    "add rectangle 40 0 10 10\n"
    "add rectangle 60 0 10 10\n"
    "add fill 1\n"
    "add fill 2 color 255 layer 2\n"
    "add hatch 3 hstyle 2 angle 30 step 2 width 0.5 color 65280 at 44 4\n"
    "add hatch 4 type 0\n"
    "add segment 0 20 70 20\n";

const std::string kDefaultHatch = "0/45/3/0/0/true";
const std::string kSampleHatch = "2/30/2/0.5/65280/true";

// One object of a dump line, in a word: the kind and, for a hatch or a fill, its id, boundaries,
// layer and look (a hatch's point and settings, a fill's colour).
std::string Summary(const std::string& line) {
  const std::string type = JsonField(line, "type");
  const std::string id = JsonField(line, "id");
  const std::string layer = JsonField(line, "layer");
  if (type == "\"hatch\"")
    return "hatch " + id + " " + JsonField(line, "boundaries") + " L" + layer + " at " +
           JsonField(line, "x") + "," + JsonField(line, "y") + " " + JsonField(line, "hstyle") +
           "/" + JsonField(line, "angle") + "/" + JsonField(line, "step") + "/" +
           JsonField(line, "width") + "/" + JsonField(line, "color") + "/" +
           JsonField(line, "hatchType");
  if (type == "\"fill\"")
    return "fill " + id + " " + JsonField(line, "boundaries") + " L" + layer + " c" +
           JsonField(line, "color");
  return type.substr(1, type.size() - 2) + " " + id;
}

// The dump printed after the last `selected` line, in words.
std::vector<std::string> LastDump(const ZvhostResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.lines) {
    if (line.rfind("{\"selected\"", 0) == 0) out.clear();
    if (line.rfind("{\"id\"", 0) == 0) out.push_back(Summary(line));
  }
  return out;
}

// The last line that starts with the prefix ("" when none).
std::string Last(const ZvhostResult& r, const std::string& prefix) {
  std::string found;
  for (const std::string& line : r.lines)
    if (line.rfind(prefix, 0) == 0) found = line;
  return found;
}

std::string Prompt(const ZvhostResult& r) { return JsonField(Last(r, "{\"process\""), "prompt"); }

const std::vector<std::string> kShapes = {"rectangle 1", "rectangle 2", "rectangle 3",
                                          "rectangle 4"};

std::vector<std::string> With(std::vector<std::string> list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

struct Scenario {
  const char* name;
  // Lines after kSquares; the script then prints `selected`, `highlighted`, `process` and the
  // dump.
  std::string script;
  std::string selected, highlighted, prompt;
  std::vector<std::string> objects;
};

void RunScenarios(const std::vector<Scenario>& scenarios) {
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const ZvhostResult r =
        RunZvhost(std::string(kSquares) + s.script + "highlighted\nprocess\nselected\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Last(r, "{\"selected\""), "{\"selected\":" + s.selected + "}");
    EXPECT_EQ(Last(r, "{\"highlighted\""), "{\"highlighted\":" + s.highlighted + "}");
    EXPECT_EQ(Prompt(r), "\"" + s.prompt + "\"");
    EXPECT_EQ(LastDump(r), s.objects);
  }
}

TEST(ZvhostFillHatch, DefaultsConvertThePreselectionThenEachClick) {
  const std::string fills = "hatch 10 [1] L0 at 5,5 " + kDefaultHatch;
  const std::string second = "hatch 12 [2] L2 at 25,5 " + kDefaultHatch;
  const std::string third = "fill 14 [3] L0 c16777215";
  const std::string hatchOf4 = "hatch 8 [4] L0 at 65,5 0/45/3/0/0/false";
  const std::string kHint = "Select the fills and hatches to convert";
  RunScenarios({
      {"preselection", "select 5 6 7 9\nrun 58\n", "[]", "[]", kHint,
       With(kShapes, {hatchOf4, "segment 9", fills, second, third})},
      {"a click inside a hatch", "run 58\nmove 45 5\nclick 45 5\n", "[]", "[]", kHint,
       With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255", hatchOf4, "segment 9",
                      "fill 10 [3] L0 c16777215"})},
      {"a click on empty space, on a segment and on a hatch of type 0",
       "run 58\nclick 100 100\nclick 35 20\nmove 65 5\nclick 65 5\n", "[]", "[]", kHint,
       With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255",
                      "hatch 7 [3] L0 at 44,4 " + kSampleHatch, hatchOf4, "segment 9"})},
      {"the cursor over a fill highlights it", "run 58\nmove 5 5\n", "[]", "[5]", kHint,
       With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255",
                      "hatch 7 [3] L0 at 44,4 " + kSampleHatch, hatchOf4, "segment 9"})},
      // Only the object the host finds is judged: the segment over the fill hides it.
      {"a segment over a fill", "add segment 0 5 10 5\nrun 58\nmove 5 5.5\nclick 5 5.5\n", "[]",
       "[]", kHint,
       With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255",
                      "hatch 7 [3] L0 at 44,4 " + kSampleHatch, hatchOf4, "segment 9",
                      "segment 10"})},
      {"beside the segment the fill is found", "add segment 0 5 10 5\nrun 58\nmove 5 8\n", "[]",
       "[5]", kHint,
       With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255",
                      "hatch 7 [3] L0 at 44,4 " + kSampleHatch, hatchOf4, "segment 9",
                      "segment 10"})},
  });
}

TEST(ZvhostFillHatch, BySampleAsTheUserPicks) {
  const std::string fill5 = "fill 5 [1] L0 c16777215", fill6 = "fill 6 [2] L2 c255";
  const std::string hatch7 = "hatch 7 [3] L0 at 44,4 " + kSampleHatch;
  const std::string hatch8 = "hatch 8 [4] L0 at 65,5 0/45/3/0/0/false";
  RunScenarios({
      // The fills wait selected; only a good hatch can be the sample; the fills take its look
      // and point, their own boundaries and layers.
      {"only fills selected: the cursor over them and over a hatch of type 0",
       "select 5 6\nrun 57\nmove 5 5\nmove 65 5\n", "[5,6]", "[]",
       "Select a sample fill or hatch", With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      {"only fills selected: a hatch sample", "select 5 6\nrun 57\nmove 45 5\nclick 45 5\n", "[]",
       "[7]", "Select the fills to convert",
       With(kShapes, {hatch7, hatch8, "segment 9", "hatch 10 [1] L0 at 44,4 " + kSampleHatch,
                      "hatch 11 [2] L2 at 44,4 " + kSampleHatch})},
      {"only hatches selected: a hatch is no sample", "select 7 8\nrun 57\nclick 45 5\n",
       "[7,8]", "[]", "Select a sample fill or hatch",
       With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      // A hatch of type 0 is never picked, yet converted when it was preselected.
      {"only hatches selected: a fill sample", "select 7 8\nrun 57\nclick 25 5\n", "[]", "[6]",
       "Select the hatches to convert",
       With(kShapes, {fill5, fill6, "segment 9", "fill 10 [3] L0 c255", "fill 11 [4] L0 c255"})},
      {"both selected, a hatch sample: the hatches are dropped, then fills only",
       "select 5 8\nrun 57\nclick 45 5\nmove 65 5\nclick 65 5\nmove 25 5\n", "[]", "[7,6]",
       "Select the fills to convert",
       With(kShapes, {fill6, hatch7, hatch8, "segment 9", "hatch 10 [1] L0 at 44,4 " + kSampleHatch})},
      {"nothing selected: the first click sets the sample only, the next converts",
       "run 57\nclick 25 5\nmove 25 5\nmove 5 5\nclick 45 5\nmove 25 5\n", "[]", "[6]",
       "Select the hatches to convert",
       With(kShapes, {fill5, fill6, hatch8, "segment 9", "fill 10 [3] L0 c255"})},
      {"the sample is never a candidate", "run 57\nclick 25 5\nmove 5 5\nmove 25 5\n", "[]",
       "[6]", "Select the hatches to convert",
       With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      {"clearing the sample field forgets the sample and the waiting objects",
       "select 5 6\nrun 57\nlistcmd 5408 1\nclick 45 5\nlistcmd 5408 1\n", "[]", "[]",
       "Select a sample fill or hatch", With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      // The host refuses to unselect the first waiting fill when the sample is clicked: none is
      // converted, and they stay listed.
      {"a refused unselection leaves the waiting fills",
       "select 5 6\nrun 57\nmove 45 5\n"
       "fail Unselect\nclick 45 5\n",
       "[5]", "[7]", "Select the fills to convert",
       With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      {"a refused selection at the start", "select 5 6\nfail Select\nrun 57\n", "[6]", "[]",
       "Select a sample fill or hatch", With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
      {"a click on the segment or on empty space", "run 57\nclick 35 20\nclick 100 100\n", "[]",
       "[]", "Select a sample fill or hatch",
       With(kShapes, {fill5, fill6, hatch7, hatch8, "segment 9"})},
  });
}

TEST(ZvhostFillHatch, HelpOpensTheCommandsTopic) {
  for (const char* command : {"57", "58"}) {
    SCOPED_TRACE(command);
    const ZvhostResult r = RunZvhost(std::string("drawing\nrun ") + command +
                                     "\nbutton 8\njournal help\npanel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Last(r, "{\"kind\":\"help\""),
              std::string(R"({"kind":"help","library":"APP_ZelLib","topic":)") + command + "}");
    const std::string panel = Last(r, "{\"panel\"");
    EXPECT_EQ(JsonField(panel, "toolbar"), "2");
    // Only command 57 has a field: the sample's.
    EXPECT_EQ(panel.find("5408") != std::string::npos, std::string(command) == "57") << panel;
  }
}

TEST(ZvhostFillHatch, TheWaitingObjectsAreSelectedAgainInOneRedrawHold) {
  const ZvhostResult r =
      RunZvhost(std::string(kSquares) + "select 5 6 7\njournal\nrun 57\njournal redraw-hold\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> holds;
  for (const std::string& line : r.lines)
    if (line.rfind("{\"kind\":\"redraw-hold\"", 0) == 0) holds.push_back(line);
  EXPECT_EQ(holds, (std::vector<std::string>{R"({"kind":"redraw-hold","doc":1,"value":false})",
                                             R"({"kind":"redraw-hold","doc":1,"value":true})"}));
}

// Two views besides the system view: view 1 at 100 0, view 2 at 200 0 on the sheet.
const char* kViews =
    "drawing\n"
    "add view 100 0 1\n"
    "add rectangle 0 0 10 10\n"
    "add fill 1 color 255\n"
    "add hatch 1 hstyle 3 step 4\n"
    "add view 200 0 1\n"
    "add rectangle 0 0 10 10\n"
    "add rectangle 20 0 10 10\n"
    "add fill 4\n"
    "add hatch 5 hstyle 1\n";

TEST(ZvhostFillHatch, ConversionsWorkInTheSourcesViewAndComeBack) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> objects;
    // The kinds of the journal entries asked for, in order.
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"a fill in view 2 while view 0 is current",
       "view 0\nselect 6\nrun 58\n",
       {"rectangle 1", "fill 2 [1] L0 c255", "hatch 3 [1] L0 at 5,5 3/45/4/0/0/true",
        "rectangle 4", "rectangle 5", "hatch 7 [5] L0 at 25,5 1/45/3/0/0/true",
        "hatch 8 [4] L0 at 5,5 " + kDefaultHatch},
       {R"({"kind":"view-update","doc":1,"view":2,"current":true,"breaks":false})",
        R"({"kind":"view-update","doc":1,"view":0,"current":true,"breaks":false})"}},
      {"a failed conversion comes back too", "view 0\nfail HatchUpdate\nfail HatchUpdate\nselect 6\nrun 58\n",
       {"rectangle 1", "fill 2 [1] L0 c255", "hatch 3 [1] L0 at 5,5 3/45/4/0/0/true",
        "rectangle 4", "rectangle 5", "fill 6 [4] L0 c16777215",
        "hatch 7 [5] L0 at 25,5 1/45/3/0/0/true"},
       {R"({"kind":"view-update","doc":1,"view":2,"current":true,"breaks":false})",
        R"({"kind":"view-update","doc":1,"view":0,"current":true,"breaks":false})"}},
      // The sample lies in view 1: a group copy made in view 2; the sample stays as it was.
      {"a sample in another view", "view 0\nselect 6\nrun 57\nclick 105 5\n",
       {"rectangle 1", "fill 2 [1] L0 c255", "hatch 3 [1] L0 at 5,5 3/45/4/0/0/true",
        "rectangle 4", "rectangle 5", "hatch 7 [5] L0 at 25,5 1/45/3/0/0/true",
        "hatch 8 [4] L0 at 5,5 3/45/4/0/0/true"},
       {R"({"kind":"view-update","doc":1,"view":2,"current":true,"breaks":false})",
        R"({"kind":"group-new","doc":1,"group":1,"temporary":true,"name":""})",
        R"({"kind":"group-new","doc":1,"group":2,"temporary":true,"name":""})",
        R"({"kind":"group-store","doc":1,"group":2})",
        R"({"kind":"group-remove","doc":1,"group":2,"objects":0})",
        R"({"kind":"view-update","doc":1,"view":0,"current":true,"breaks":false})"}},
      // The sample lies in the fill's view: the document's copy, no view switched.
      {"a sample in the same view", "select 6\nrun 57\nclick 25 5\n",
       {"rectangle 1", "fill 2 [1] L0 c255", "hatch 3 [1] L0 at 5,5 3/45/4/0/0/true",
        "rectangle 4", "rectangle 5", "hatch 7 [5] L0 at 25,5 1/45/3/0/0/true",
        "hatch 8 [4] L0 at 25,5 1/45/3/0/0/true"},
       {R"({"kind":"copy","doc":1,"objects":[8]})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(std::string(kViews) + "journal\nselected\n" + c.script +
                                     "journal view-update group-new group-store group-remove "
                                     "copy\nstop\nselected\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LastDump(r), c.objects);
    // The entries between the two `selected` lines.
    std::vector<std::string> journal;
    int marks = 0;
    for (const std::string& line : r.lines) {
      if (line.rfind("{\"selected\"", 0) == 0) ++marks;
      if (marks == 1 && line.rfind("{\"kind\"", 0) == 0) journal.push_back(line);
    }
    EXPECT_EQ(journal, c.journal);
    // The sample went back to the drawing with the group that held it for the copy.
    for (const std::string& line : r.lines) {
      if (line.rfind("{\"id\"", 0) == 0) {
        EXPECT_EQ(line.find("temporary"), std::string::npos) << line;
      }
    }
  }
}

TEST(ZvhostFillHatch, AFragmentCopiesItsSampleByTheDocumentsCopy) {
  const ZvhostResult r = RunZvhost(
      "fragment\nadd rectangle 0 0 10 10\nadd rectangle 20 0 10 10\nadd fill 1 color 255\n"
      "add hatch 2\nselect 4\nrun 57\njournal\nclick 5 5\njournal copy view-update "
      "group-new\nselected\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LastDump(r), (std::vector<std::string>{"rectangle 1", "rectangle 2",
                                                   "fill 3 [1] L0 c255", "fill 5 [2] L0 c255"}));
  EXPECT_EQ(Last(r, "{\"kind\""), R"({"kind":"copy","doc":1,"objects":[5]})");
}

TEST(ZvhostFillHatch, BoundariesComeFromConstraintsInOrder) {
  // The fill on square 1 is bound by constraints over squares 3, then 2 and 4.
  const ZvhostResult r = RunZvhost(std::string(kSquares) +
                                   "constraint 5 3\nconstraint 5 2 4\nselect 5\nrun 58\n"
                                   "selected\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines[10], R"({"constraint":1})");
  EXPECT_EQ(r.lines[11], R"({"constraint":2})");
  const std::vector<std::string> objects = LastDump(r);
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.back(), "hatch 10 [3,2,4] L0 at 5,5 " + kDefaultHatch);
}

TEST(ZvhostFillHatch, AHatchOfNoAreaStays) {
  // A hatch on an open curve was never taken into the drawing; it bounds no region.
  const ZvhostResult r =
      RunZvhost("drawing\nadd segment 0 0 10 0\nadd hatch 1\nselect 2\nrun 58\nselected\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> objects = LastDump(r);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], "segment 1");
  EXPECT_EQ(JsonField(r.lines.back(), "type"), "\"hatch\"");
  EXPECT_EQ(JsonField(r.lines.back(), "id"), "2");
}

TEST(ZvhostFillHatch, FailuresLeaveTheDrawingWhole) {
  const std::vector<std::string> untouched =
      With(kShapes, {"fill 5 [1] L0 c16777215", "fill 6 [2] L2 c255",
                     "hatch 7 [3] L0 at 44,4 " + kSampleHatch,
                     "hatch 8 [4] L0 at 65,5 0/45/3/0/0/false", "segment 9"});
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> objects;
    std::string message;
    bool running;
  };
  const Case cases[] = {
      // The default hatch is updated once on its temporary boundary, then for good.
      {"the final update of a hatch", "fail HatchUpdate\nfail HatchUpdate\nselect 5\nrun 58\n",
       untouched, "", true},
      {"the update of a copied sample hatch",
       "select 5\nrun 57\nfail HatchUpdate\nclick 45 5\n", untouched, "", true},
      {"the final update of a fill", "fail FillUpdate\nfail FillUpdate\nselect 7\nrun 58\n",
       untouched, "", true},
      {"the deletion of a source", "fail DeleteObjects\nselect 5 6\nrun 58\n",
       With(kShapes, {"fill 5 [1] L0 c16777215", "hatch 7 [3] L0 at 44,4 " + kSampleHatch,
                      "hatch 8 [4] L0 at 65,5 0/45/3/0/0/false", "segment 9",
                      "hatch 12 [2] L2 at 25,5 " + kDefaultHatch}),
       "Some objects were not converted: the original could not be deleted.", true},
      {"the document's copy of the sample", "select 6\nrun 57\nfail CopyObjects\nclick 45 5\n",
       untouched, "", true},
      // What command 58 converted at its start stays.
      {"no process", "fail CreateProcess\nselect 5\nrun 58\n",
       With(kShapes, {"fill 6 [2] L2 c255", "hatch 7 [3] L0 at 44,4 " + kSampleHatch,
                      "hatch 8 [4] L0 at 65,5 0/45/3/0/0/false", "segment 9",
                      "hatch 10 [1] L0 at 5,5 " + kDefaultHatch}),
       "", false},
      {"no panel", "fail CreateProcessParam\nselect 5 6\nrun 57\n", untouched, "", false},
      {"a panel that throws", "throw AddTab \"No tab here\"\nselect 5 6\nrun 57\n", untouched,
       "No tab here", false},
      // Esc ends the command; what waited for the sample is unselected and stays.
      {"Esc", "select 5 6\nrun 57\nbutton 2\n", untouched, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(std::string(kSquares) + "journal\n" + c.script +
                                     "journal message\nstate " +
                                     (c.script.find("57") != std::string::npos ? "57" : "58") +
                                     "\nselected\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LastDump(r), c.objects);
    EXPECT_EQ(JsonField(Last(r, "{\"kind\":\"message\""), "text"),
              c.message.empty() ? "" : "\"" + c.message + "\"");
    EXPECT_EQ(JsonField(Last(r, "{\"command\""), "checked"), c.running ? "1" : "0");
  }
}

}  // namespace
