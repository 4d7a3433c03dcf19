// The offset command (38) as a user runs it with zvhost: a curve picked, the distance and side
// given with the cursor or on the panel, the equidistants made, the panel's save state, the end.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// What a session left: each equidistant's dump line from its view on (the id dropped), the ones
// made apart from the phantom's, the last process line and every line printed.
struct Session {
  std::vector<std::string> equidistants;
  std::vector<std::string> phantoms;
  std::string process;
  std::vector<std::string> lines;
};

// Puts the script into a new drawing and appends a dump and a process query, so the final state is
// printed even if the script asks for nothing. The exit status is checked with EXPECT because
// ASSERT macros cannot be used in a function that returns a value.
Session RunSession(const std::string& script) {
  const ZvhostResult r = RunZvhost("drawing\n" + script + "\ndump\nprocess\n");
  EXPECT_EQ(r.status, 0) << r.err;
  Session s;
  s.lines = r.lines;
  for (const std::string& line : r.lines) {
    const size_t at = line.find(R"("type":"equidistant",)");
    // The 21 skipped below is the length of the text searched for here, so what is stored begins
    // at the view field. Changing the searched text means changing that number too.
    if (at != std::string::npos)
      (line.find(R"("temporary":true)") == std::string::npos ? s.equidistants : s.phantoms)
          .push_back(line.substr(at + 21));
    // rfind from position 0 is a test for the start of the line. Later matches overwrite earlier
    // ones, so the query appended to the script wins over those inside it.
    if (line.rfind(R"({"process":)", 0) == 0) s.process = line;
  }
  return s;
}

// Cuts the prompt out of a process line: 10 is the length of the searched key with its opening
// quote, and the text runs to the next quote. A line without a prompt, as after the end of the
// command, gives an empty string.
std::string Prompt(const std::string& process) {
  const size_t at = process.find(R"("prompt":")");
  if (at == std::string::npos) return "";
  return process.substr(at + 10, process.find('"', at + 10) - at - 10);
}

// Compares whole lines, so the expected text must match the output to the last brace. It tells
// that a line appeared somewhere in the session, not when.
bool Printed(const Session& s, const std::string& line) {
  for (const std::string& l : s.lines)
    if (l == line) return true;
  return false;
}

// Pieces of an equidistant's chains as the dump writes them.
std::string Seg(const char* x1, const char* y1, const char* x2, const char* y2) {
  // Coordinates are passed as text and compared as text, so the way the dump writes a number
  // matters: 10 and 10.0 would differ.
  return std::string(R"({"type":"segment","x1":)") + x1 + R"(,"y1":)" + y1 + R"(,"x2":)" + x2 +
         R"(,"y2":)" + y2 + "}";
}
std::string Arc(const char* xc, const char* yc, const char* r, const char* a1, const char* a2,
                bool clockwise) {
  return std::string(R"({"type":"arc","xc":)") + xc + R"(,"yc":)" + yc + R"(,"radius":)" + r +
         R"(,"angle1":)" + a1 + R"(,"angle2":)" + a2 + R"(,"clockwise":)" +
         (clockwise ? "true" : "false") + "}";
}
std::string Circle(const char* r) {
  return std::string(R"({"type":"circle","xc":0,"yc":0,"radius":)") + r + "}";
}
// One chain per side, left first.
using Chains = std::vector<std::vector<std::string>>;
// The straight run y = Y from x 0 to 20, as the segment (0,0)-(20,0) moves.
Chains Along(const char* y) { return {{Seg("0", y, "20", y)}}; }

