// Commands 46 and 23 as the user drives them: the list of picked objects, the panel, polylines
// through the decomposition of contours, NURBS and the host's curve approximation, the views and
// layers they go to, and the sources deleted only where a result was made.
#include <cmath>
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// Keeps the order of the output, so a test that compares the returned list with an expected one
// checks the count and sequence of the lines as well as their text.
std::vector<std::string> Lines(const ZvhostResult& r, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 can match only at the start of the line, so the prefix occurring further
  // in does not count.
  for (const std::string& line : r.lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Relies on the id being the first key of an object's line. The controls of a panel open with an
// id too, but they sit inside one line that starts with {"panel", so they are not taken for
// objects.
std::vector<std::string> Objects(const ZvhostResult& r) { return Lines(r, "{\"id\":"); }

// The last line with the prefix; "" when there is none.
std::string Last(const ZvhostResult& r, const std::string& prefix) {
  const auto lines = Lines(r, prefix);
  return lines.empty() ? "" : lines.back();
}

// The value comes back as raw JSON text: a string keeps its quotes, which is why types are
// compared with "\"polyline\"" and layers with a bare "3".
std::string Field(const std::string& line, const std::string& name) {
  return JsonField(line, name);
}

// Takes a flat list such as "[30,0,50,0]" and drops its first and last characters without looking
// at them, so the brackets must be there. "[]" gives an empty vector; an empty string or an
// element that is not a number makes the standard library throw.
std::vector<double> Numbers(const std::string& list) {
  std::vector<double> out;
  std::string s = list.substr(1, list.size() - 2);
  size_t at = 0;
  while (at < s.size()) {
    size_t next = s.find(',', at);
    // The last number has no comma after it. Ending it at the size of the string puts the next
    // start past the end, which stops the loop.
    if (next == std::string::npos) next = s.size();
    out.push_back(std::stod(s.substr(at, next - at)));
    at = next + 1;
  }
  return out;
}

// Style 4 and layer 3 are there to be recognised on the result. The bottom side runs from 0 0 to
// 10 0, so "click 5 0" picks this contour.
const char* kSquare = "add contour 0 0 to 10 0 to 10 10 to 0 10 close style 4 layer 3\n";
// A straight side from 30 0 to 50 0, then an arc about 40 0 with radius 10 back to the start. The
// square before it spans x from 0 to 10, so the two never touch.
const char* kHalfDisc = "add contour 30 0 to 50 0 arc 40 0 30 0\n";

}  // namespace

TEST(ContourApproximation, PolylinesThroughTheDecomposition) {
  // Objects are numbered in the order they are added: the square is 1, the half disc 2, the
  // segment 3. The selection is printed before the button is pressed, so it shows what starting
  // the command did to it.
  const ZvhostResult r = RunZvhost(std::string("drawing\n") + kSquare + kHalfDisc +
                                   "add segment 0 50 10 50\nselect 1 2 3\nrun 46\nselected\n"
                                   "button 1\ndump\njournal decompose\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The two contours were taken from the selection, the segment left; the selection cleared.
  EXPECT_EQ(Lines(r, "{\"selected\""), (std::vector<std::string>{R"({"selected":[]})"}));
  const auto objects = Objects(r);
  // The untouched segment and one polyline for each contour; the two sources are gone. The segment
  // is older than the results and comes first in the dump.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(Field(objects[0], "type"), "\"segment\"");
  const std::string& square = objects[1];
  EXPECT_EQ(Field(square, "type"), "\"polyline\"");
  // Four corners give five points: the contour is closed by repeating its first point, while the
  // polyline's own closed flag stays false.
  EXPECT_EQ(Field(square, "points"), "[0,0,10,0,10,10,0,10,0,0]");
  EXPECT_EQ(Field(square, "style"), "4");
  EXPECT_EQ(Field(square, "layer"), "3");
  EXPECT_EQ(Field(square, "closed"), "false");
  // The arc in chords of sagitta at most 0.1 with their ends on its circle.
  const std::vector<double> p = Numbers(Field(objects[2], "points"));
  // Coordinates alternate x and y, so eight numbers are four points: the two ends of the straight
  // side, at least one point inside the arc, and the arc's end. The fixed indexes below need them.
  ASSERT_GE(p.size(), 8u);
  // The ends of the straight side are compared exactly; the arc's points are computed and get a
  // tolerance.
  EXPECT_EQ(std::vector<double>(p.begin(), p.begin() + 4), (std::vector<double>{30, 0, 50, 0}));
  EXPECT_NEAR(p[p.size() - 2], 30, 1e-9);
  EXPECT_NEAR(p.back(), 0, 1e-9);
  // Index 4 is the x of the first point after 50 0, the start of the arc.
  for (size_t i = 4; i + 1 < p.size(); i += 2)
    EXPECT_NEAR(std::hypot(p[i] - 40, p[i + 1]), 10, 1e-9) << i;
  for (size_t i = 2; i + 3 < p.size(); i += 2) {
    const double chord = std::hypot(p[i + 2] - p[i], p[i + 3] - p[i + 1]);
    if (i == 2) continue;  // the arc's chords only
    // The sagitta of a chord c in a circle of radius 10 is 10 - sqrt(100 - c*c/4). A chord of
    // about 2.82 gives 10 - sqrt(98.01) = 0.1, the limit; the small addend absorbs rounding.
    EXPECT_LE(10 - std::sqrt(100 - chord * chord / 4), 0.1 + 1e-12) << i;
  }
  // Decomposed in style 1 with the undo record off; each source had its own style back.
  EXPECT_EQ(
      Lines(r, "{\"kind\":\"decompose\""),
      (std::vector<std::string>{
          R"({"kind":"decompose","doc":1,"object":1,"level":1,"param":-7,"eps":0.1,"style":1,"undo":false,"breaks":false})",
          R"({"kind":"decompose","doc":1,"object":2,"level":1,"param":-7,"eps":0.1,"style":1,"undo":false,"breaks":false})"}));
}

TEST(ContourApproximation, ViewsBreaksAndLayers) {
  // Sources in views 1 and 2 while view 0 is current; view 1 shows its breaks, view 2 has the
  // flag on but no break.
  const std::string drawing =
      "drawing\nadd view 100 0 1\nadd contour 0 0 to 10 0 to 10 10 close layer 2\n"
      "add view 200 0 1\nadd contour 0 0 to 10 0 to 10 10 close layer 2\nview 1 breaks 1 3\n"
      "view 2 breaks 1 0\nview 0\nadd segment 500 500 510 500 layer 5\nlayer 5 current view 0\n";
  struct Case {
    const char* name;
    // Script lines run between the start of the command and the first look at the panel.
    std::string actions;
    // The layer expected on both polylines.
    const char* layer;
  };
  const Case cases[] = {
      // The box is disabled while a source lies outside the current view: its own layer.
      {"current_layer_disabled", "set 5075 1\nclick 110 0\nclick 210 0\n", "2"},
      {"current_layer_off", "click 110 0\nclick 210 0\n", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines of both journal printouts end up in the same result, so the exact list of view
    // updates below covers the time before the button as well as after it.
    const ZvhostResult r =
        RunZvhost(drawing + "run 46\n" + c.actions + "panel\njournal\nbutton 1\ndump\njournal\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string panel = Last(r, "{\"panel\"");
    // The text stops before the value because the two cases set the box differently.
    EXPECT_NE(
        panel.find(R"({"id":5075,"kind":"checkbox","caption":"On the current layer","value":")"),
        std::string::npos);
    EXPECT_NE(panel.find(R"("enabled":false,"visible":true,"style":0})"), std::string::npos)
        << panel;
    auto objects = Objects(r);
    ASSERT_EQ(objects.size(), 3u);
    // The segment is older than the polylines and comes first. With it gone, index 0 is the result
    // for view 1 and index 1 the one for view 2.
    objects.erase(objects.begin());
    EXPECT_EQ(Field(objects[0], "view"), "1");
    EXPECT_EQ(Field(objects[1], "view"), "2");
    for (const std::string& o : objects) {
      EXPECT_EQ(Field(o, "type"), "\"polyline\"");
      EXPECT_EQ(Field(o, "layer"), c.layer);
    }
    // View 1 made current, its breaks off for the decomposition and on after; view 2 made
    // current, its breaks left alone; view 0 current again.
    EXPECT_EQ(Lines(r, "{\"kind\":\"view-update\""),
              (std::vector<std::string>{
                  R"({"kind":"view-update","doc":1,"view":1,"current":true,"breaks":true})",
                  R"({"kind":"view-update","doc":1,"view":1,"current":true,"breaks":false})",
                  R"({"kind":"view-update","doc":1,"view":1,"current":true,"breaks":true})",
                  R"({"kind":"view-update","doc":1,"view":2,"current":true,"breaks":true})",
                  R"({"kind":"view-update","doc":1,"view":0,"current":true,"breaks":false})"}));
    // Each decomposition records whether breaks were on at that moment, which ties the switching
    // of the views above to the calls it is meant for.
    const auto decomposed = Lines(r, "{\"kind\":\"decompose\"");
    ASSERT_EQ(decomposed.size(), 2u);
    EXPECT_EQ(Field(decomposed[0], "breaks"), "false");
    EXPECT_EQ(Field(decomposed[1], "breaks"), "true");
  }
}

TEST(ContourApproximation, TheCurrentLayerWhenEverySourceIsInTheCurrentView) {
  // Three layers keep the outcomes apart: 3 is the source's own, 5 is current when the command
  // starts, 0 is current when the button is pressed.
  const ZvhostResult r = RunZvhost(std::string("drawing\n") + kSquare +
                                   "add segment 50 50 60 50 layer 5\nlayer 5 current\nrun 46\n"
                                   "set 5075 1\nclick 5 0\nlayer 0 current\nbutton 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto objects = Objects(r);
  ASSERT_EQ(objects.size(), 2u);
  // The current layer as the algorithm began.
  EXPECT_EQ(Field(objects[1], "type"), "\"polyline\"");
  // Layer 0 shows that the current layer is read at the button, not at the start of the command.
  EXPECT_EQ(Field(objects[1], "layer"), "0");
}

TEST(ContourApproximation, NurbsInTheirSourcesViews) {
  // Choosing 5053 in list 5050 switches the output from polylines to NURBS. One source lies in
  // view 1 and the other in view 0, which is current throughout.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd view 100 0 1\nadd contour 0 0 to 10 0 to 10 10 close\nview 0\n"
      "add contour 0 0 to 10 0 to 10 10 close\nrun 46\nlistcmd 5050 5053\npanel\n"
      "click 110 0\nclick 5 0\nbutton 1\ndump\njournal nurbs\njournal view-update\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The tolerance is hidden for NURBS.
  EXPECT_NE(Last(r, "{\"panel\"")
                .find(R"("caption":"Tolerance","value":"0.1","enabled":true,"visible":false)"),
            std::string::npos);
  const auto objects = Objects(r);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(Field(objects[0], "type"), "\"nurbs\"");
  EXPECT_EQ(Field(objects[0], "view"), "1");
  EXPECT_EQ(Field(objects[1], "view"), "0");
  EXPECT_EQ(Lines(r, "{\"kind\":\"nurbs\""),
            (std::vector<std::string>{R"({"kind":"nurbs","doc":1,"object":1,"view":1})",
                                      R"({"kind":"nurbs","doc":1,"object":2,"view":0})"}));
  // No view is switched.
  EXPECT_TRUE(Lines(r, "{\"kind\":\"view-update\"").empty());
}

TEST(ContourApproximation, ASourceWithoutAResultStays) {
  struct Case {
    const char* name;
    // Everything up to and including the button; the loop adds the dump and the highlight query.
    std::string script;
    const char* kept;
    const char* made;
  };
  const std::string two =
      std::string("drawing\n") + kSquare + "add contour 20 0 to 30 0 to 30 10 close\n";
  // The fault hits one call only: the first source fails and the second goes through. In the
  // approximation case the source and the result are both contours, so only the ids tell them
  // apart.
  const Case cases[] = {
      {"decompose", two + "run 46\nclick 5 0\nclick 25 0\nfail Decompose\nbutton 1\n",
       "\"contour\"", "\"polyline\""},
      {"nurbs",
       two + "run 46\nlistcmd 5050 5053\nclick 5 0\nclick 25 0\nfail NurbsFromObject\n"
             "button 1\n",
       "\"contour\"", "\"nurbs\""},
      {"approximation", two + "run 23\nclick 5 0\nclick 25 0\nfail CurveApproximation\nbutton 1\n",
       "\"contour\"", "\"contour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost(c.script + "dump\nhighlighted\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto objects = Objects(r);
    ASSERT_EQ(objects.size(), 2u);
    // The first source is kept, unhighlighted; the second is replaced by its result.
    EXPECT_EQ(Field(objects[0], "id"), "1");
    EXPECT_EQ(Field(objects[0], "type"), c.kept);
    // Ids 1 and 2 belong to the sources, so the one result gets 3.
    EXPECT_EQ(Field(objects[1], "id"), "3");
    EXPECT_EQ(Field(objects[1], "type"), c.made);
    EXPECT_EQ(Last(r, "{\"highlighted\""), R"({"highlighted":[]})");
  }
}

TEST(ContourApproximation, TheListAndThePanel) {
  // The clicks hit the square's bottom side, the half disc's corner at 50 0 and the ellipse's
  // right end at 0 + 10. Between the two panels only "selectitem" and "listcmd" act on list 5067,
  // and they take the chosen entry out.
  const ZvhostResult r = RunZvhost(
      std::string("drawing\n") + kSquare + kHalfDisc + "add ellipse 0 40 10 5\n" +
      "run 46\nbuttonupdate 1\nclick 5 0\nclick 50 0\nclick 10 40\nbuttonupdate 1\n"
      "journal prompt\nclick 5 0\nclick 5 0\npanel\nselectitem 5067 0 1\nlistcmd 5067 2\npanel\n"
      "button 8\njournal help\nbutton 2\ndump\nhighlighted\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto enter = Lines(r, "{\"action\":\"buttonupdate\"");
  // Enter is disabled while the list is empty and enabled once contours are in it.
  ASSERT_EQ(enter.size(), 2u);
  EXPECT_NE(enter[0].find("\"enable\":false"), std::string::npos) << enter[0];
  EXPECT_NE(enter[1].find("\"enable\":true"), std::string::npos) << enter[1];
  // The ellipse is not a contour: two listed, the prompt for more.
  EXPECT_EQ(
      Last(r, "{\"kind\":\"prompt\""),
      R"({"kind":"prompt","process":1,"text":"Select more contours or press Enter to approximate"})");
  const auto panels = Lines(r, "{\"panel\"");
  ASSERT_EQ(panels.size(), 2u);
  // A click toggles: the square went out and came back at the end.
  EXPECT_NE(panels[0].find(R"("items":["Contour","Contour"])"), std::string::npos);
  EXPECT_NE(panels[1].find(R"("items":["Contour"])"), std::string::npos) << panels[1];
  // Esc deletes nothing.
  EXPECT_EQ(Objects(r).size(), 3u);
  // One contour was still listed when button 2 was pressed, so its highlight has to be cleared on
  // the way out.
  EXPECT_EQ(Last(r, "{\"highlighted\""), R"({"highlighted":[]})");
  EXPECT_EQ(Last(r, "{\"kind\":\"help\""), R"({"kind":"help","library":"APP_ZelLib","topic":46})");
}

TEST(CurveApproximation, WhatTheHostIsGiven) {
  struct Case {
    const char* name;
    // Script lines that change the panel after the ellipse is picked and before the button.
    std::string settings;
    std::string journal;
  };
  // Each case gives the whole journal line, so a setting that should have kept its default is
  // checked too. Setting 5072 to 1 twice leaves it on: a repeated value does not toggle it.
  const Case cases[] = {
      {"defaults", "",
       R"({"kind":"approximate","doc":1,"object":1,"eps":0.1,"maxRad":0,"curLayer":false,"smooth":true,"current":0})"},
      // The radius only with its switch; the current layer as set while its box is disabled.
      {"radius_off", "set 5073 300\nset 5075 1\nset 5071 0\n",
       R"({"kind":"approximate","doc":1,"object":1,"eps":0.1,"maxRad":0,"curLayer":true,"smooth":false,"current":0})"},
      {"radius_on", "set 5072 1\nset 5072 1\nset 5073 300\nset 5061 0.5\n",
       R"({"kind":"approximate","doc":1,"object":1,"eps":0.5,"maxRad":300,"curLayer":false,"smooth":true,"current":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = RunZvhost("drawing\nadd ellipse 0 0 20 10\nrun 23\nclick 20 0\n" +
                                     c.settings + "button 1\ndump\njournal approximate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // "journal approximate" is the last command of the script, so its entry is the last line of
    // the output.
    EXPECT_EQ(r.lines.back(), c.journal);
    const auto objects = Objects(r);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(Field(objects[0], "type"), "\"contour\"");
  }
}

TEST(CurveApproximation, ThePanelAndTheSharedSettings) {
  // The changed settings are left with button 2 and nothing is approximated, yet they carry over
  // to the next command.
  const ZvhostResult r = RunZvhost(
      "drawing\nrun 23\npanel\nset 5072 1\npanel\nset 5072 0\nset 5064 0\nset 5061 2\nbutton 2\n"
      "stop\nrun 46\npanel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto panels = Lines(r, "{\"panel\"");
  ASSERT_EQ(panels.size(), 3u);
  // Ends just before the value of "visible", so that each check appends the state it expects. The
  // radius keeps its value and stays enabled; only its visibility follows switch 5072.
  const std::string radius =
      R"({"id":5073,"kind":"editreal","caption":"Maximum radius","value":"1500","enabled":true,"visible":)";
  EXPECT_NE(panels[0].find(radius + "false"), std::string::npos) << panels[0];
  EXPECT_NE(panels[1].find(radius + "true"), std::string::npos) << panels[1];
  // The list that chooses between polylines and NURBS belongs to 46 and is absent from the panel
  // of 23.
  EXPECT_EQ(panels[0].find("\"id\":5050"), std::string::npos);
  // 46 starts with what 23 ended with.
  EXPECT_NE(panels[2].find(R"({"id":5061,"kind":"editreal","caption":"Tolerance","value":"2")"),
            std::string::npos);
  EXPECT_NE(panels[2].find(
                R"({"id":5064,"kind":"checkbox","caption":"Delete source objects","value":"0")"),
            std::string::npos);
}

TEST(CurveApproximation, AFailedStartLeavesNothing) {
  for (const char* command : {"23", "46"})
    for (const char* fault : {"CreateProcess", "CreateProcessParam"}) {
      SCOPED_TRACE(std::string(command) + " " + fault);
      const ZvhostResult r = RunZvhost(std::string("drawing\nfail ") + fault + "\nrun " + command +
                                       "\nstate " + command + "\njournal process-run\n");
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.lines[1], std::string(R"({"command":)") + command +
                                R"(,"enable":true,"checked":0,"reason":""})");
      // Two lines in all means that "journal process-run" printed nothing, so no process was run
      // after the failure.
      EXPECT_EQ(r.lines.size(), 2u);
    }
}
