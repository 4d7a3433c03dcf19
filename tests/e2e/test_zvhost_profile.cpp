// The profile properties command (25) through zvhost: the panel, the area the user indicates, the
// figures in the table's value row, the centroid and its two dimensions, and the placement of the
// table, as a user sees them in the dump and the journal.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The lines of a type in the dump ("table", "dimension", "point", ...).
std::vector<std::string> OfType(const ZvhostResult& r, const std::string& type) {
  std::vector<std::string> out;
  for (const std::string& l : r.lines)
    if (l.find("\"type\":\"" + type + "\"") != std::string::npos) out.push_back(l);
  return out;
}

// The table's row of values: the last row of its cells.
std::string ValueRow(const std::string& tableLine) {
  const size_t end = tableLine.find("]],\"box\"");
  const size_t start = tableLine.rfind("],[", end);
  if (end == std::string::npos || start == std::string::npos) return "";
  return tableLine.substr(start + 2, end - start - 1);
}

std::string Row(const std::vector<std::string>& texts) {
  std::string s = "[";
  for (size_t i = 0; i < texts.size(); ++i) s += (i ? ",\"" : "\"") + texts[i] + "\"";
  return s + "]";
}

// The dimension with a prefix, or "".
std::string Dimension(const ZvhostResult& r, const std::string& prefix) {
  for (const std::string& l : OfType(r, "dimension"))
    if (l.find("\"texts\":{\"41\":\"" + prefix + "\"") != std::string::npos) return l;
  return "";
}

bool Has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// A run of the command in a drawing: Enter at once (unless the panel actions say otherwise),
// the area at (ax, ay), the table placed by a click.
ZvhostResult Measure(const std::string& drawing, const std::string& area,
                     const std::string& panel = "queue button 1\n", const std::string& after = "") {
  return RunZvhost("drawing\n" + drawing + "area " + area + "\n" + panel +
                   "queue click 200 100\nrun 25\ndump\n" + after);
}

struct ProfileCase {
  const char* name;
  std::string drawing, area, panel;
  std::vector<std::string> row;
};

