// The find-and-replace panel's search as the user runs it from zvhost scripts: the areas over
// documents and views, the options that gate kinds of objects, the events that keep or drop the
// results. Each case is a script and the rows of the hit list it leaves (document, row text,
// position in it, read-only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find_panel.h"
#include "zvhost_run.h"

namespace {

using namespace findpanel;
using Rows = std::vector<std::string>;

// The rows of the hit list in the last `panel` line a script printed, each as
// "DOC|TEXT|POS|READONLY".
Rows HitRows(const std::vector<std::string>& lines) {
  Rows out;
  // A hit on the second word of "bolt and BOLT" in document 1 becomes "1|bolt and BOLT|9|false".
  // The rows keep the order of the list, so a comparison with the result also checks the order of
  // the hits.
  for (const std::string& row : ListRows(lines))
    out.push_back(Field(row, "doc") + "|" + RowText(row) + "|" + Field(row, "pos") + "|" +
                  Field(row, "readOnly"));
  return out;
}

// Whether the hit list is shown, in the last `panel` line.
bool ListVisible(const std::vector<std::string>& lines) {
  std::string panel;
  // The prefix has to stand at the very start of the line, and a later match overwrites an earlier
  // one, so a script may print the panel several times and only its final state counts. Without
  // such a line the string stays empty.
  for (const std::string& line : lines)
    if (line.rfind("{\"panel\"", 0) == 0) panel = line;
  // Cutting the line at the tabs keeps an object with the same id that stands before them from
  // being picked up. When the key is absent the whole line is looked through instead.
  const size_t tabs = panel.find("\"tabs\":");
  return Contains(ObjectWithId(tabs == std::string::npos ? panel : panel.substr(tabs), 0),
                  "\"visible\":true");
}

// The journal lines of one kind a script printed.
std::vector<std::string> Printed(const std::vector<std::string>& lines, const std::string& kind) {
  std::vector<std::string> out;
  // The key and the quoted value are matched as one piece of text, so the closing quote keeps a
  // kind from matching a longer one that begins with it. The lines stay in the order they were
  // printed.
  for (const std::string& line : lines)
    if (Contains(line, "\"kind\":\"" + kind + "\"")) out.push_back(line);
  return out;
}

// The activations the library and the host made, and the closings.
std::vector<std::string> Activations(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // The script's own "activate" and the creation of documents are left out, since they set the
  // scene and are not what the search does. A "closed" line has neither mark and passes, which
  // lets a test place the closing among the activations.
  for (const std::string& line : Printed(lines, "document"))
    if (!Contains(line, "\"by\":\"user\"") && !Contains(line, "\"created\"")) out.push_back(line);
  return out;
}

// One script and the exact hit list it must leave. ExpectRows appends the closing "panel" line
// itself, so the script has to end with a newline. Empty rows ask for more than no hits: the list
// must then be hidden as well.
struct SearchCase {
  std::string name;
  std::string script;
  Rows rows;
};

// It returns nothing because ASSERT_EQ can only be used in a void function. When a script fails,
// just this call is left, and the loop in the calling test goes on with its next case.
void ExpectRows(const SearchCase& c) {
  SCOPED_TRACE(c.name + "\n" + c.script);
  const ZvhostResult r = RunZvhost(c.script + "panel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Whole vectors are compared, so a missing, extra, repeated or misplaced row fails the case.
  EXPECT_EQ(HitRows(r.lines), c.rows);
  EXPECT_EQ(ListVisible(r.lines), !c.rows.empty());
}

// The search is started through the same control, 5381, that takes the find text, so each script
// sets its text, area and options first and appends this line after them. It is a std::string,
// which is what lets the adjacent literals be joined to it with a plus.
const std::string kSearch = "listcmd 5381 5392\n";

// What was made last is the current one: a second drawing is the active document, and an added
// view is the current view. The hidden-view cases therefore go back to view 0 before they hide
// view 1; without that step the view would be searched as the current one, as a later case shows.
// The part and assembly cases use the same effect to leave a document that is not searched active
// over a drawing that holds the word.
TEST(FindSearch, AreasOverDocumentsAndViews) {
  // Positions count characters from zero. In "bolts bolt;x (bolt)" the candidates begin at 0, 6
  // and 14: the first runs on into an "s", the second is joined to "x" by the semicolon, and only
  // the one between parentheses is a whole word.
  const SearchCase cases[] = {
      {"one drawing, all views",
       "drawing\nadd text 0 0 \"Bolt M8\"\nadd text 0 10 \"bolt and BOLT\"\nrun 24\n"
       "set 5381 \"bolt\"\n" + kSearch,
       {"1|Bolt M8|0|false", "1|bolt and BOLT|0|false", "1|bolt and BOLT|9|false"}},
      {"case-sensitive",
       "drawing\nadd text 0 0 \"Bolt bolt\"\nrun 24\nlistcmd 5384 5385\nset 5381 \"bolt\"\n" +
           kSearch,
       {"1|Bolt bolt|5|false"}},
      {"whole words",
       "drawing\nadd text 0 0 \"bolts bolt;x (bolt)\"\nrun 24\nlistcmd 5384 5388\n"
       "set 5381 \"bolt\"\n" + kSearch,
       {"1|bolts bolt;x (bolt)|14|false"}},
      {"a Cyrillic find text matches whatever the locale",
       "drawing\nadd text 0 0 \"ВИНТ М8\"\nrun 24\nset 5381 \"винт\"\n" + kSearch,
       {"1|ВИНТ М8|0|false"}},
      {"only the active document without the all-documents area",
       "drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut 2\"\nrun 24\n"
       "set 5381 \"nut\"\n" + kSearch,
       {"2|nut 2|0|false"}},
      {"all documents in their order",
       "drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut 2\"\nrun 24\n"
       "set 5383 \"Все документы\"\nset 5381 \"nut\"\n" + kSearch,
       {"1|nut|0|false", "2|nut 2|0|false"}},
      {"a read-only document lists its hits read-only",
       "drawing\nadd text 0 0 \"nut\"\nreadonly 1 on\nrun 24\nset 5381 \"nut\"\n" + kSearch,
       {"1|nut|0|true"}},
      {"a part active: nothing is searched",
       "drawing\nadd text 0 0 \"nut\"\nmodel\nrun 24\nset 5381 \"nut\"\n" + kSearch, {}},
      {"an assembly active: nothing is searched",
       "drawing\nadd text 0 0 \"nut\"\nassembly\nrun 24\nset 5381 \"nut\"\n" + kSearch, {}},
      {"a hidden view is skipped",
       "drawing\nadd view 100 0 1\nadd text 0 0 \"nut\"\nview 0 current\nview 1 hidden\nrun 24\n"
       "set 5381 \"nut\"\n" + kSearch,
       {}},
      {"a hidden view with the hidden-views option",
       "drawing\nadd view 100 0 1\nadd text 0 0 \"nut\"\nview 0 current\nview 1 hidden\nrun 24\n"
       "listcmd 5395 5505\nset 5381 \"nut\"\n" + kSearch,
       {"1|nut|0|false"}},
      {"the current view is searched even when it is marked hidden",
       "drawing\nadd view 100 0 1\nadd text 0 0 \"nut\"\nview 1 hidden\nrun 24\n"
       "set 5381 \"nut\"\n" + kSearch,
       {"1|nut|0|false"}},
      {"the current-view area",
       "drawing\nadd text 0 0 \"nut 0\"\nadd view 100 0 1\nadd text 0 0 \"nut 1\"\nrun 24\n"
       "set 5383 \"Текущий вид\"\nset 5381 \"nut\"\n" + kSearch,
       {"1|nut 1|0|false"}},
      {"the selected objects only",
       "drawing\nadd text 0 0 \"nut 1\"\nadd text 0 10 \"nut 2\"\nselect 2\nrun 24\n"
       "set 5383 \"Выделенные объекты\"\nset 5381 \"nut\"\n" + kSearch,
       {"1|nut 2|0|false"}},
      {"objects on a hidden layer",
       "drawing\nadd text 0 0 \"nut\" layer 3\nlayer 3 hidden\nrun 24\nset 5381 \"nut\"\n" +
           kSearch,
       {}},
      {"objects on a background layer are searched",
       "drawing\nadd text 0 0 \"nut\" layer 3\nlayer 3 background\nrun 24\nset 5381 \"nut\"\n" +
           kSearch,
       {"1|nut|0|false"}},
      {"objects on a hidden layer with the hidden-layers option",
       "drawing\nadd text 0 0 \"nut\" layer 3\nlayer 3 hidden\nrun 24\nlistcmd 5395 5503\n"
       "set 5381 \"nut\"\n" + kSearch,
       {"1|nut|0|false"}},
  };
  for (const SearchCase& c : cases) ExpectRows(c);
}

// "listcmd 5395" with an option's number switches that option over: it turns off kinds that are
// searched by default here, and turned on the hidden views and layers in the test before. Every
// case runs the whole script from the start, so no option carries over to the next.
TEST(FindSearch, OptionsGateTheKindsOfObjects) {
  // One drawing with an object of several kinds, each holding the word.
  const std::string world =
      "drawing\n"
      "add text 0 0 \"key text\"\n"
      "add dimension 9 0 0 10 0 47 \"key dim\"\n"
      "add table 1 1 0 20 cell 0 0 \"key cell\"\n"
      "add sign 56 0 30 49 \"key axis\"\n"
      "add sign 53 0 40 45 \"key mark\" string \"key own\"\n"
      "add sign 52 0 50 45 \"key leader mark\"\n"
      "run 24\n";
  // Objects are numbered in the order they were added, so "select 1 2 3 5" takes the text, the
  // dimension, the table and the sign 53, and leaves out the axis (4) and the leader mark (6). The
  // sign 53 gives no row in any case, not even when it is selected and the gates are open.
  const SearchCase cases[] = {
      {"defaults",
       world + "set 5381 \"key\"\n" + kSearch,
       {"1|key text|0|false", "1|key dim|0|false", "1|key cell|0|false", "1|key axis|0|false",
        "1|key leader mark|0|false"}},
      {"conventional designations off: no drawing text",
       world + "listcmd 5395 5537\nset 5381 \"key\"\n" + kSearch,
       {"1|key dim|0|false", "1|key cell|0|false", "1|key axis|0|false",
        "1|key leader mark|0|false"}},
      {"construction designations off: no axis, no mark",
       world + "listcmd 5395 5536\nset 5381 \"key\"\n" + kSearch,
       {"1|key text|0|false", "1|key dim|0|false", "1|key cell|0|false"}},
      {"dimensions and tables off",
       world + "listcmd 5395 5513\nlistcmd 5395 5517\nset 5381 \"key\"\n" + kSearch,
       {"1|key text|0|false", "1|key axis|0|false", "1|key leader mark|0|false"}},
      {"the selected-objects area opens every gate",
       world + "listcmd 5395 5513\nlistcmd 5395 5517\nlistcmd 5395 5537\nselect 1 2 3 5\n"
               "set 5383 \"Выделенные объекты\"\nset 5381 \"key\"\n" + kSearch,
       {"1|key text|0|false", "1|key dim|0|false", "1|key cell|0|false"}},
  };
  for (const SearchCase& c : cases) ExpectRows(c);
}

TEST(FindSearch, DocumentKindsAndTheirOptions) {
  // The text document switches off the same two options, 5537 and 5536, that took rows away from
  // the drawing in the test before, and its line is found all the same.
  const SearchCase cases[] = {
      {"a text document is searched whatever the options",
       "textdoc\ntextline \"key line\"\nrun 24\nlistcmd 5395 5537\nlistcmd 5395 5536\n"
       "set 5381 \"key\"\n" + kSearch,
       {"1|key line|0|false"}},
      {"a specification's stamp under the stamp option",
       "specification\nstamp 2 \"key stamp\"\nrun 24\nset 5381 \"key\"\n" + kSearch,
       {"1|key stamp|0|false"}},
      {"a specification without the stamp and specification options",
       "specification\nstamp 2 \"key stamp\"\nrun 24\nlistcmd 5395 5525\nlistcmd 5395 5521\n"
       "set 5381 \"key\"\n" + kSearch,
       {}},
      {"a drawing's requirements and roughness sign",
       "drawing\ntechreq \"key req\"\nspecrough \"key rough\"\nrun 24\nset 5381 \"key\"\n" + kSearch,
       // A plain string's rows are read-only exactly when their records are.
       {"1|key req|0|false", "1|key rough|0|false"}},
  };
  for (const SearchCase& c : cases) ExpectRows(c);
}

// Document 2 is active at the start and lies in the middle on purpose. The search ends on document
// 3, so going back to 2 is a step of its own that shows in the journal; had the last document been
// the active one, the two could not be told apart.
TEST(FindSearch, AllDocumentsActivateEachAndRestoreTheActiveOne) {
  const ZvhostResult r = RunZvhost(
      "drawing\nadd text 0 0 \"nut\"\nfragment\nadd text 0 0 \"nut\"\ndrawing\nactivate 2\n"
      "run 24\nset 5383 \"Все документы\"\nset 5381 \"nut\"\njournal\n" + kSearch +
      "journal document docparam change\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // One line for each document in collection order, the fragment among them and the already active
  // one too, then one more for the return to document 2.
  const std::vector<std::string> expected = {
      R"({"kind":"document","event":"activated","doc":1,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":2,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":3,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":2,"by":"library"})",
  };
  EXPECT_EQ(Activations(r.lines), expected);
}

TEST(FindSearch, ClosingADocumentSearchesAgainWithoutIt) {
  // The closing document lies in the middle of the collection and is active.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut\"\n"
      "activate 2\nrun 24\nset 5383 \"Все документы\"\nset 5381 \"nut\"\n" + kSearch +
      "journal\nclose 2\njournal document\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The numbers of the remaining documents do not move up: after 2 is closed the third drawing is
  // still listed as 3.
  EXPECT_EQ(HitRows(r.lines), (Rows{"1|nut|0|false", "3|nut|0|false"}));
  // The first search, then the one while 2 closes: 2, active when it began, is not made active
  // again; the last document searched stays active.
  const std::vector<std::string> expected = {
      R"({"kind":"document","event":"activated","doc":1,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":2,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":3,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":2,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":1,"by":"library"})",
      R"({"kind":"document","event":"activated","doc":3,"by":"library"})",
      R"({"kind":"document","event":"closed","doc":2})",
  };
  // The "closed" line comes last, so the second search has finished, and its rows already lack
  // document 2, before the closing is reported.
  EXPECT_EQ(Activations(r.lines), expected);
}

// Document 1 holds the word too and stays open, so the empty list shows that the results are
// dropped and no new search is made in the document that remains.
TEST(FindSearch, ClosingTheActiveDocumentOutsideAllDocumentsEmptiesTheList) {
  const ZvhostResult r = RunZvhost(
      "drawing\nadd text 0 0 \"nut\"\ndrawing\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"nut\"\n" +
      kSearch + "close 2\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(HitRows(r.lines), Rows{});
  EXPECT_FALSE(ListVisible(r.lines));
}

TEST(FindSearch, EventsKeepOrDropTheResults) {
  struct Case {
    std::string events;
    bool kept;
  };
  // The event's last number decides for an activation: 10125 and 0 keep the rows, 10126 drops
  // them. The four object events run in one script, so a single one of them dropping the results
  // would fail that case.
  const Case cases[] = {
      {"event activate 1 10125\n", true},
      {"event activate 1 0\n", true},
      {"event activate 1 10126\n", false},
      {"event delete 1\nevent update 1\nevent property 1\nevent destroy 1\n", true},
      {"event process 1 4\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    const ZvhostResult r = RunZvhost("drawing\nadd text 0 0 \"nut\"\nrun 24\nset 5381 \"nut\"\n" +
                                     kSearch + "journal\n" + c.events + "journal message\npanel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(HitRows(r.lines).size(), c.kept ? 1u : 0u);
    const auto messages = Printed(r.lines, "message");
    // Dropped results are announced by exactly one message, kept ones by none. This has to be an
    // ASSERT, because the first message is read just below; a failure here ends the whole test,
    // the remaining events included.
    ASSERT_EQ(messages.size(), c.kept ? 0u : 1u);
    if (!c.kept) {
      EXPECT_TRUE(Contains(messages[0], "The search results were cleared.")) << messages[0];
    }
  }
  // Without rows nothing is shown.
  const ZvhostResult r = RunZvhost("drawing\nrun 24\nevent activate 1 10126\njournal message\n");
  EXPECT_TRUE(Printed(r.lines, "message").empty());
}

}  // namespace

namespace {

// The string kernel's cases as a user meets them in drawing texts: overlapping candidates, case,
// whole words with their separators, a fraction's marked line, a hyperlink.
TEST(FindSearch, MatchingCasesOnDrawingTexts) {
  // The row text is the piece of the line that holds the hit, and positions start again at zero in
  // each piece. The denominator is listed as "2" at 0, and the last line gives "ab site" at 0 for
  // the hyperlink, which is read-only, and " ab" at 1 for what follows it.
  const std::string world =
      "drawing\nadd text 0 0 \"R{1:1}{2:2}\"\nadd text 0 10 \"abab aabb aaa AB\"\n"
      "add text 0 20 \"x;ab (ab) 123ab45\"\nadd text 0 30 \"see {8192:ab site} ab\"\nrun 24\n";
  // In "abab aabb aaa AB" the text "ab" is found at 0, 2, 6 and 14; at 5 the second letter fails
  // and the search takes up again at 6. For "aa" the hit at 10 uses up 10 and 11, so the candidate
  // at 11 is not counted. With whole words the digits of "123ab45" join as letters do and the hit
  // at 13 goes.
  const SearchCase cases[] = {
      {"a denominator", world + "set 5381 \"2\"\n" + kSearch,
       {"1|2|0|false", "1|x;ab (ab) 123ab45|11|false"}},
      {"every occurrence, none overlapping, case aside",
       world + "set 5381 \"ab\"\n" + kSearch,
       {"1|abab aabb aaa AB|0|false", "1|abab aabb aaa AB|2|false", "1|abab aabb aaa AB|6|false",
        "1|abab aabb aaa AB|14|false", "1|x;ab (ab) 123ab45|2|false",
        "1|x;ab (ab) 123ab45|6|false", "1|x;ab (ab) 123ab45|13|false", "1|ab site|0|true",
        "1| ab|1|false"}},
      {"case-sensitive", world + "listcmd 5384 5385\nset 5381 \"AB\"\n" + kSearch,
       {"1|abab aabb aaa AB|14|false"}},
      // A semicolon joins words, parentheses part them; the hyperlink marker joins too, so the
      // host's hit at the hyperlink's edge gets no row.
      {"whole words", world + "listcmd 5384 5388\nset 5381 \"ab\"\n" + kSearch,
       {"1|abab aabb aaa AB|14|false", "1|x;ab (ab) 123ab45|6|false", "1| ab|1|false"}},
      {"overlapping candidates", world + "set 5381 \"aa\"\n" + kSearch,
       {"1|abab aabb aaa AB|5|false", "1|abab aabb aaa AB|10|false"}},
  };
  for (const SearchCase& c : cases) ExpectRows(c);
}

}  // namespace
