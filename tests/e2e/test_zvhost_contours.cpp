// zvhost boolean and boundary: the contours the user gets from two closed shapes and around a
// point, measured against hand values, and the lines refused.
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// The squares overlap in [5,10]x[5,10], 25 of the 100 each one covers, so the union is 175, the
// intersection 25 and either difference 75. They take ids 1 and 2, which makes 3 the first result,
// and the script prints three lines before anything a test adds.
const char* kSquares =
    "drawing\n"
    "add contour 0 0 to 10 0 to 10 10 to 0 10 close\n"
    "add contour 5 5 to 15 5 to 15 15 to 5 15 close\n";

// Squares of side 100, 80 and 40, all centred on (0, 0), with areas 10000, 6400 and 1600 and ids 1
// to 3. The ring between two of them therefore has its centroid at the origin, and the first
// contour that a boundary line makes is 4.
const char* kNested =
    "drawing\n"
    "add rectangle -50 -50 100 100\n"
    "add rectangle -40 -40 80 80\n"
    "add rectangle -20 -20 40 40\n";

// The value comes back as its JSON text, so a string is compared with its quotes, as in
// "\"contour\"", and a number digit for digit. An empty line has to give "", which the cases
// without a measure rely on.
std::string Field(const std::string& line, const std::string& name) {
  return JsonField(line, name);
}

struct Case {
  const char* name;
  std::string script;
  // The answer of the boolean or boundary line, then the area, xc and yc the measuring of its
  // contours prints ("" when there are none).
  std::string answer, area, xc, yc;
};

TEST(ZvhostContours, BooleansAndBoundariesMeasured) {
  // The centroids of the differences follow from moments: (100*5 - 25*7.5) / 75 = 4.1667 for 1
  // minus 2, and (100*10 - 25*7.5) / 75 = 10.8333 for 2 minus 1. Three quarters of the circle lie
  // outside the square, so that union is 100 + 0.75*25*pi = 158.9049. A hole comes out as a second
  // contour, and measuring 3 and 4 together subtracts it: 900 - 100 = 800.
  const Case cases[] = {
      {"union", std::string(kSquares) + "boolean 1 2 union\nmeasure 3\n", R"({"boolean":[3]})",
       "175", "7.5", "7.5"},
      {"intersection", std::string(kSquares) + "boolean 1 2 intersection\nmeasure 3\n",
       R"({"boolean":[3]})", "25", "7.5", "7.5"},
      {"difference", std::string(kSquares) + "boolean 1 2 difference\nmeasure 3\n",
       R"({"boolean":[3]})", "75", "4.166666667", "4.166666667"},
      {"difference_the_other_way", std::string(kSquares) + "boolean 2 1 difference\nmeasure 3\n",
       R"({"boolean":[3]})", "75", "10.83333333", "10.83333333"},
      {"hole", "drawing\nadd rectangle 0 0 30 30\nadd rectangle 10 10 10 10\n"
               "boolean 1 2 difference\nmeasure 3 4\n",
       R"({"boolean":[3,4]})", "800", "15", "15"},
      {"circle_and_square", "drawing\nadd rectangle 0 0 10 10\nadd circle 0 0 5\n"
                            "boolean 1 2 union\nmeasure 3\n",
       R"({"boolean":[3]})", "158.9048623", "", ""},
      {"apart", "drawing\nadd rectangle 0 0 1 1\nadd rectangle 5 5 1 1\n"
                "boolean 1 2 intersection\n",
       R"({"boolean":[]})", "", "", ""},
      {"open_operand", "drawing\nadd contour 0 0 to 10 0 to 10 10\nadd rectangle 5 5 10 10\n"
                       "boolean 1 2 union\n",
       R"({"boolean":[]})", "", "", ""},
      {"between_100_and_80", std::string(kNested) + "boundary -45 0\nmeasure 4 5\n",
       R"({"boundary":[4,5]})", "3600", "0", "0"},
      {"between_80_and_40", std::string(kNested) + "boundary -30 0\nmeasure 4 5\n",
       R"({"boundary":[4,5]})", "4800", "0", "0"},
      {"inside_40", std::string(kNested) + "boundary 5 5\nmeasure 4\n", R"({"boundary":[4]})",
       "1600", "0", "0"},
      {"outside", std::string(kNested) + "boundary -60 0\n", R"({"boundary":null})", "", "", ""},
      {"on_a_curve", std::string(kNested) + "boundary -50 0\n", R"({"boundary":null})", "", "",
       ""},
      {"four_loose_segments",
       "drawing\nadd segment 0 0 40 0\nadd segment 40 0 40 20\nadd segment 40 20 0 20\n"
       "add segment 0 20 0 0\nboundary 10 10\nmeasure 5\n",
       R"({"boundary":[5]})", "800", "20", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string answer, measured;
    // rfind with position 0 can match only at the start of the line, so it works as a prefix test.
    // Both strings stay empty when no such line is printed, and the cases without a measure expect
    // exactly that.
    for (const std::string& line : r.lines) {
      if (line.rfind("{\"boolean\"", 0) == 0 || line.rfind("{\"boundary\"", 0) == 0) answer = line;
      if (line.rfind("{\"measure\"", 0) == 0) measured = line;
    }
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Field(measured, "area"), c.area);
    // An empty xc leaves the centroid uncompared. circle_and_square needs this, since it gives an
    // area but no centroid.
    if (!std::string(c.xc).empty()) {
      EXPECT_EQ(Field(measured, "xc"), c.xc);
      EXPECT_EQ(Field(measured, "yc"), c.yc);
    }
  }
}