TEST(ZvhostProfile, HandComputedProfiles) {
  const std::string perLength = "queue set 1104 2\nqueue set 1103 2500\nqueue button 1\n";
  const ProfileCase cases[] = {
      {"rectangle",
       "add rectangle -30 -20 60 40\n",
       "0 0",
       "queue button 1\n",
       {"24.00", "18.854", "200", "32.00", "16.00", "1.15", "72.00", "24.00", "1.73"}},
      {"rectangle_2500",
       "add rectangle -30 -20 60 40\n",
       "0 0",
       perLength,
       {"24.00", "47.136", "200", "32.00", "16.00", "1.15", "72.00", "24.00", "1.73"}},
      {"circle",
       "add circle 0 0 50\n",
       "0 0",
       "queue button 1\n",
       {"78.54", "61.701", "314", "490.87", "98.17", "2.50", "490.87", "98.17", "2.50"}},
      {"tube",
       "add circle 0 0 50\nadd circle 0 0 40\n",
       "45 0",
       "queue button 1\n",
       {"28.27", "22.212", "314", "289.81", "57.96", "3.20", "289.81", "57.96", "3.20"}},
      {"box_with_hole",
       "add rectangle -50 -30 100 60\nadd rectangle -40 -20 80 40\n",
       "45 0",
       "queue button 1\n",
       {"28.00", "21.997", "320", "137.33", "45.78", "2.21", "329.33", "65.87", "3.43"}},
      {"t_section",
       "add polyline -10 0 10 0 10 80 50 80 50 100 -50 100 -50 80 -10 80 closed\n",
       "0 50",
       "queue button 1\n",
       {"36.00", "28.282", "400", "314.22", "46.36", "2.95", "172.00", "34.40", "2.19"}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ZvhostResult r = Measure(c.drawing, c.area, c.panel);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> tables = OfType(r, "table");
    ASSERT_EQ(tables.size(), 1u) << Joined(r.lines);
    EXPECT_EQ(ValueRow(tables[0]), Row(c.row));
    // The table's reference point lies under the click.
    EXPECT_TRUE(Has(tables[0], R"("x":200,"y":100)")) << tables[0];
    EXPECT_EQ(OfType(r, "point").size(), 1u);
    EXPECT_EQ(OfType(r, "dimension").size(), 2u);
  }
}

TEST(ZvhostProfile, CircleAtTheOriginTiesOnTheLeftAndBottomSides) {
  // Its centroid is the origin exactly, so both sides are 50 away and the left and bottom ones
  // are taken: both dimensions end at -50.
  const ZvhostResult r = Measure("add circle 0 0 50\n", "0 0");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string x = Dimension(r, "Xmax = "), y = Dimension(r, "Ymax = ");
  EXPECT_TRUE(Has(x, R"("x1":0,"y1":0,"x2":-50,"y2":-50,)")) << x;
  EXPECT_TRUE(Has(y, R"("x1":0,"y1":0,"x2":-50,"y2":-50,)")) << y;
  const std::vector<std::string> points = OfType(r, "point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(Has(points[0], R"("x":0,"y":0,)")) << points[0];
}

TEST(ZvhostProfile, TableViewMovedByTheUserStillDrawsOverTheProfile) {
  // A first run makes the view "table" (1); the user moves it to (100, 40) at scale 2, turned
  // 90 degrees, and measures again in the system view; the second run reuses the view "table"
  // unchanged, and its point and dimensions, converted into it, lie over the 80 x 40 rectangle
  // centred at (-10, 10) on the sheet all the same.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd rectangle -50 -10 80 40\narea 0 0\nqueue button 1\nqueue click 200 100\n"
      "run 25\nmoveview 1 100 40 2 90\nview 0\narea 0 0\nqueue button 1\nqueue click 200 100\nrun "
      "25\n"
      "views\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> views;
  for (const std::string& l : r.lines)
    if (l.rfind("{\"view\"", 0) == 0) views.push_back(l);
  ASSERT_EQ(views.size(), 2u) << Joined(r.lines);
  EXPECT_TRUE(Has(views[1], R"("view":1,)")) << views[1];
  EXPECT_TRUE(Has(views[1], R"("name":"table","x":100,"y":40,"scale":2,"angle":90,)")) << views[1];
  // The first run's point moved with the view; the second's lies on the sheet at the
  // rectangle's centre.
  const std::vector<std::string> points = OfType(r, "point");
  ASSERT_EQ(points.size(), 2u) << Joined(r.lines);
  EXPECT_TRUE(Has(points[0], R"("box":[80,20,80,20])")) << points[0];
  EXPECT_TRUE(Has(points[1], R"("box":[-10,10,-10,10])")) << points[1];
  std::vector<std::string> xs;
  for (const std::string& l : OfType(r, "dimension"))
    if (Has(l, R"("41":"Xmax = ")")) xs.push_back(l);
  ASSERT_EQ(xs.size(), 2u);
  // Both show the profile's own distance, 40, and both were drawn in the view "table"; the
  // second spans 20 of the moved view, which is 40 on the sheet, from the centre to the left
  // side.
  for (const std::string& l : xs) {
    EXPECT_TRUE(Has(l, R"("view":1,)")) << l;
    EXPECT_TRUE(Has(l, R"("shown":"Xmax = 40")")) << l;
  }
  EXPECT_TRUE(Has(xs[1], R"("box":[-50,)")) << xs[1];
}

TEST(ZvhostProfile, CentroidAndDimensions) {
  // The T-section: its centroid 67.78 above the bottom, which is its farther side; the
  // horizontal sides tie and take the left one.
  const ZvhostResult t =
      Measure("add polyline -10 0 10 0 10 80 50 80 50 100 -50 100 -50 80 -10 80 closed\n", "0 50");
  ASSERT_EQ(t.status, 0) << t.err;
  const std::string y = Dimension(t, "Ymax = "), x = Dimension(t, "Xmax = ");
  EXPECT_TRUE(Has(y, R"("code":9,"x1":0,"y1":67.7777777777777)")) << y;
  EXPECT_TRUE(
      Has(y, R"("x2":-50,"y2":0,"texts":{"41":"Ymax = "},"string":"","x3":70,"y3":33.8888)"))
      << y;
  EXPECT_TRUE(Has(y, R"("orientation":2,"value":67.7777777777777)")) << y;
  EXPECT_TRUE(Has(y, R"("automatic":false,"params":[0,1,1],"arrow":2,"shown":"Ymax = 67.78")"))
      << y;
  EXPECT_TRUE(Has(x, R"("code":9,"x1":0,"y1":67.7777777777777)")) << x;
  EXPECT_TRUE(Has(x, R"("x2":-50,"y2":0,"texts":{"41":"Xmax = "},"string":"","x3":-25,"y3":120,)"
                     R"("orientation":1,"value":50,"automatic":false,"params":[0,1,1],"arrow":2,)"
                     R"("shown":"Xmax = 50")"))
      << x;
  const std::vector<std::string> points = OfType(t, "point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(Has(points[0], R"("view":1,"layer":0,"style":3,"x":0,"y":67.7777777777777)"))
      << points[0];

  // Arrows outside below 12 between the points: 20 x 10 has both outside, 24 x 24 neither.
  struct ArrowCase {
    std::string rectangle, x, y;
  };
  const ArrowCase arrows[] = {
      {"add rectangle 0 0 20 10\n", R"("value":10,"automatic":false,"params":[0,1,1],"arrow":1)",
       R"("value":5,"automatic":false,"params":[0,1,1],"arrow":1)"},
      {"add rectangle 0 0 24 24\n", R"("value":12,"automatic":false,"params":[0,1,1],"arrow":2)",
       R"("value":12,"automatic":false,"params":[0,1,1],"arrow":2)"},
  };
  for (const ArrowCase& c : arrows) {
    SCOPED_TRACE(c.rectangle);
    const ZvhostResult r = Measure(c.rectangle, "5 5");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(Dimension(r, "Xmax = "), c.x)) << Joined(r.lines);
    EXPECT_TRUE(Has(Dimension(r, "Ymax = "), c.y)) << Joined(r.lines);
  }
}

TEST(ZvhostProfile, ScaledViewDrawsOverTheProfileOnTheSheet) {
  // An 80 x 40 rectangle about the origin of a view at (100, 50) of scale 0.5: the figures are
  // those of the view's millimetres; the point and the dimensions lie over the profile in the
  // view "table" (at the sheet's origin, scale 1) and show the view's distances.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd view 100 50 0.5\nadd rectangle -40 -20 80 40\narea 0 0\nqueue button 1\n"
      "queue click 200 100\nrun 25\ndump\nviews\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> tables = OfType(r, "table");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(ValueRow(tables[0]),
            Row({"32.00", "25.139", "240", "42.67", "21.33", "1.15", "170.67", "42.67", "2.31"}));
  const std::string x = Dimension(r, "Xmax = "), y = Dimension(r, "Ymax = ");
  EXPECT_TRUE(Has(x, R"("view":2,)")) << x;
  EXPECT_TRUE(Has(x, R"("x1":100,"y1":50,"x2":80,"y2":40,"texts":{"41":"Xmax = "},"string":"",)"
                     R"("x3":90,"y3":80,"orientation":1,"value":40,"automatic":false,)"
                     R"("params":[0,1,1],"arrow":2)"))
      << x;
  // 20 in the view, 10 on the sheet, where the arrows are judged.
  EXPECT_TRUE(Has(y, R"("x1":100,"y1":50,"x2":80,"y2":40,"texts":{"41":"Ymax = "},"string":"",)"
                     R"("x3":140,"y3":45,"orientation":2,"value":20,"automatic":false,)"
                     R"("params":[0,1,1],"arrow":1)"))
      << y;
  EXPECT_TRUE(Has(Joined(r.lines), R"({"view":2,"name":"table","x":0,"y":0,"scale":1,"angle":0,)"
                                   R"("setting":660490,"current":true})"))
      << Joined(r.lines);
}

TEST(ZvhostProfile, TheTableViewIsMadeOnceAndReused) {
  // A second run finds the view "table" by its name, also after the user moved it, and draws
  // into it at the profile's place on the sheet.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\narea 0 0\nqueue button 1\nqueue click 200 100\n"
      "run 25\nview 0\narea 0 0\nqueue button 1\nqueue click 0 0\nrun 25\nviews\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string all = Joined(r.lines);
  EXPECT_EQ(all.find(R"({"view":2)"), std::string::npos) << all;
  EXPECT_TRUE(Has(
      all,
      R"({"view":1,"name":"table","x":0,"y":0,"scale":1,"angle":0,"setting":660490,"current":true})"))
      << all;
}

TEST(ZvhostProfile, OptionsOffAndLengths) {
  // Centroid off: no point, no dimension, the view "table" still made current. Moments off:
  // dashes from column 3 on.
  const ZvhostResult r = Measure("add rectangle -30 -20 60 40\n", "0 0",
                                 "queue set 1105 0\nqueue set 1106 0\nqueue button 1\n", "views\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(OfType(r, "point").empty());
  EXPECT_TRUE(OfType(r, "dimension").empty());
  ASSERT_EQ(OfType(r, "table").size(), 1u);
  EXPECT_EQ(ValueRow(OfType(r, "table")[0]),
            Row({"24.00", "18.854", "200", "-", "-", "-", "-", "-", "-"}));
  EXPECT_TRUE(
      Has(Joined(r.lines),
          R"("name":"table","x":0,"y":0,"scale":1,"angle":0,"setting":660490,"current":true})"));

  // The title keeps " 1 пог.м." only for one metre; 1005 mm weighs 18.949 kg.
  struct LengthCase {
    std::string panel, mass, title;
  };
  const LengthCase lengths[] = {
      {"queue button 1\n", "18.854", "Масса 1 пог.м., кг"},
      {"queue set 1104 2\nqueue set 1103 1000\nqueue button 1\n", "18.854", "Масса 1 пог.м., кг"},
      {"queue set 1104 2\nqueue set 1103 2500\nqueue button 1\n", "47.136", "Масса, кг"},
      {"queue set 1104 2\nqueue set 1103 0\nqueue button 1\n", "0.000", "Масса, кг"},
      {"queue set 1104 2\nqueue set 1103 1005\nqueue button 1\n", "18.949", "Масса, кг"},
  };
  for (const LengthCase& c : lengths) {
    SCOPED_TRACE(c.panel);
    const ZvhostResult l = Measure("add rectangle -30 -20 60 40\n", "0 0", c.panel);
    ASSERT_EQ(l.status, 0) << l.err;
    ASSERT_EQ(OfType(l, "table").size(), 1u);
    const std::string table = OfType(l, "table")[0];
    EXPECT_TRUE(Has(ValueRow(table), "\"24.00\",\"" + c.mass + "\",\"200\"")) << table;
    EXPECT_TRUE(Has(table, "[\"Площадь\",\"" + c.title + "\",\"Периметр\"")) << table;
  }
}

TEST(ZvhostProfile, APanelOfDefaults) {
  // The panel opens with its defaults; the switcher enables the length edit and starts it
  // again from 1000; Help opens topic 25 and keeps the panel; Esc ends with nothing done.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\narea 0 0\n"
      "queue set 1104 2\nqueue set 1103 2500\nqueue set 1104 1\nqueue set 1104 2\n"
      "queue button 8\nqueue button 2\nrun 25\ndump\njournal help user\n");
  // Esc ends the command before it asks for the area.
  ASSERT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "answer never used: area 0 0 (line 3)\n");
  EXPECT_TRUE(OfType(r, "table").empty());
  EXPECT_TRUE(OfType(r, "dimension").empty());
  const std::string all = Joined(r.lines);
  EXPECT_TRUE(Has(all, R"({"kind":"help","library":"APP_ZelLib","topic":25})")) << all;
  // Esc leaves the area request unasked: the queued area is still there for the next run.
  const ZvhostResult again = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\narea 0 0\nqueue button 2\nrun 25\n"
      "queue button 1\nqueue click 0 0\nrun 25\ndump\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(OfType(again, "table").size(), 1u);
}