// Builds the text RunSession keeps for one equidistant, so the order of the fields must follow the
// dump exactly. The one distance is written for both sides, and the style and the switches are
// fixed to what these sessions produce. The box is passed in ready made, as it is in sheet
// coordinates and can differ from those of the curves.
std::string Equidistant(int view, int base, int side, const std::string& distance,
                        const Chains& curves, const std::string& box, int layer = 0) {
  std::string chains;
  for (const std::vector<std::string>& chain : curves) {
    // The text gathered so far tells whether a comma is due: two chains a and b come out as
    // [a],[b].
    chains += chains.empty() ? "[" : ",[";
    for (size_t i = 0; i < chain.size(); ++i) chains += (i ? "," : "") + chain[i];
    chains += "]";
  }
  return R"("view":)" + std::to_string(view) + R"(,"layer":)" + std::to_string(layer) +
         R"(,"style":1,"base":)" + std::to_string(base) + R"(,"side":)" + std::to_string(side) +
         R"(,"distances":[)" + distance + "," + distance +
         R"(],"switches":[false,false],"curves":[)" + chains + R"(],"box":)" + box + "}";
}

// The square (0,0) (10,0) (10,10) (0,10) moved 2 outward (rounded corners) and inward.
const Chains kSquareOut = {{Seg("0", "-2", "10", "-2"), Arc("10", "0", "2", "270", "0", false),
                            Seg("12", "0", "12", "10"), Arc("10", "10", "2", "0", "90", false),
                            Seg("10", "12", "0", "12"), Arc("0", "10", "2", "90", "180", false),
                            Seg("-2", "10", "-2", "0"), Arc("0", "0", "2", "180", "270", false)}};
// Inward the corners need no arcs, since the shortened sides already meet: 10 less 2 at both ends
// leaves sides from 2 to 8.
const Chains kSquareIn = {{Seg("2", "2", "8", "2"), Seg("8", "2", "8", "8"),
                           Seg("8", "8", "2", "8"), Seg("2", "8", "2", "2")}};

// The prompts show which step the command waits in, so the rows use them to tell what is still to
// be given.
const char* kGetObj = "Select a curve";
const char* kGetDistance = "Specify the distance";
const char* kGetDirection = "Specify the side";
const char* kCreate = "Click or press Enter to create the object";

// One session and its outcome. An empty list of equidistants states that nothing was made, and the
// prompt is the one shown after the last script line.
struct Row {
  const char* name;
  const char* script;
  std::vector<std::string> equidistants;
  const char* prompt;
};

// Takes the array by reference so that the number of rows is deduced. Each row gets a session of
// its own, so ids start again and the last used parameters of one row do not reach the next.
template <size_t N>
void ExpectRows(const Row (&rows)[N]) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Session s = RunSession(row.script);
    // Compares the whole list, so an extra equidistant fails the row just as a missing one does.
    EXPECT_EQ(s.equidistants, row.equidistants);
    EXPECT_EQ(Prompt(s.process), row.prompt) << s.process;
  }
}

