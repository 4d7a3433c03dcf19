// The layout of a specification's sheets in a new fragment (command 22) as the user runs it from
// zvhost scripts: the panel's sizes, where each sheet lands, the documents it opens, keeps and
// closes; and the host's reader of its own specification files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "find_panel.h"
#include "host/document_file.h"
#include "host/driver/driver.h"
#include "host/json.h"
#include "zvhost_run.h"

namespace {

namespace fs = std::filesystem;
using namespace findpanel;
using Lines = std::vector<std::string>;
using host::Wide;

// Output order is kept, which the comparisons of whole lists need. The unnamed namespace keeps
// this helper apart from a function of the same name in another test file.
Lines Matching(const Lines& lines, const std::string& needle) {
  Lines out;
  for (const std::string& line : lines)
    if (Contains(line, needle)) out.push_back(line);
  return out;
}

Lines Messages(const Lines& lines) {
  Lines out;
  // The quotes of the JSON text are kept, so expected messages are written with them.
  for (const std::string& line : Matching(lines, "\"kind\":\"message\"")) out.push_back(Field(line, "text"));
  return out;
}

// A specification of n sheets (made active) with a sheet box.
std::string Spec(int sheets, const std::string& box = "0 0 200 100") {
  // A new specification already has one sheet, so n sheets take n - 1 additions and none takes a
  // removal: Spec(3) adds two. The new specification is the active document, so a run 22 after it
  // needs no file dialog.
  std::string out = "specification \"Spec\"\n";
  for (int i = 1; i < sheets; ++i) out += "sheet add\n";
  if (sheets == 0) out += "sheet remove\n";
  return out + "sheetbox " + box + "\n";
}

// The value of a control of the panel.
std::string ControlValue(const std::string& panel, int id) {
  // The value comes back as JSON with its quotes. The panel line must hold "tabs", because substr
  // throws when find returns npos.
  return Field(ObjectWithId(panel.substr(panel.find("\"tabs\":")), id), "value");
}

// Where each sheet's number text lies on the sheet, "N:x,y" by sheet, from the last dump: the
// text's position plus its macro object's, for sheets laid out as macro objects.
Lines SheetCentres(const Lines& lines) {
  std::vector<std::pair<std::string, std::string>> texts;  // number, line
  Lines out;
  for (const std::string& line : lines) {
    if (!Contains(line, "\"type\":\"text\"")) continue;
    double x = std::stod(Field(line, "x")), y = std::stod(Field(line, "y"));
    const std::string macro = Field(line, "macro");
    // The comma after the number keeps macro 1 from matching the line of object 12. A matching
    // line adds its offset each time it occurs, so the output should hold a single dump; with two,
    // the offset would count twice.
    if (!macro.empty())
      for (const std::string& other : lines)
        if (other.rfind("{\"id\":" + macro + ",", 0) == 0) {
          x += std::stod(Field(other, "x"));
          y += std::stod(Field(other, "y"));
        }
    char buf[64];
    // substr drops the quotes around the number, and %g writes 305 rather than 305.000000, in line
    // with expected strings such as "2:305,50" and "1:60,45.25".
    std::snprintf(buf, sizeof buf, "%s:%g,%g", Field(line, "text").substr(1, Field(line, "text").size() - 2).c_str(), x, y);
    out.push_back(buf);
  }
  return out;
}

ZvhostResult Script(const std::string& script) {
  ZvhostResult r = RunZvhost(script);
  EXPECT_EQ(r.status, 0) << r.err;
  return r;
}

// A folder of its own for the files of one test.
class SpcLayoutFiles : public ::testing::Test {
 protected:
  // gtest makes a new fixture object for every test, so no two tests share a folder. A fatal
  // failure here keeps the test body from running with an empty m_dir.
  void SetUp() override {
    char dir[] = "/tmp/spc-layout-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }

  fs::path m_dir;
};

// columns can use 0 as its mark for the panel's own value, while gap needs -1, because a gap of 0
// is a setting under test. total is width x height as the panel writes it.
struct GridCase {
  const char* name;
  int sheets;
  int columns;  // 0: the panel's 3 left as it is
  int gap;      // -1: the panel's 5 left as it is
  bool asMacro;
  std::string total;
  Lines centres;
  std::string message;
};

// With gap 5 the step is 205 to the right and 105 down. Sheet 7 in 3 columns has index 6, so
// column 0 and row 2, and its centre is (100, 50 - 2*105) = (100, -160). The total is 3*200 + 2*5
// = 610 by 3*100 + 2*5 = 310. The width counts the columns set, even for 2 sheets. With no sheets
// there are 0 rows, and 0*100 + (0 - 1)*5 gives the -5.
TEST(SpcLayout, SheetsLandInTheirCellsOfTheGrid) {
  // Box 200 x 100: each sheet's number stands at its centre, (100, 50) for the first sheet.
  const GridCase cases[] = {
      {"7 sheets, 3 columns, gap 5", 7, 0, -1, false, "610 x 310",
       {"1:100,50", "2:305,50", "3:510,50", "4:100,-55", "5:305,-55", "6:510,-55", "7:100,-160"},
       "Sheets laid out: 7."},
      {"the same as macro objects", 7, 0, -1, true, "610 x 310",
       {"1:100,50", "2:305,50", "3:510,50", "4:100,-55", "5:305,-55", "6:510,-55", "7:100,-160"},
       "Sheets laid out: 7."},
      {"2 sheets still count 3 columns", 2, 0, -1, false, "610 x 100", {"1:100,50", "2:305,50"},
       "Sheets laid out: 2."},
      {"no sheets", 0, 0, -1, false, "610 x -5", {}, "Sheets laid out: 0."},
      {"1 column", 3, 1, -1, false, "200 x 310", {"1:100,50", "2:100,-55", "3:100,-160"},
       "Sheets laid out: 3."},
      {"gap 0: the sheets touch", 4, 2, 0, true, "400 x 200",
       {"1:100,50", "2:300,50", "3:100,-50", "4:300,-50"}, "Sheets laid out: 4."},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    // What is queued must stand before run 22, since the panel takes its answers from the queue
    // while the command runs. 11047 is the number of columns, 11048 the gap and 11054 the switch
    // to macro objects. The panel is printed after the settings and before OK, so it shows the
    // values that are laid out.
    std::string script = Spec(c.sheets);
    if (c.columns) script += "queue set 11047 " + std::to_string(c.columns) + "\n";
    if (c.gap >= 0) script += "queue set 11048 " + std::to_string(c.gap) + "\n";
    if (c.asMacro) script += "queue set 11054 1\n";
    script += "queue panel\nqueue button 1\nrun 22\njournal message\ndump\n";
    const ZvhostResult r = Script(script);
    const Lines panels = Matching(r.lines, "{\"panel\"");
    ASSERT_EQ(panels.size(), 1u);
    // 11052 is the total size, 11050 the number of sheets and 11051 the size of one sheet's box.
    EXPECT_EQ(ControlValue(panels[0], 11052), "\"" + c.total + "\"");
    EXPECT_EQ(ControlValue(panels[0], 11050), "\"" + std::to_string(c.sheets) + "\"");
    EXPECT_EQ(ControlValue(panels[0], 11051), "\"200 x 100\"");
    EXPECT_EQ(Messages(r.lines), Lines{"\"" + c.message + "\""});
    EXPECT_EQ(SheetCentres(r.lines), c.centres);
    // Each sheet is its box's four segments and its number, ordinary objects of the fragment.
    EXPECT_EQ(Matching(r.lines, "\"type\":\"segment\"").size(), size_t(4 * c.sheets));
    // A macro object wraps the same segments and number, one macro per sheet, so the segment count
    // does not depend on the switch.
    EXPECT_EQ(Matching(r.lines, "\"type\":\"macro\"").size(), c.asMacro ? size_t(c.sheets) : 0u);
    EXPECT_TRUE(Matching(r.lines, "\"temporary\":true").empty());
  }
}

// Seven sheets in 2 columns take 4 rows: 2*200 + 5 = 405 by 4*100 + 3*5 = 415, then 400 by 400
// without the gap. Each panel is printed right after one set, with no other step between, so the
// total has to follow the spin by itself. The switch changes its own value and leaves the total.
TEST(SpcLayout, SpinsUpdateTheTotalAtOnceTheSwitchDoesNot) {
  const ZvhostResult r = Script(Spec(7) +
                                "queue set 11047 2\nqueue panel\n"
                                "queue set 11048 0\nqueue panel\n"
                                "queue set 11054 1\nqueue panel\n"
                                "queue button 2\nrun 22\n");
  const Lines panels = Matching(r.lines, "{\"panel\"");
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(ControlValue(panels[0], 11052), "\"405 x 415\"");
  EXPECT_EQ(ControlValue(panels[1], 11052), "\"400 x 400\"");
  EXPECT_EQ(ControlValue(panels[2], 11052), "\"400 x 400\"");
  EXPECT_EQ(ControlValue(panels[2], 11054), "\"1\"");
}

TEST(SpcLayout, EscHelpAndAnUnansweredPanel) {
  // Button 1 is OK, 2 is Esc and 8 is help. laidOut decides both what the dump holds and whether
  // the fragment stays open.
  struct Case {
    const char* name;
    std::string actions;
    Lines messages;
    Lines help;
    bool laidOut;
  } cases[] = {
      {"Esc after changing the values", "queue set 11047 1\nqueue set 11054 1\nqueue button 2\n",
       {}, {}, false},
      {"help keeps the panel open", "queue button 8\nqueue button 1\n",
       {"\"Sheets laid out: 2.\""}, {"22"}, true},
      {"nobody answers: a cancel", "", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The specification is document 1, so the fragment made by the command is document 2. The dump
    // shows the document active at the end: the fragment after OK, the specification otherwise.
    const ZvhostResult r = Script(Spec(2) + c.actions + "run 22\njournal message help document\ndump\n");
    EXPECT_EQ(Messages(r.lines), c.messages);
    Lines topics;
    // The topic is a JSON number and comes without quotes; it equals the number of the command.
    for (const std::string& line : Matching(r.lines, "\"kind\":\"help\"")) topics.push_back(Field(line, "topic"));
    EXPECT_EQ(topics, c.help);
    // The fragment is made for the panel; without OK it is closed unsaved and the specification
    // is active again.
    EXPECT_EQ(Matching(r.lines, "\"event\":\"created\",\"doc\":2,\"type\":\"fragment\"").size(), 1u);
    EXPECT_EQ(Matching(r.lines, "\"event\":\"closed\",\"doc\":2,\"option\":0").size(),
              c.laidOut ? 0u : 1u);
    EXPECT_EQ(Matching(r.lines, "\"type\":\"segment\"").size(), c.laidOut ? 8u : 0u);
  }
}

TEST_F(SpcLayoutFiles, WhichSpecificationIsLaidOutAndWhatStaysOpen) {
  const std::string spec = Path("spec.dqn"), drawing = Path("drawing.dqn"), open = Path("open.dqn");
  // A specification of 2 sheets and a drawing saved and closed again.
  const std::string files = Spec(2, "0 0 100 50") + "stamp 2 \"Saved\"\nsave 1 \"" + spec +
                            "\"\nclose 1\ndrawing\nsave 2 \"" + drawing + "\"\nclose 2\n";
  // The two files written by this run serve the cases below, which start the program anew. The
  // drawing is document 2 although document 1 is closed by then: a number is not used again within
  // a run.
  ASSERT_EQ(Script(files + "journal\n").status, 0);
  // nameShown is compared with its JSON quotes, so a specification never saved gives two quotes
  // with nothing between them. In the SheetGroup case "-" stands because the script does not print
  // the panel; the panel itself opens and gets its OK.
  struct Case {
    const char* name;
    std::string script;
    std::string nameShown;  // "-": no panel
    Lines messages;
    Lines events;  // the document events of the run, in order
  } cases[] = {
      {"the active specification, never saved: no dialog, it stays open",
       Spec(2) + "queue panel\nqueue button 1\n", "\"\"", {"\"Sheets laid out: 2.\""},
       {"created 1 specification", "created 2 fragment"}},
      {"a chosen file: opened, laid out and closed unsaved; the fragment stays",
       "drawing\nfile \"" + spec + "\"\nqueue panel\nqueue button 1\n", "\"spec.dqn\"",
       {"\"Sheets laid out: 2.\""},
       {"created 1 drawing", "opened 2 specification", "created 3 fragment", "closed 2 option 0"}},
      {"the chosen file is open already: used and left open with its changes",
       "specification\nsave 1 \"" + open + "\"\nstamp 1 \"Unsaved\"\ndrawing\nfile \"" + open +
           "\"\nqueue panel\nqueue button 1\n",
       "\"open.dqn\"", {"\"Sheets laid out: 1.\""},
       {"created 1 specification", "saved 1", "created 2 drawing", "created 3 fragment"}},
      {"a cancelled dialog: nothing at all", "drawing\n", "-", {},
       {"created 1 drawing"}},
      {"a file that is no specification", "file \"" + drawing + "\"\n", "-",
       {"\"The chosen file is not a specification.\""}, {"open-failed"}},
      {"a file that is not there", "file \"" + Path("none.dqn") + "\"\n", "-",
       {"\"The chosen file is not a specification.\""}, {"open-failed"}},
      {"no fragment: what was opened is closed, quietly",
       "file \"" + spec + "\"\nfail AddDocument\n", "-", {},
       {"opened 1 specification", "closed 1 option 0"}},
      {"a sheet the host does not draw is not counted",
       "file \"" + spec + "\"\nfail SheetGroup\nqueue button 1\n", "-",
       {"\"Sheets laid out: 1.\""},
       {"opened 1 specification", "created 2 fragment", "closed 1 option 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The journal covers the whole run, so the expected events begin with those of the script's
    // own setup, before the command.
    const ZvhostResult r = Script(c.script + "run 22\njournal document message\n");
    const Lines panels = Matching(r.lines, "{\"panel\"");
    if (c.nameShown == "-") {
      EXPECT_TRUE(panels.empty());
    } else {
      ASSERT_EQ(panels.size(), 1u);
      // 11046 shows the file name without its folder.
      EXPECT_EQ(ControlValue(panels[0], 11046), c.nameShown);
    }
    EXPECT_EQ(Messages(r.lines), c.messages);
    Lines events;
    for (const std::string& line : Matching(r.lines, "\"kind\":\"document\"")) {
      // Turns a journal line into short words, such as created 3 fragment or closed 2 option 0.
      // The event and the type are JSON strings and lose their quotes; the option is a number and
      // has none. A failed opening gets no document number.
      std::string e = Field(line, "event");
      e = e.substr(1, e.size() - 2);
      if (e != "open-failed") e += " " + Field(line, "doc");
      const std::string type = Field(line, "type"), option = Field(line, "option");
      if (!type.empty()) e += " " + type.substr(1, type.size() - 2);
      if (!option.empty()) e += " option " + option;
      events.push_back(e);
    }
    // The order counts: a file the command opened is closed after the fragment has been created,
    // and it is closed as well when no fragment could be made.
    EXPECT_EQ(events, c.events);
  }
  // The document that was open already still holds its unsaved stamp after the command.
  const ZvhostResult kept = Script("specification\nsave 1 \"" + open +
                                   "\"\nstamp 1 \"Unsaved\"\ndrawing\nfile \"" + open +
                                   "\"\nqueue button 1\nrun 22\nactivate 1\ndump\n");
  // activate 1 makes the specification the document that dump prints. Had the command put the
  // saved file in its place, the stamp would be missing, for it was set after the save.
  EXPECT_EQ(Matching(kept.lines, "{\"sheet\":1,\"stamp\":{\"1\":\"Unsaved\"}}").size(), 1u);
}

TEST_F(SpcLayoutFiles, TheSpecificationFileRoundTripsItsSheetsStampsAndBox) {
  const std::string spec = Path("spec.dqn");
  // Sheet 2 alone gets a stamp, so the other sheets show how an empty one is written. The second
  // specdesc makes the first description no longer current, and the comment "of 1" gives a line
  // that refers to another object.
  const ZvhostResult saved = Script(Spec(3, "10 20 110 70.5") + "stamp 2 \"Title {1:x}\" sheet 2\n"
                                    "specdesc library \"gost.lyt\" style 7\n"
                                    "specsection \"Details\"\n"
                                    "speccolumn main \"Name\" 3 3\n"
                                    "speccolumn main \"Qty\" 6 1 exec 1\n"
                                    "speccolumn extra \"Total\" 0 2\n"
                                    "specobject base \"Bolt\" \"2\" extra \"4.5\" section \"Details\" "
                                    "count 1 2 linked\n"
                                    "specobject comment \"Note\" of 1\n"
                                    "specdesc\n"
                                    "save 1 \"" + spec + "\"\nclose 1\n");
  // Binary mode and the stream buffer iterators take the bytes as they are, spaces and line ends
  // included. The extra parentheses on the next line keep it from being read as a function
  // declaration.
  std::ifstream in(spec, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes,
            "zvdocument 1 specification\n"
            "{\"sheetbox\":[10,20,110,70.5]}\n"
            "{\"sheet\":1,\"stamp\":{}}\n"
            "{\"sheet\":2,\"stamp\":{\"2\":\"Title {1:x}\"}}\n"
            "{\"sheet\":3,\"stamp\":{}}\n"
            "{\"description\":1,\"library\":\"gost.lyt\",\"style\":7,\"current\":false,"
            "\"sections\":[{\"name\":\"Details\",\"main\":[{\"name\":\"Name\",\"type\":3,\"value\":3,"
            "\"exec\":0},{\"name\":\"Qty\",\"type\":6,\"value\":1,\"exec\":1}],\"extra\":[{\"name\":"
            "\"Total\",\"type\":0,\"value\":2,\"exec\":0}]}]}\n"
            "{\"description\":2,\"library\":\"\",\"style\":0,\"current\":true,\"sections\":[]}\n"
            "{\"description\":1,\"specobject\":1,\"kind\":\"base\",\"columns\":[\"Bolt\",\"2\"],"
            "\"section\":\"Details\",\"extra\":[\"4.5\"],\"counts\":{\"1\":2},\"linked\":true}\n"
            "{\"description\":1,\"specobject\":2,\"kind\":\"comment\",\"columns\":[\"Note\"],\"of\":1}\n");
  // Opened for the layout, the file gives the same lines; the sheets' numbers at their centres.
  const ZvhostResult opened =
      Script("file \"" + spec + "\"\nqueue set 11048 0\nqueue button 1\nrun 22\ndump\n");
  // The box runs from (10, 20) to (110, 70.5), so its centre is (60, 45.25). With gap 0 the next
  // sheet lies one width of 100 further. The first sheet keeps the box's own offset and is not
  // moved to the origin.
  EXPECT_EQ(SheetCentres(opened.lines), (Lines{"1:60,45.25", "2:160,45.25", "3:260,45.25"}));
  // The host opens the file as it was saved: saved again, it gives the same bytes; opened again
  // while open, it answers that document.
  host::Driver driver;
  const zvapi::IDocumentsPtr documents = driver.host().GetDocuments();
  const zvapi::IZelvraDocumentPtr doc = documents->OpenDocument(Wide(spec), true, true);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetPathName(), Wide(spec));
  // Pointers are compared, so a second copy with the same content would fail.
  EXPECT_EQ(documents->OpenDocument(Wide(spec), true, true).get(), doc.get());
  std::string error;
  // Saving under another name and comparing with the bytes of the first file shows whether reading
  // dropped or changed anything that the format writes.
  ASSERT_TRUE(driver.SaveDocument(driver.host().GetDocumentReference(doc.get()), Path("again.dqn"), error))
      << error;
  std::ifstream again(Path("again.dqn"), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
            bytes);
}

// An accepted text gives an empty error. A refused one gives its exact message and leaves no
// sheets, not even the single sheet that a bare header stands for; its box is not compared.
TEST(SpcLayoutFile, TheReaderTakesOnlyASpecificationsLines) {
  const std::string head = "zvdocument 1 specification\n";
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // empty: read
    size_t sheets;
    std::array<double, 4> box;
  } cases[] = {
      {"the header alone: one sheet, the default box", head, "", 1, {0, 0, 210, 297}},
      {"sheets, stamps, a box, a description and its objects",
       head + "{\"sheetbox\":[1,2,3,4]}\n{\"sheet\":1,\"stamp\":{\"7\":\"a{/}b\"}}\n"
              "{\"sheet\":2,\"stamp\":{},\"pending\":true}\n"
              "{\"description\":1,\"library\":\"x\",\"style\":1,\"current\":true,\"sections\":[]}\n"
              "{\"description\":1,\"specobject\":1,\"kind\":\"base\",\"columns\":[],\"linked\":false,"
              "\"counts\":{\"-3\":1.5},\"pending\":true}\n",
       "", 2, {1, 2, 3, 4}},
      {"an object of no description",
       head + "{\"description\":1,\"specobject\":1,\"kind\":\"base\",\"columns\":[]}\n",
       "a specification object of no description", 0, {}},
      {"an object of a section its description has not",
       head + "{\"description\":1,\"library\":\"x\",\"style\":1,\"current\":true,\"sections\":[]}\n"
              "{\"description\":1,\"specobject\":1,\"kind\":\"base\",\"columns\":[],\"section\":\"S\"}\n",
       "a specification object of no section style of its description", 0, {}},
      {"a comment under a comment",
       head + "{\"description\":1,\"library\":\"x\",\"style\":1,\"current\":true,\"sections\":[]}\n"
              "{\"description\":1,\"specobject\":1,\"kind\":\"comment\",\"columns\":[]}\n"
              "{\"description\":1,\"specobject\":2,\"kind\":\"comment\",\"columns\":[],\"of\":1}\n",
       "a comment goes under a base object before it", 0, {}},
      {"a column type beyond the count column",
       head + "{\"description\":1,\"library\":\"x\",\"style\":1,\"current\":true,\"sections\":"
              "[{\"name\":\"S\",\"main\":[{\"name\":\"A\",\"type\":7,\"value\":1,\"exec\":0}],"
              "\"extra\":[]}]}\n",
       "a malformed section style", 0, {}},
      {"a drawing object's specification side",
       head + "{\"description\":1,\"library\":\"x\",\"style\":1,\"current\":true,\"sections\":[]}\n"
              "{\"description\":1,\"specobject\":1,\"kind\":\"base\",\"columns\":[],\"object\":4}\n",
       "a malformed specification object", 0, {}},
      {"a drawing's file", "zvdocument 1 drawing\n", "not a specification", 0, {}},
      {"no header", "{\"sheet\":1,\"stamp\":{}}\n", "not a document file", 0, {}},
      {"a sheet out of turn", head + "{\"sheet\":2,\"stamp\":{}}\n", "sheets are numbered from 1 in turn", 0, {}},
      {"a cell numbered 0", head + "{\"sheet\":1,\"stamp\":{\"0\":\"a\"}}\n",
       "a stamp cell is a number from 1 with a text", 0, {}},
      {"malformed markup", head + "{\"sheet\":1,\"stamp\":{\"1\":\"{\"}}\n",
       "malformed stamp text in cell 1", 0, {}},
      {"a box of three numbers", head + "{\"sheetbox\":[1,2,3]}\n", "a sheet box is four numbers", 0, {}},
      {"two boxes", head + "{\"sheetbox\":[1,2,3,4]}\n{\"sheetbox\":[1,2,3,4]}\n", "a second sheet box", 0, {}},
      {"a drawing's object line", head + "{\"id\":1,\"type\":\"segment\"}\n",
       "a line that is no part of a specification", 0, {}},
      {"no JSON", head + "{\"sheet\":1,\n", "a line that is no JSON object", 0, {}},
      {"deep nesting", head + std::string(100, '[') + std::string(100, ']') + "\n",
       "a line nests too deep", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file and error for each case, so that nothing left from the case before can hide a
    // failure.
    host::SpecificationFile file;
    std::string error;
    EXPECT_EQ(host::ParseSpecificationFile(c.text, file, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(file.sheets.size(), c.sheets);
    if (c.error.empty()) {
      EXPECT_EQ(file.box, c.box);
    }
  }
}

}  // namespace