TEST(ZvhostProfile, TheMaterialDialog) {
  // A material chosen replaces the density (2.7: 6.480 kg a metre); a cancel keeps 7.856.
  const ZvhostResult chosen =
      Measure("add rectangle -30 -20 60 40\n", "0 0",
              "material 2.7\nqueue listcmd 1107 1101\nqueue button 1\n", "journal material\n");
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  ASSERT_EQ(OfType(chosen, "table").size(), 1u);
  EXPECT_TRUE(Has(ValueRow(OfType(chosen, "table")[0]), R"("24.00","6.480","200")"));
  EXPECT_TRUE(Has(Joined(chosen.lines), R"({"kind":"material","density":2.7})"));
  const ZvhostResult cancelled =
      Measure("add rectangle -30 -20 60 40\n", "0 0",
              "material cancel\nqueue listcmd 1107 1101\nqueue button 1\n", "journal material\n");
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_TRUE(Has(ValueRow(OfType(cancelled, "table")[0]), R"("24.00","18.854","200")"));
  EXPECT_TRUE(Has(Joined(cancelled.lines), R"({"kind":"material","cancelled":true})"));
}

TEST(ZvhostProfile, TheAreaRequest) {
  // Snapping is off only while the area is asked for; the user's objects stay as they were.
  const ZvhostResult r =
      Measure("add rectangle -30 -20 60 40\n", "0 0", "queue button 1\n", "journal area\nsnap 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string all = Joined(r.lines);
  EXPECT_TRUE(Has(all, R"({"kind":"area","doc":1,"x":0,"y":0,"snappingOff":true,"objects":1})"))
      << all;
  EXPECT_TRUE(Has(all, R"({"doc":1,"snap":true})")) << all;
  EXPECT_TRUE(Has(
      all,
      R"({"id":1,"type":"rectangle","view":0,"layer":0,"style":1,"x":-30,"y":-20,"width":60,"height":40,"angle":0,"box":[-30,-20,30,20]})"))
      << all;
  EXPECT_TRUE(OfType(r, "contour").empty()) << all;

  // A cancel, or a point in no region, ends the command with nothing made and nothing shown.
  for (const char* area : {"cancel", "100 100"}) {
    SCOPED_TRACE(area);
    const ZvhostResult none = Measure("add rectangle -30 -20 60 40\n", area, "queue button 1\n",
                                      "journal message\nviews\n");
    // The command ends before the click that would place a table.
    ASSERT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "answer never used: queue click 200 100 (line 5)\n");
    const std::string text = Joined(none.lines);
    EXPECT_TRUE(OfType(none, "table").empty()) << text;
    EXPECT_TRUE(OfType(none, "contour").empty()) << text;
    EXPECT_FALSE(Has(text, R"("kind":"message")")) << text;
    EXPECT_FALSE(Has(text, R"("name":"table")")) << text;
  }
}