TEST(SimilarityZvhost, CursorGivesTheDistanceAndTheSide) {
  // The first click picks the curve, the second gives distance and side at once. A click at (10,
  // 3) over the segment lies 3 to its left: side 0, y = 3. Side 1 is the right and 2 is both. Ctrl
  // reverses the box for both sides, whichever way it is set. With a cursor step of 5 the distance
  // goes to the nearest multiple: 13 becomes 15, 2.6 becomes 5, and 2.4 becomes 0, which is
  // refused. The click at (13, -4) is nearest to the corner (10, 0), and 3 across and 4 down make
  // 5.
  const Row rows[] = {
      {"segment, the side toward the normal",
       "add segment 0 0 20 0\nrun 38\nclick 10 0\nclick 10 3",
       {Equidistant(0, 1, 0, "3", Along("3"), "[0,3,20,3]")},
       kGetObj},
      {"closed square clicked outside",
       "add polyline 0 0 10 0 10 10 0 10 closed\nrun 38\nclick 5 0\nclick 5 -2",
       {Equidistant(0, 1, 1, "2", kSquareOut, "[-2,-2,12,12]")},
       kGetObj},
      {"closed square clicked inside",
       "add polyline 0 0 10 0 10 10 0 10 closed\nrun 38\nclick 5 0\nclick 5 2",
       {Equidistant(0, 1, 0, "2", kSquareIn, "[2,2,8,8]")},
       kGetObj},
      {"Ctrl held with one side makes both",
       "add circle 0 0 10\nrun 38\nkeydown 17 on\nclick 10 0\nclick 13 0",
       {Equidistant(0, 1, 2, "3", {{Circle("7")}, {Circle("13")}}, "[-13,-13,13,13]")},
       kGetObj},
      {"Ctrl held with both sides makes one",
       "add circle 0 0 10\nrun 38\nset 5454 1\nkeydown 17 on\nclick 10 0\nclick 13 0",
       {Equidistant(0, 1, 1, "3", {{Circle("13")}}, "[-13,-13,13,13]")},
       kGetObj},
      {"the distance fixed first asks for the side",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nclick 10 0\nprocess",
       {},
       kGetDirection},
      {"the side clicked after a fixed distance",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nclick 10 0\nclick 10 -1",
       {Equidistant(0, 1, 1, "4", Along("-4"), "[0,-4,20,-4]")},
       kGetObj},
      {"both sides and a fixed distance: the pick creates",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nset 5454 1\nclick 10 0",
       {Equidistant(0, 1, 2, "4", {{Seg("0", "4", "20", "4")}, {Seg("0", "-4", "20", "-4")}},
                    "[0,-4,20,4]")},
       kGetObj},
      {"cursor step: 13 makes 15",
       "add segment 0 0 20 0\nrun 38\ncursorstep on 5\nclick 10 0\nclick 10 13",
       {Equidistant(0, 1, 0, "15", Along("15"), "[0,15,20,15]")},
       kGetObj},
      {"cursor step: 2.4 on the curve takes nothing",
       "add segment 0 0 20 0\nrun 38\ncursorstep on 5\nclick 10 0\nclick 10 2.4",
       {},
       kGetDistance},
      {"cursor step: 2.6 makes 5",
       "add segment 0 0 20 0\nrun 38\ncursorstep on 5\nclick 10 0\nclick 10 2.6",
       {Equidistant(0, 1, 0, "5", Along("5"), "[0,5,20,5]")},
       kGetObj},
      {"a click on the curve takes nothing",
       "add segment 0 0 20 0\nrun 38\nclick 10 0\nclick 10 0",
       {},
       kGetDistance},
      {"beyond a polyline's corner: the piece leaving it decides",
       "add polyline 0 0 10 0 10 10\nrun 38\nclick 5 0\nclick 13 -4",
       {Equidistant(0, 1, 1, "5",
                    {{Seg("0", "-5", "10", "-5"), Arc("10", "0", "5", "270", "0", false),
                      Seg("15", "0", "15", "10")}},
                    "[0,-5,15,10]")},
       kGetObj},
      {"an object of a view at scale 0.5: half the distance, in the active view",
       "add view 100 0 0.5\nadd segment 0 0 20 0\nview 0\nrun 38\nclick 105 0\nclick 105 3",
       {Equidistant(0, 1, 0, "3", {{Seg("100", "3", "110", "3")}}, "[100,3,110,3]")},
       kGetObj},
      {"the same on the layer of the source: in its view",
       "add view 100 0 0.5\nadd segment 0 0 20 0 layer 2\nview 0\nrun 38\nset 5464 1\n"
       "click 105 0\nclick 105 3",
       {Equidistant(1, 1, 0, "3", Along("3"), "[100,1.5,110,1.5]", 2)},
       kGetObj},
  };
  // The prompt matters most in the rows that make nothing: it separates a click that was refused,
  // where the distance is still asked for, from a pick that moved on to the side.
  ExpectRows(rows);
}