// The parts are compared as one piece of text, so the starting corner, the direction and the split
// into segments are fixed along with the shape: the same L begun at (10, 0) would fail.
TEST(ZvhostContours, ResultsAreContoursStartedAtTheirLeastJoint) {
  const ZvhostResult r = RunZvhost(std::string(kSquares) + "boolean 1 2 difference\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // One line for the drawing, two for the squares, one for the boolean and three from the dump
  // make 7, so index 6 is object 3, the result. Stopping on any other count keeps that index in
  // range.
  ASSERT_EQ(r.lines.size(), 7u);
  const std::string& made = r.lines[6];
  EXPECT_EQ(Field(made, "type"), "\"contour\"");
  EXPECT_EQ(Field(made, "closed"), "true");
  EXPECT_EQ(Field(made, "area"), "75");
  // The L of six segments, counter-clockwise from (0, 0).
  EXPECT_NE(made.find(R"("parts":[{"kind":"segment","x1":0,"y1":0,"x2":10,"y2":0},)"
                      R"({"kind":"segment","x1":10,"y1":0,"x2":10,"y2":5},)"
                      R"({"kind":"segment","x1":10,"y1":5,"x2":5,"y2":5},)"
                      R"({"kind":"segment","x1":5,"y1":5,"x2":5,"y2":10},)"
                      R"({"kind":"segment","x1":5,"y1":10,"x2":0,"y2":10},)"
                      R"({"kind":"segment","x1":0,"y1":10,"x2":0,"y2":0}])"),
            std::string::npos)
      << made;
}

TEST(ZvhostContours, BoundaryAsHatchComesLastOnItsContours) {
  const ZvhostResult r = RunZvhost(std::string(kNested) + "boundary -30 0 hatch\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.lines.size(), 5u);
  // Index 4 comes after the lines for the drawing and the three rectangles. The hatch gets id 6
  // because contours 4 and 5 are made first, and it refers to them by id.
  EXPECT_EQ(r.lines[4], R"({"boundary":[4,5,6]})");
  const std::string& hatch = r.lines.back();
  EXPECT_EQ(Field(hatch, "type"), "\"hatch\"");
  // The hatch keeps the point given to the boundary line as its own position.
  EXPECT_EQ(Field(hatch, "x"), "-30");
  EXPECT_EQ(Field(hatch, "boundaries"), "[4,5]");
  EXPECT_EQ(Field(hatch, "area"), "4800");
}

TEST(ZvhostContours, MalformedLinesAreRefused) {
  // Each row has the script, words of the expected message and the lines printed before the
  // refused one. The last row expects no output because its first line is already refused, and
  // "hatches" shows that the option must match as a whole word.
  const ZvhostBadCase cases[] = {
      {std::string(kSquares) + "boolean 1 2 xor\n", "union, intersection or difference",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boolean 1 union\n", "two ids and an operation",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boolean 1 9 union\n", "unknown object",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boundary 1\n", "a point and [hatch]",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {std::string(kSquares) + "boundary 1 2 hatches\n", "a point and [hatch]",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
      {"boundary 1 2\n", "no active drawing", {}},
  };
  for (const ZvhostBadCase& c : cases) ExpectRefused(c);
}

}  // namespace

// ---- command 47 as the user drives it ----

namespace {

// The squares [0,10]x[0,10] and [5,15]x[5,15]: the first picked at (0,5), the second hovered and
// clicked at (15,10).
const char* kPickBoth = "click 0 5\nmove 15 10\nclick 15 10\n";

// Picks the object lines of a dump, keeping their order. Callers pass 3 to step over the answers
// for the drawing and its two sources; a start beyond the last line gives an empty list.
std::vector<std::string> Objects(const ZvhostResult& r, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < r.lines.size(); ++i)
    if (r.lines[i].rfind("{\"id\":", 0) == 0) out.push_back(r.lines[i]);
  return out;
}

}  // namespace

TEST(BooleanContourCommand, OperationsMakeTheirResultInThePanelsStyle) {
  struct OpCase {
    const char* name;
    const char* choose;
    const char* area;
    const char* box;
  };
  // Union needs no choice because a fresh run starts with it. Both differences have area 75, so
  // the box tells which square was cut: [0,0,10,10] is the first picked less the second, while the
  // reverse would give [5,5,15,15].
  const OpCase cases[] = {
      {"union", "", "175", "[0,0,15,15]"},
      {"intersection", "listcmd 5081 5090\n", "25", "[5,5,10,10]"},
      {"difference", "listcmd 5081 5087\n", "75", "[0,0,10,10]"},
  };
  // The same squares as contours and as closed polylines.
  const std::pair<std::string, const char*> sources[] = {
      {kSquares, "\"contour\""},
      {"drawing\nadd polyline 0 0 10 0 10 10 0 10 closed\n"
       "add polyline 5 5 15 5 15 15 5 15 closed\n",
       "\"polyline\""},
  };
  for (const auto& [drawing, sourceType] : sources) {
    SCOPED_TRACE(sourceType);
    for (const OpCase& c : cases) {
      SCOPED_TRACE(c.name);
      for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        // The options go in before the clicks because the second click already makes the result,
        // with whatever the panel holds at that moment.
        const ZvhostResult r = RunZvhost(drawing + "run 47\n" + c.choose + "set 5096 4\n" +
                                         (remove ? "set 5064 1\n" : "") + kPickBoth + "dump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto objects = Objects(r, 3);
        // The two sources unless deleted, and one result: nothing of the preview is left.
        ASSERT_EQ(objects.size(), remove ? 1u : 3u);
        // With delete on, the one object left is the result, so index 0 is a source only when the
        // sources stay.
        if (!remove) {
          EXPECT_EQ(Field(objects[0], "type"), sourceType);
        }
        const std::string& made = objects.back();
        EXPECT_EQ(Field(made, "type"), "\"contour\"");
        EXPECT_EQ(Field(made, "style"), "4");
        EXPECT_EQ(Field(made, "area"), c.area);
        EXPECT_EQ(Field(made, "box"), c.box);
      }
    }
  }
}

TEST(BooleanContourCommand, OpenOrSelfCrossingPolylinesAreNotPicked) {
  // The first shape has the corners of a square but lacks the word closed. The second is closed,
  // but the order of its points makes two of its sides cross at (5, 5).
  for (const char* shape : {"add polyline 0 0 10 0 10 10 0 10\n",
                            "add polyline 0 0 10 10 10 0 0 10 closed\n"}) {
    SCOPED_TRACE(shape);
    // The bare journal line takes the entries logged so far, the prompt of the start included. A
    // prompt caused by the click would then be printed last; as none is, the last line is the
    // click's own answer.
    const ZvhostResult r =
        RunZvhost(std::string("drawing\n") + shape + "run 47\njournal\nclick 5 0\njournal prompt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // No prompt for a second contour since the start.
    EXPECT_EQ(r.lines.back(), R"({"action":"click","done":true,"answer":true})");
  }
}

TEST(BooleanContourCommand, HoverShowsAFillOfTheResult) {
  // The first square is picked and the second only hovered, and the dump comes before any second
  // click, so whatever it lists beyond the two squares is preview.
  const ZvhostResult r =
      RunZvhost(std::string(kSquares) + "run 47\nclick 0 5\nmove 15 10\ndump\njournal redraw-hold\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto objects = Objects(r, 3);
  // The two sources, the fill and the contour it fills. The fill is listed before its contour,
  // hence index 2 for the fill and 3 for the outline whose id it names.
  ASSERT_EQ(objects.size(), 4u);
  const std::string& fill = objects[2];
  EXPECT_EQ(Field(fill, "type"), "\"fill\"");
  EXPECT_EQ(Field(fill, "color"), "255");
  EXPECT_EQ(Field(fill, "params"), "[70,70]");
  EXPECT_EQ(Field(fill, "area"), "175");
  EXPECT_EQ(Field(fill, "boundaries"), "[" + Field(objects[3], "id") + "]");
  // Built with redrawing held.
  EXPECT_EQ(r.lines[r.lines.size() - 2], R"({"kind":"redraw-hold","doc":1,"value":false})");
  EXPECT_EQ(r.lines.back(), R"({"kind":"redraw-hold","doc":1,"value":true})");
}

TEST(BooleanContourCommand, NothingOfThePreviewStays) {
  struct Case {
    const char* name;
    std::string actions;
    size_t objects;
  };
  // The count tells the state: 2 is the sources alone, 3 adds a finished result, and 4 adds the
  // fill and contour of a preview. In hover_onto_the_preview_itself the pointer ends on (15, 15),
  // a corner of both the second square and the union's outline, and 4 shows that one preview
  // stands there, not two.
  const Case cases[] = {
      {"hover_then_esc", "click 0 5\nmove 15 10\nbutton 2\n", 2},
      {"hover_then_away", "click 0 5\nmove 15 10\nmove 40 40\n", 2},
      {"hover_onto_the_preview_itself", "click 0 5\nmove 15 10\nmove 12 12\nmove 15 15\n", 4},
      {"hover_then_click", kPickBoth, 3},
      // After a creation the command waits for a new first contour: a hover previews nothing.
      {"hover_after_creation", std::string(kPickBoth) + "move 15 10\n", 3},
      {"selector_command", "click 0 5\nmove 15 10\nlistcmd 5136 1\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(std::string(kSquares) + "run 47\n" + c.actions + "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Objects(r, 3).size(), c.objects);
  }
}

TEST(BooleanContourCommand, DeleteOptionAndFailedOperation) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::string> types;
  };
  const Case cases[] = {
      // The box's state counts: setting it twice leaves it on.
      {"delete_on", "set 5064 1\nset 5064 1\n", {"\"contour\""}},
      {"delete_on_and_off", "set 5064 1\nset 5064 0\n", {"\"contour\"", "\"contour\"", "\"contour\""}},
      // Nothing made: both sources stay although delete is on.
      {"failed_operation", "set 5064 1\nfail ContourBoolean\n", {"\"contour\"", "\"contour\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer moves to empty space instead of over the second square, so no preview runs the
    // operation before the click. In failed_operation the injected failure is therefore met by the
    // click's own operation.
    const ZvhostResult r = RunZvhost(std::string(kSquares) + "run 47\n" + c.before +
                                     "click 0 5\nmove 40 40\nclick 15 10\ndump\njournal prompt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> types;
    for (const std::string& o : Objects(r, 3)) types.push_back(Field(o, "type"));
    EXPECT_EQ(types, c.types);
    // The same prompt ends all three cases: a failed operation also gives up the first pick and
    // starts over, rather than waiting for another second contour.
    EXPECT_EQ(r.lines.back(), R"({"kind":"prompt","process":1,"text":"Select the first contour"})");
  }
}

TEST(BooleanContourCommand, PickingRules) {
  struct Case {
    const char* name;
    std::string script;
    size_t objects;
    std::string lastPrompt;
  };
  const std::string first = R"({"kind":"prompt","process":1,"text":"Select the first contour"})";
  const std::string second = R"({"kind":"prompt","process":1,"text":"Select the second contour"})";
  // The crossing circles have radius 10 and centres 10 apart, so their outlines meet and a third
  // object is made. In circle_inside the refused click leaves the first pick standing, so the last
  // prompt still asks for the second contour, whereas clicking the first contour again goes back
  // to asking for the first.
  const Case cases[] = {
      // A circle inside another meets it nowhere: neither previewed nor picked.
      {"circle_inside", "drawing\nadd circle 0 0 10\nadd circle 0 0 5\nrun 47\nclick 10 0\n"
                        "move 5 0\nclick 5 0\ndump\njournal prompt\n",
       2, second},
      {"crossing_circles", "drawing\nadd circle 0 0 10\nadd circle 10 0 10\nrun 47\nclick -10 0\n"
                           "move 20 0\nclick 20 0\ndump\njournal prompt\n",
       3, first},
      {"first_clicked_again", std::string(kSquares) + "run 47\nclick 0 5\nclick 0 5\ndump\njournal prompt\n",
       2, first},
      {"open_shape", "drawing\nadd contour 0 0 to 10 0 to 10 10\nrun 47\nclick 5 0\ndump\njournal prompt\n",
       1, first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    size_t objects = 0;
    // The comparison counts as 1 or 0. The scripts add one or two shapes, so the whole output is
    // searched by prefix instead of skipping a fixed number of lines.
    for (const std::string& line : r.lines) objects += line.rfind("{\"id\":", 0) == 0;
    EXPECT_EQ(objects, c.objects);
    EXPECT_EQ(r.lines.back(), c.lastPrompt);
  }
}

TEST(BooleanContourCommand, TheNextRunStartsWithTheLastSettings) {
  // The first run picks nothing, so its settings must be kept when the command is left and not
  // only when a contour is made.
  const ZvhostResult r = RunZvhost(std::string(kSquares) +
                                   "run 47\nlistcmd 5081 5087\nset 5064 1\nset 5096 3\nbutton 2\n"
                                   "stop\nrun 47\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& panel = r.lines.back();
  EXPECT_NE(panel.find(R"({"id":5087,"icon":59112,"enabled":true,"checked":true)"), std::string::npos)
      << panel;
  EXPECT_NE(panel.find(R"({"id":5064,"kind":"checkbox","caption":"Delete source objects","value":"1")"),
            std::string::npos);
  EXPECT_NE(panel.find(R"({"id":5096,"kind":"linestyle","caption":"Line style","value":"3")"),
            std::string::npos);
}

TEST(BooleanContourCommand, StartHelpEscAndAFailedStart) {
  const ZvhostResult r = RunZvhost(
      "drawing\nstate 47\nrun 47\nstate 47\nbutton 8\njournal help\nbutton 2\nstate 47\n"
      "fail CreateProcessParam\nrun 47\nstate 47\njournal process-run\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so an extra line fails as well. The final journal line prints
  // nothing after the failed start, which is why the list ends with the state of the command.
  const std::vector<std::string> expected = {
      R"({"doc":1})",
      R"({"command":47,"enable":true,"checked":0,"reason":""})",
      R"({"command":47,"enable":true,"checked":1,"reason":""})",
      R"({"action":"button","done":true,"answer":true})",
      R"({"kind":"help","library":"APP_ZelLib","topic":47})",
      // Esc ends the command: 47 is no longer checked.
      R"({"action":"button","done":true,"answer":true})",
      R"({"command":47,"enable":true,"checked":0,"reason":""})",
      // A start without its panel leaves no command behind and runs no process.
      R"({"command":47,"enable":true,"checked":0,"reason":""})",
  };
  EXPECT_EQ(r.lines, expected);
}

TEST(BooleanContourCommand, WhatCountsAsAContour) {
  struct Case {
    const char* name;
    const char* shape;
    const char* click;
    bool picked;
  };
  // closed_contour has no close word: it counts as closed because its arc ends at (0, 0), where
  // the contour began. The click points of the open shapes lie away from their ends.
  const Case cases[] = {
      {"circle", "add circle 0 0 5", "click 5 0", true},
      {"ellipse", "add ellipse 0 0 6 4", "click 6 0", true},
      {"rectangle", "add rectangle 0 0 10 10", "click 0 5", true},
      {"polygon", "add polygon 0 0 5 6", "click 5 0", true},
      {"closed_contour", "add contour 0 0 to 10 0 arc 5 0 0 0", "click 10 0", true},
      {"open_contour", "add contour 0 0 to 10 0 to 10 10", "click 5 0", false},
      {"open_arc", "add arc 0 0 5 0 90", "click 5 0", false},
      {"segment", "add segment 0 0 10 0", "click 5 0", false},
      {"empty_space", "add circle 0 0 5", "click 50 50", false},
  };
  const std::string second = R"({"kind":"prompt","process":1,"text":"Select the second contour"})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(std::string("drawing\n") + c.shape + "\nrun 47\njournal\n" +
                                     c.click + "\njournal prompt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The prompt for a second contour is the sign of a pick. Entries from the start were taken by
    // the bare journal line, so without a pick the last line is something else.
    EXPECT_EQ(r.lines.back() == second, c.picked) << r.lines.back();
  }
}

// ---- command 48 as the user drives it ----

namespace {

// The sides of a 40 by 20 rectangle as separate objects with ids 1 to 4, so the enclosed area is
// 800 and the first contour made gets id 5.
const char* kFourSegments =
    "drawing\nadd segment 0 0 40 0\nadd segment 40 0 40 20\nadd segment 40 20 0 20\n"
    "add segment 0 20 0 0\n";

// Unlike Objects, this searches the whole output, so the lines of several dumps in one script run
// together in the order printed.
std::vector<std::string> Lines(const ZvhostResult& r, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : r.lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace

TEST(BoundaryContourCommand, ContoursThenAHatchAroundTheClickedPoints) {
  // The first click makes contour 5. Ticking 5104 changes what the second click makes: contour 6
  // and hatch 7 on it. The new objects join the selection, which grows from [5] to [5,6,7].
  const ZvhostResult r =
      RunZvhost(std::string(kFourSegments) + "snap 1 1\nrun 48\nset 5096 3\nmove 10 10\ndump\n"
                "click 10 10\nselected\nset 5104 1\nclick 20 5\nselected\ndump\nsnap 1\n"
                "button 2\nsnap 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dumped = Lines(r, "{\"id\":");
  // A move builds nothing: four segments, then the contour, then a contour and its hatch.
  ASSERT_EQ(dumped.size(), 4u + 7u);
  // The first dump fills indexes 0 to 3 and the second starts at 4, so index 8 is its fifth
  // object, id 5, and index 10 its seventh, the hatch.
  const std::string& contour = dumped[8];
  EXPECT_EQ(Field(contour, "id"), "5");
  EXPECT_EQ(Field(contour, "style"), "3");
  EXPECT_EQ(Field(contour, "area"), "800");
  EXPECT_NE(contour.find(R"("parts":[{"kind":"segment","x1":0,"y1":0,"x2":40,"y2":0},)"
                         R"({"kind":"segment","x1":40,"y1":0,"x2":40,"y2":20},)"
                         R"({"kind":"segment","x1":40,"y1":20,"x2":0,"y2":20},)"
                         R"({"kind":"segment","x1":0,"y1":20,"x2":0,"y2":0}])"),
            std::string::npos)
      << contour;
  const std::string& hatch = dumped[10];
  EXPECT_EQ(Field(hatch, "type"), "\"hatch\"");
  EXPECT_EQ(Field(hatch, "style"), "3");
  EXPECT_EQ(Field(hatch, "boundaries"), "[6]");
  EXPECT_EQ(Lines(r, "{\"selected\""),
            (std::vector<std::string>{R"({"selected":[5]})", R"({"selected":[5,6,7]})"}));
  // Snapping is off while the command runs and on again after it.
  EXPECT_EQ(Lines(r, "{\"doc\":1,\"snap\""),
            (std::vector<std::string>{R"({"doc":1,"snap":true})", R"({"doc":1,"snap":false})",
                                      R"({"doc":1,"snap":true})"}));
}

TEST(BoundaryContourCommand, NoBoundaryShowsOneWarningPerClick) {
  // (60, 60) lies outside the rectangle and (40, 10) on its right side. Neither counts as inside,
  // and the command goes on after the first warning, so the second click brings its own.
  const ZvhostResult r = RunZvhost(std::string(kFourSegments) +
                                   "run 48\nclick 60 60\nclick 40 10\ndump\njournal message\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r, "{\"id\":").size(), 4u);
  // In a raw string \n stays a backslash and an n, which is how the JSON output writes the line
  // break of the message.
  const std::string warning =
      R"({"kind":"message","type":48,"buttons":0,"modal":false,"caption":"Zellib","text":)"
      R"("No closed boundary was found around this point.\nClick inside an area that is fully )"
      R"(enclosed by curves.","answer":1})";
  EXPECT_EQ(Lines(r, "{\"kind\":\"message\""), (std::vector<std::string>{warning, warning}));
}

TEST(BoundaryContourCommand, TheNextRunStartsWithTheLastSettings) {
  const ZvhostResult r =
      RunZvhost("drawing\nrun 48\nset 5096 4\nset 5104 1\nset 5104 1\nbutton 8\njournal help\n"
                "button 2\nrun 48\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r, "{\"kind\":\"help\""),
            (std::vector<std::string>{R"({"kind":"help","library":"APP_ZelLib","topic":48})"}));
  const std::string& panel = r.lines.back();
  EXPECT_NE(panel.find(R"({"id":5096,"kind":"linestyle","caption":"Line style","value":"4")"),
            std::string::npos)
      << panel;
  // The box's state counts: ticking it twice leaves it ticked.
  EXPECT_NE(panel.find(R"({"id":5104,"kind":"checkbox","caption":"Create as hatch","value":"1")"),
            std::string::npos)
      << panel;
}

TEST(BoundaryContourCommand, AFailedStartLeavesNothing) {
  // The start is broken at two different calls, and after either one the command must not show as
  // checked or have run a process.
  for (const char* fault : {"CreateProcess", "CreateProcessParam"}) {
    SCOPED_TRACE(fault);
    const ZvhostResult r = RunZvhost(std::string("drawing\nfail ") + fault +
                                     "\nrun 48\nstate 48\njournal process-run\nprocess\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Index 1 directly follows the drawing's answer because neither the fail line nor the failed
    // run prints anything.
    EXPECT_EQ(r.lines[1], R"({"command":48,"enable":true,"checked":0,"reason":""})");
    EXPECT_EQ(Lines(r, "{\"kind\":\"process-run\"").size(), 0u);
  }
}