TEST(ZvhostProfile, TheTableIsPlacedByTheClickOnly) {
  // Moves show the table under the cursor; the click places it. A cancel places nothing.
  const ZvhostResult moved = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\narea 0 0\nqueue button 1\nqueue move 150 80\n"
      "queue move 160 90\nqueue click 200 100\nrun 25\ndump\n");
  ASSERT_EQ(moved.status, 0) << moved.err;
  ASSERT_EQ(OfType(moved, "table").size(), 1u);
  const std::string table = OfType(moved, "table")[0];
  EXPECT_TRUE(Has(table, R"("x":200,"y":100)")) << table;
  EXPECT_FALSE(Has(table, "temporary")) << table;
  const ZvhostResult stopped = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\narea 0 0\nqueue button 1\nqueue move 150 80\n"
      "queue stop\nrun 25\ndump\n");
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_TRUE(OfType(stopped, "table").empty()) << Joined(stopped.lines);
  EXPECT_EQ(OfType(stopped, "dimension").size(), 2u);
}

TEST(ZvhostProfile, ACalculationThatFailsShowsNoFigures) {
  // No math service, no result object, a calculation answering false: a warning, and nothing
  // is drawn or made; the area's curves go with their group.
  for (const char* fault :
       {"math off\n", "fail CreateObject\n", "fail CalcInertia\n", "fail CalcMassInertia\n"}) {
    SCOPED_TRACE(fault);
    const ZvhostResult r = RunZvhost(std::string("drawing\nadd rectangle -30 -20 60 40\n") + fault +
                                     "area 0 0\nqueue button 1\nqueue click 0 0\nrun 25\n"
                                     "dump\njournal message\nviews\n");
    // The command ends at the warning, before the click that would place a table.
    ASSERT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "answer never used: queue click 0 0 (line 6)\n");
    const std::string all = Joined(r.lines);
    EXPECT_TRUE(OfType(r, "table").empty()) << all;
    EXPECT_TRUE(OfType(r, "point").empty()) << all;
    EXPECT_TRUE(OfType(r, "dimension").empty()) << all;
    EXPECT_TRUE(OfType(r, "contour").empty()) << all;
    EXPECT_FALSE(Has(all, R"("name":"table")")) << all;
    EXPECT_TRUE(Has(
        all,
        R"("type":48,"buttons":0,"modal":false,"caption":"Zellib","text":"The mass properties of the profile cannot be calculated.")"))
        << all;
  }
}