TEST(SimilarityZvhost, MovesShowTheDistanceAndThePhantom) {
  // The process and panel queries sit between the two moves on purpose, as the texts for distance
  // 10 would be gone after the second move. With the step of 5, 12.4 is rounded to 10 and the
  // later -3 to 5 on the other side.
  const Session s = RunSession(
      "add segment 0 0 20 0\nrun 38\nmove 10 0\nhighlighted\nclick 10 0\ncursorstep on 5\n"
      "move 10 12.4\nprocess\npanel\nmove 10 -3\nhighlighted");
  // The candidate is highlighted under the cursor.
  EXPECT_TRUE(Printed(s, R"({"highlighted":[1]})"));
  // The lines searched here carry many more fields than the ones of interest, so parts of them are
  // looked for and not whole lines.
  bool shown = false, panelled = false;
  for (const std::string& line : s.lines) {
    if (line.find(R"("cursorText":"Distance 10.00")") != std::string::npos) shown = true;
    if (line.find(R"({"id":5451,"kind":"editlength","caption":"Distance","value":"10",)") !=
        std::string::npos)
      panelled = true;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(panelled);
  // The phantom is set up at the start and rebuilt at the pick and at each move.
  EXPECT_NE(s.process.find(R"("phantom":{"type":6,"refresh":[3,3,3]})"), std::string::npos)
      << s.process;
  // Nothing is made by moves; the phantom's equidistant follows the cursor to its side.
  EXPECT_TRUE(s.equidistants.empty());
  // The dump at the end of the session finds the command still running, so its phantom is there as
  // a temporary equidistant: side 1 and distance 5 from the last move.
  ASSERT_EQ(s.phantoms.size(), 1u);
  EXPECT_NE(s.phantoms[0].find(R"("side":1,"distances":[5,5])"), std::string::npos)
      << s.phantoms[0];
}

TEST(SimilarityZvhost, CreationHandsOverAndDropsTheCurve) {
  const Session s = RunSession(
      "add segment 0 0 20 0\nrun 38\nclick 10 0\nhighlighted\njournal handover\nclick 10 3\n"
      "journal handover\nhighlighted");
  EXPECT_TRUE(Printed(s, R"({"highlighted":[1]})"));
  // Object 3 is the new equidistant, while the segment it was made from is object 1.
  EXPECT_TRUE(Printed(s, R"({"kind":"handover","doc":1,"objects":[3]})"));
  EXPECT_TRUE(Printed(s, R"({"highlighted":[]})"));
  ASSERT_EQ(s.equidistants.size(), 1u);
  // RunSession has already set aside the lines marked temporary. This goes further and wants no
  // such field at all, not even one that says false.
  EXPECT_EQ(s.equidistants[0].find("temporary"), std::string::npos);
}

// Save state switched on with what is picked and fixed at that moment: what each creation keeps.
TEST(SimilarityZvhost, SaveStateKeepsWhatWasGivenWhenItWasSwitchedOn) {
  // Button 4 switches the save state on, and its place in the script decides what is kept. In the
  // second row the distance 2 comes from a click after the button, so it is asked for again. In
  // the last two rows the box for both sides gives the missing piece and makes the first result at
  // once; the click after it makes nothing, and the change of 5464 makes the second. That one
  // equals the first because the segment is already on the current layer.
  const Row rows[] = {
      {"curve, distance and one side: the side is asked again",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nclick 10 0\nbutton 4\n"
       "click 10 1\nclick 10 -1",
       {Equidistant(0, 1, 0, "4", Along("4"), "[0,4,20,4]"),
        Equidistant(0, 1, 1, "4", Along("-4"), "[0,-4,20,-4]")},
       kGetDirection},
      {"curve and both sides: only the curve stays",
       "add segment 0 0 20 0\nrun 38\nset 5454 1\nclick 10 0\nbutton 4\nclick 10 2",
       {Equidistant(0, 1, 2, "2", {{Seg("0", "2", "20", "2")}, {Seg("0", "-2", "20", "-2")}},
                    "[0,-2,20,2]")},
       kGetDistance},
      {"a fixed distance without a curve: each pick goes to the side",
       "add segment 0 0 20 0\nadd segment 0 10 20 10\nrun 38\nset 5451 4\nlistcmd 5451 1\n"
       "button 4\nclick 10 0\nclick 10 1\nclick 10 10",
       {Equidistant(0, 1, 0, "4", Along("4"), "[0,4,20,4]")},
       kGetDirection},
      {"nothing given: nothing stays",
       "add segment 0 0 20 0\nrun 38\nbutton 4\nclick 10 0\nclick 10 1",
       {Equidistant(0, 1, 0, "1", Along("1"), "[0,1,20,1]")},
       kGetObj},
      {"curve, distance, then both sides: ready again, a click makes nothing more",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nclick 10 0\nbutton 4\n"
       "set 5454 1\nclick 10 4",
       {Equidistant(0, 1, 2, "4", {{Seg("0", "4", "20", "4")}, {Seg("0", "-4", "20", "-4")}},
                    "[0,-4,20,4]")},
       kCreate},
      {"the next panel change makes the next result",
       "add segment 0 0 20 0\nrun 38\nset 5451 4\nlistcmd 5451 1\nclick 10 0\nbutton 4\n"
       "set 5454 1\nclick 10 4\nset 5464 1",
       {Equidistant(0, 1, 2, "4", {{Seg("0", "4", "20", "4")}, {Seg("0", "-4", "20", "-4")}},
                    "[0,-4,20,4]"),
        Equidistant(0, 1, 2, "4", {{Seg("0", "4", "20", "4")}, {Seg("0", "-4", "20", "-4")}},
                    "[0,-4,20,4]")},
       kCreate},
  };
  // The prompt shows what survived the creation: a distance prompt means the curve alone, a side
  // prompt means the distance as well, and the prompt to create means that nothing is missing.
  ExpectRows(rows);
}

TEST(SimilarityZvhost, PanelControlsAndTheParentLayerBox) {
  // The three panel queries catch three states: before a pick, after picking the segment on the
  // current layer, and after picking the one on layer 3. The listcmd for 5136 in between goes back
  // to choosing the base curve, so that the next click is taken as a pick and not as a distance.
  const Session s = RunSession(
      "add segment 0 0 20 0\nadd segment 0 5 20 5 layer 3\nrun 38\npanel\nclick 10 0\npanel\n"
      "listcmd 5136 1\nclick 10 5\npanel\nbuttonupdate 4\nbutton 4\nbuttonupdate 4\nbutton 8\n"
      "journal help");
  std::vector<std::string> panels;
  for (const std::string& line : s.lines)
    if (line.rfind(R"({"panel":)", 0) == 0) panels.push_back(line);
  // The checks below index the panels, so a wrong count has to stop the test here.
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_NE(panels[0].find(R"("toolbar":12,"toolbarButtons":[{"id":2,)"), std::string::npos);
  // The adjacent literals join into one string, so the controls must come in this order, with
  // nothing between them and nothing after the last.
  EXPECT_NE(
      panels[0].find(
          R"({"id":5136,"kind":"editcheckbox","caption":"Base curve","value":"","enabled":true,"visible":true,"mark":1,"option":1},)"
          R"({"id":5451,"kind":"editlength","caption":"Distance","value":"10","enabled":true,"visible":true,"min":1e-04,"max":5e+07,"mark":1,"option":1,"width":12},)"
          R"({"id":0,"kind":"separator","caption":"","value":"","enabled":true,"visible":true},)"
          R"({"id":5454,"kind":"checkbox","caption":"Both sides","value":"0","enabled":true,"visible":true,"style":0},)"
          R"({"id":5464,"kind":"checkbox","caption":"On the layer of the source","value":"0","enabled":true,"visible":true,"style":1}]}])"),
      std::string::npos)
      << panels[0];
  EXPECT_NE(panels[0].find(R"("contextSnap":false,"geomCalc":false)"), std::string::npos);
  // On the view's current layer the box is hidden; on another layer it shows.
  EXPECT_NE(
      panels[1].find(
          R"("caption":"On the layer of the source","value":"0","enabled":true,"visible":false)"),
      std::string::npos);
  // Before the pick both flags were false. Once a curve is chosen the click has to give a point,
  // and both are on.
  EXPECT_NE(panels[1].find(R"("contextSnap":true,"geomCalc":true)"), std::string::npos);
  EXPECT_NE(
      panels[2].find(
          R"("caption":"On the layer of the source","value":"0","enabled":true,"visible":true)"),
      std::string::npos);
  // Button 4 is asked for its state before and after it is pressed, which gives checked 0 and then
  // 1.
  EXPECT_TRUE(Printed(
      s, R"({"action":"buttonupdate","done":true,"answer":true,"enable":true,"checked":0})"));
  EXPECT_TRUE(Printed(
      s, R"({"action":"buttonupdate","done":true,"answer":true,"enable":true,"checked":1})"));
  // The help topic carries the same number as the command, 38.
  bool help = false;
  for (const std::string& line : s.lines)
    if (line.find(R"("kind":"help")") != std::string::npos &&
        line.find(R"("topic":38)") != std::string::npos)
      help = true;
  EXPECT_TRUE(help);
}

TEST(SimilarityZvhost, EndsAndTheNextRunStartsWithTheLastParameters) {
  // The first run sets both boxes, takes the distance 7 from a click and ends with button 2. The
  // second run changes nothing before its panel is printed, so the values found there must come
  // from the first. It is then ended right after its pick, to show that an unfinished run cleans
  // up too.
  const Session s = RunSession(
      "add segment 0 0 20 0\nsnap 1 1\nrun 38\nsnap 1\nstate 38\nset 5454 1\nset 5464 1\n"
      "click 10 0\nclick 10 7\nbutton 2\nprocess\nsnap 1\nstate 38\nrun 38\npanel\nclick 10 0\n"
      "button 2\nhighlighted\nsnap 1\nstate 38");
  // The state is asked for during the first run and after each end, so both answers must appear:
  // checked while the command runs, not checked once it is over.
  EXPECT_TRUE(Printed(s, R"({"command":38,"enable":true,"checked":1,"reason":""})"));
  EXPECT_TRUE(Printed(s, R"({"command":38,"enable":true,"checked":0,"reason":""})"));
  EXPECT_TRUE(Printed(s, R"({"process":0})"));
  // Snapping is off while a curve is picked and back after the end in that step.
  EXPECT_TRUE(Printed(s, R"({"doc":1,"snap":false})"));
  EXPECT_TRUE(Printed(s, R"({"doc":1,"snap":true})"));
  // The three texts are looked for in one line, so a single panel must show all the kept values
  // together. The 7 was given with the cursor, so the kept distance is the one used, not the one
  // typed.
  bool lastUsed = false;
  for (const std::string& line : s.lines)
    if (line.find(R"("caption":"Distance","value":"7")") != std::string::npos &&
        line.find(R"("caption":"Both sides","value":"1")") != std::string::npos &&
        line.find(R"("caption":"On the layer of the source","value":"1")") != std::string::npos)
      lastUsed = true;
  EXPECT_TRUE(lastUsed);
  EXPECT_TRUE(Printed(s, R"({"highlighted":[]})"));
  // One equidistant made, no phantom left behind.
  ASSERT_EQ(s.equidistants.size(), 1u);
  EXPECT_EQ(s.equidistants[0].find("temporary"), std::string::npos);
}

TEST(SimilarityZvhost, AFailedStartLeavesNothing) {
  // Starting the command depends on both calls, and each is made to fail in a session of its own,
  // so the cleanup is checked for either one.
  for (const char* call : {"CreateProcess", "CreateProcessParam"}) {
    SCOPED_TRACE(call);
    // The failure is armed before the command is run. Afterwards no process may be left and the
    // command must be enabled and unchecked, ready to be started again.
    const Session s =
        RunSession(std::string("add segment 0 0 20 0\nfail ") + call + "\nrun 38\nstate 38");
    EXPECT_EQ(s.process, R"({"process":0})");
    EXPECT_TRUE(Printed(s, R"({"command":38,"enable":true,"checked":0,"reason":""})"));
  }
}

}  // namespace