TEST(ZvhostProfile, AnAreaWithoutABoxEndsTheCommand) {
  // When no object of the area gives a box there is no profile: nothing is drawn, made or shown.
  const ZvhostResult r = RunZvhost(
      "drawing\nadd rectangle -30 -20 60 40\nfail GetObjectsGabarit\narea 0 0\nqueue button 1\n"
      "queue click 0 0\nrun 25\ndump\njournal message\nviews\n");
  ASSERT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "answer never used: queue click 0 0 (line 6)\n");
  const std::string all = Joined(r.lines);
  EXPECT_TRUE(OfType(r, "table").empty()) << all;
  EXPECT_TRUE(OfType(r, "point").empty()) << all;
  EXPECT_TRUE(OfType(r, "contour").empty()) << all;
  EXPECT_FALSE(Has(all, R"("kind":"message")")) << all;
  EXPECT_FALSE(Has(all, R"("name":"table")")) << all;
}

TEST(ZvhostProfile, ATemplateMissingOrMalformed) {
  // One warning 605; no table and no placement process, what was drawn before stays.
  namespace fs = std::filesystem;
  const fs::path library = ZV_DEFAULT_LIBRARY;
  for (const char* contents : {"", "zvtable 1\ncell 0 0 \"no size\"\n"}) {
    SCOPED_TRACE(contents);
    char dir[] = "/tmp/zvhost-profile-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    const fs::path copy = fs::path(dir) / library.filename();
    fs::copy_file(library, copy);
    fs::copy_file(library.parent_path() / "zellib.txt", fs::path(dir) / "zellib.txt");
    if (*contents) std::ofstream(fs::path(dir) / "Zellib.tbl") << contents;
    const ZvhostResult r = RunZvhost(
        "drawing\nadd rectangle -30 -20 60 40\narea 0 0\nqueue button 1\nrun 25\ndump\n"
        "journal message table-template process-run\n",
        "--library " + copy.string());
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string all = Joined(r.lines);
    EXPECT_TRUE(OfType(r, "table").empty()) << all;
    EXPECT_EQ(OfType(r, "dimension").size(), 2u) << all;
    EXPECT_TRUE(Has(
        all,
        R"("text":"The table cannot be created: the table template file is missing or damaged.")"))
        << all;
    EXPECT_TRUE(Has(all, R"({"kind":"table-template","path":")")) << all;
    // Only the panel's process ran.
    size_t runs = 0;
    for (const std::string& l : r.lines) runs += Has(l, R"("kind":"process-run")");
    EXPECT_EQ(runs, 1u) << all;
  }
}

TEST(ZvhostProfile, AFragmentIsNotConverted) {
  // In a fragment the figures and the graphics are those of its own coordinates.
  const ZvhostResult r = RunZvhost(
      "fragment\nadd rectangle 0 0 20 10\narea 5 5\nqueue button 1\nqueue click 0 0\nrun 25\n"
      "dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(Dimension(r, "Xmax = "),
                  R"("x1":10,"y1":5,"x2":0,"y2":0,"texts":{"41":"Xmax = "},)"
                  R"("string":"","x3":5,"y3":30,)"))
      << Joined(r.lines);
  EXPECT_EQ(OfType(r, "table").size(), 1u);
}

}  // namespace
