// The evening command (37) as the user runs it: a first object picked, a second one offered under
// the cursor only when the pair can be evened, and the pair trimmed or extended to its crossing.
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "zellib_res.h"

namespace {

// A segment (x1, y1, x2, y2), or an arc of the circle about (xc, yc) of radius r from a1 to a2,
// counter-clockwise.
struct Shape {
  bool arc;
  // An arc uses the first two places for its angles in degrees and leaves the other two 0.
  double v[4];
  double xc = 0, yc = 0, r = 5;
};
Shape Seg(double x1, double y1, double x2, double y2) { return {false, {x1, y1, x2, y2}}; }
Shape Arc(double a1, double a2, double xc = 0, double yc = 0, double r = 5) {
  return {true, {a1, a2, 0, 0}, xc, yc, r};
}

// A dumped number may be raw JSON text, a double or an integer, and each becomes a double here. A
// missing field or one of another type gives NaN, which equals no id and is near no expected
// value, so a lookup passes over it and a comparison fails.
double Field(const host::JsonObject& o, const std::string& key) {
  const host::JsonValue* v = o.Get(key);
  if (!v) return NAN;
  if (auto* raw = std::get_if<host::Raw>(v)) return std::stod(raw->json);
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* i = std::get_if<int64_t>(v)) return double(*i);
  return NAN;
}

// A segment or an arc evened against a closed object, which never changes: the closed object
// picked at (cx, cy), the open one at (ox, oy).
struct ClosedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the tables must capture nothing. It answers the
  // new object's id.
  int (*add)(host::Driver&);
  double cx, cy;
  Shape open;
  double ox, oy;
  bool evens;
  // The open object's ends or angles after both clicks. A refused pair needs its starting values
  // here, because CheckClosed compares them in either case.
  std::vector<double> after;
};

class EvenTest : public HostTest {
 protected:
  int Add(const Shape& s) {
    return s.arc ? Drv().AddArc(s.xc, s.yc, s.r, s.v[0], s.v[1], false)
                 : Drv().AddSegment(s.v[0], s.v[1], s.v[2], s.v[3]);
  }
  // What the dump shows of an object: a segment's ends, an arc's two angles.
  std::vector<double> Shown(int id) {
    // The field x1 tells a segment from an arc. An id missing from the dump gives an empty list,
    // which ExpectNear reports as a difference in size.
    for (const host::JsonObject& o : Drv().Dump())
      if (Field(o, "id") == id) {
        if (o.Get("x1")) return {Field(o, "x1"), Field(o, "y1"), Field(o, "x2"), Field(o, "y2")};
        return {Field(o, "angle1"), Field(o, "angle2")};
      }
    return {};
  }
  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    // A failed assertion leaves this helper but not the calling test. The tolerance below fits
    // expected angles written to six decimals; they are compared as plain numbers, so 0 and 360
    // count as different.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
  }
  bool Highlighted(int id) {
    for (int h : Drv().HighlightedIds())
      if (h == id) return true;
    return false;
  }
  // The open object picked first or second; it is made last, so that it is the object found
  // where it is picked.
  void CheckClosed(const ClosedCase& c, bool openFirst) {
    SCOPED_TRACE(c.name);
    // Each case replaces the driver made by SetUp, so objects of an earlier case cannot lie under
    // the cursor. The new one needs its own Load and document.
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    const int closed = c.add(Drv());
    const int open = Add(c.open);
    // The closed object was added first, so it is the first line of the dump. Its whole line is
    // compared at the end, which also catches a change written to it but still pending.
    const std::string before = Drv().Dump()[0].ToJson();
    Drv().RunCommand(37);
    Drv().Click(openFirst ? c.ox : c.cx, openFirst ? c.oy : c.cy);
    ASSERT_TRUE(Highlighted(openFirst ? open : closed));
    Drv().Move(openFirst ? c.cx : c.ox, openFirst ? c.cy : c.oy);
    // Hovering already decides the outcome: the second object lights up just when the pair can be
    // evened. The click that follows is made for refused pairs too, to show that it changes
    // nothing.
    EXPECT_EQ(Highlighted(openFirst ? closed : open), c.evens);
    Drv().Click(openFirst ? c.cx : c.ox, openFirst ? c.cy : c.oy);
    ExpectNear(Shown(open), c.after);
    EXPECT_EQ(Drv().Dump()[0].ToJson(), before);
    Drv().Stop();
  }
};


struct Row {
  const char* name;
  Shape a;
  double ax, ay;
  Shape b;
  double bx, by;
  bool evens;
  std::vector<double> a2, b2;  // the ends after a real run (when it evens)
};

class EvenRows : public EvenTest {
 protected:
  void Check(const Row& row) {
    SCOPED_TRACE(row.name);
    driver = std::make_unique<host::Driver>();
    ASSERT_TRUE(Drv().Load());
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    const int a = Add(row.a), b = Add(row.b);
    const std::vector<double> a0 = Shown(a), b0 = Shown(b);
    Drv().RunCommand(37);
    Drv().Click(row.ax, row.ay);
    ASSERT_TRUE(Highlighted(a));
    // The trial: the candidate is offered exactly when the pair can be evened, and nothing moves.
    Drv().Move(row.bx, row.by);
    EXPECT_EQ(Highlighted(b), row.evens);
    ExpectNear(Shown(a), a0);
    ExpectNear(Shown(b), b0);
    Drv().Click(row.bx, row.by);
    // After a success the command starts over with nothing highlighted and asks for a first
    // object. After a refusal it keeps the first pick and goes on waiting for a second, and both
    // objects must still have their starting values.
    if (row.evens) {
      ExpectNear(Shown(a), row.a2);
      ExpectNear(Shown(b), row.b2);
      EXPECT_TRUE(Drv().HighlightedIds().empty());
      EXPECT_EQ(Drv().Process()->Prompt(), L"Select the first object");
    } else {
      ExpectNear(Shown(a), a0);
      ExpectNear(Shown(b), b0);
      EXPECT_EQ(Drv().Process()->Prompt(), L"Select the second object");
    }
    Drv().Stop();
  }
};

// Apart from the concentric pair, the circles have radius 5 and centres 6 apart, so they cross at
// (3, 4) and (3, -4). The upper crossing is at 53.130102 degrees on the first circle and
// 126.869898 on the second. The lens already ends at both crossings, so it counts as evened
// although no angle changes. In the row about a shared coordinate, the second arc ends at (3, -4),
// with the same x as the crossing (3, 4): both coordinates must be compared to tell an end from a
// crossing.
TEST_F(EvenRows, TwoArcs) {
  const Row rows[] = {
      {"crossing twice", Arc(270, 90), 4, 3, Arc(90, 270, 6, 0), 1, 0, true, {270, 53.130102},
       {126.869898, 270}},
      {"crossing once", Arc(0, 180), 4, 3, Arc(90, 270, 6, 0), 1, 0, true, {0, 53.130102},
       {126.869898, 270}},
      {"a lens stays", Arc(306.869898, 53.130102), 4.8, 1.4, Arc(126.869898, 233.130102, 6, 0), 1,
       0, true, {306.869898, 53.130102}, {126.869898, 233.130102}},
      {"apart, their circles crossing", Arc(90, 180), -3, 4, Arc(270, 0, 6, 0), 10, -3, true,
       {53.130102, 180}, {270, 126.869898}},
      {"a crossing sharing one coordinate with an end is inside", Arc(320, 90), 4.330127, -2.5,
       Arc(90, 233.130102, 6, 0), 1, 0, true, {320, 53.130102}, {126.869898, 233.130102}},
      {"concentric", Arc(0, 90), 3, 4, Arc(0, 90, 0, 0, 8), 0, 8, false, {}, {}},
  };
  for (const Row& row : rows) Check(row);
}

// The circles only touch, at (5, 0), which is angle 0 and so the start of the first arc. That arc
// is picked at 250 degrees, near its end at 270; moving this end to the touching point would make
// both angles equal. The hover still offers the pair, and it is the click that refuses it with a
// warning.
TEST_F(EvenTest, ARealRunThatLeavesNoArcAppliesNothing) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int a = Drv().AddArc(0, 0, 5, 0, 270, false);
  const int b = Drv().AddArc(10, 0, 5, 270, 90, false);
  Drv().RunCommand(37);
  Drv().Click(-1.710101, -4.698463);
  Drv().Move(15, 0);
  EXPECT_TRUE(Highlighted(b));
  Drv().TakeJournal();
  Drv().Click(15, 0);
  ExpectNear(Shown(a), {0, 270});
  ExpectNear(Shown(b), {270, 90});
  bool warned = false;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "message" && e.Int("type") == 48) warned = true;
  EXPECT_TRUE(warned);
  // Values written but not applied leave the dumped angles as they were and show as a pending
  // mark, so the comparisons above would miss them.
  for (const host::JsonObject& o : Drv().Dump()) EXPECT_FALSE(o.Get("pending")) << o.ToJson();
}

// The pick chooses both the crossing and the part that stays. The line y = 3 meets the circle of
// radius 5 at (-4, 3) and (4, 3), at 143.130102 and 36.869898 degrees: a segment picked at x = -6
// is cut at -4, and one picked at x = 0 in the tie row runs on to 4. When an arc has to grow, the
// end nearer the pick moves: from 0 to 90 degrees, a pick at (3, 4) moves the end, and a pick at
// (4.8, 1.4) moves the start, giving 143.130102 to 90 through 0.
TEST_F(EvenRows, PairsAreTriedUnderTheCursorAndEvenedOnTheClick) {
  const Row rows[] = {
      {"crossing segments", Seg(0, 0, 10, 0), 2, 0, Seg(5, -5, 5, 5), 5, 3, true,
       {0, 0, 5, 0}, {5, 0, 5, 5}},
      {"one stops short", Seg(0, 0, 10, 0), 8, 0, Seg(5, 2, 5, 6), 5, 4, true,
       {5, 0, 10, 0}, {5, 0, 5, 6}},
      {"an open corner", Seg(0, 0, 4, 0), 2, 0, Seg(6, 1, 6, 5), 6, 3, true,
       {0, 0, 6, 0}, {6, 0, 6, 5}},
      {"far apart, lines crossing", Seg(0, 0, 1, 0), 0.5, 0, Seg(50, 10, 50, 20), 50, 15, true,
       {0, 0, 50, 0}, {50, 0, 50, 20}},
      {"parallel", Seg(0, 0, 10, 0), 2, 0, Seg(0, 2, 10, 2), 5, 2, false, {}, {}},
      {"segment across the arc", Seg(-10, 3, 10, 3), -6, 3, Arc(0, 180), 0, 5, true,
       {-10, 3, -4, 3}, {0, 143.130102}},
      {"segment short of the arc", Seg(-10, 3, -8, 3), -9, 3, Arc(0, 180), 0, 5, true,
       {-10, 3, -4, 3}, {0, 143.130102}},
      {"the arc grows at its end", Seg(-10, 3, -6, 3), -7, 3, Arc(0, 90), 3, 4, true,
       {-10, 3, -4, 3}, {0, 143.130102}},
      {"the arc grows at its start", Seg(-10, 3, -6, 3), -7, 3, Arc(0, 90), 4.8, 1.4, true,
       {-10, 3, -4, 3}, {143.130102, 90}},
      {"picked between the crossings", Seg(-10, 3, 10, 3), 0, 3, Arc(0, 180), 0, 5, true,
       {-10, 3, 4, 3}, {36.869898, 180}},
      {"the segment already ends at the arc", Seg(-4, 3, 4, 3), 0, 3, Arc(0, 180), 0, 5, false,
       {}, {}},
      {"a line missing the circle", Seg(-10, 8, 10, 8), 0, 8, Arc(0, 180), 0, 5, false, {}, {}},
      {"a vertical segment crossing twice", Seg(3, -10, 3, 10), 3, 8, Arc(270, 90), 5, 0, true,
       {3, 4, 3, 10}, {270, 53.130102}},
      {"a tangent line moves nothing", Seg(-10, 5, -6, 5), -8, 5, Arc(0, 45), 4.330127, 2.5,
       false, {}, {}},
  };
  for (const Row& row : rows) Check(row);
}

// A segment against a closed object: only the segment changes.
TEST_F(EvenTest, ASegmentMeetsAClosedObject) {
  // The circle meets the x axis at -5 and 5. A segment from -10 to 10 picked at 8 keeps 5 to 10,
  // while a pick at 2 or exactly at 5 keeps -10 to 5. Crossings off the segment do not count for a
  // cut: in the last row they are at -1 and 7, and the pick at 0.5 is nearer to -1, yet the cut is
  // at 7. Unlike an arc in the table above, a closed object does accept a tangent point.
  auto circle = [](host::Driver& d) { return d.AddCircle(0, 0, 5); };
  const ClosedCase cases[] = {
      {"cut, picked beyond the crossing", circle, 0, 5, Seg(-10, 0, 10, 0), 8, 0, true,
       {5, 0, 10, 0}},
      {"cut, picked inside", circle, 0, 5, Seg(-10, 0, 10, 0), 2, 0, true, {-10, 0, 5, 0}},
      {"cut, picked at the crossing", circle, 0, 5, Seg(-10, 0, 10, 0), 5, 0, true,
       {-10, 0, 5, 0}},
      {"extended to a rectangle",
       [](host::Driver& d) { return d.AddRectangle(10, -5, 10, 10); }, 15, 5, Seg(0, 0, 5, 0), 2,
       0, true, {0, 0, 10, 0}},
      {"extended from inside a circle", circle, 0, 5, Seg(-1, 0, 1, 0), 0.5, 0, true,
       {-1, 0, 5, 0}},
      {"extended to a tangent point", circle, 5, 0, Seg(-10, 5, -6, 5), -8, 5, true,
       {-10, 5, 0, 5}},
      {"extended to a polygon's vertex",
       [](host::Driver& d) { return d.AddPolygon(20, 0, 5, 4); }, 22.5, 2.5, Seg(0, 0, 10, 0), 5,
       0, true, {0, 0, 15, 0}},
      {"a line missing an ellipse",
       [](host::Driver& d) { return d.AddEllipse(0, 0, 10, 5); }, 0, 5, Seg(-20, 8, -15, 8),
       -17, 8, false, {-20, 8, -15, 8}},
      {"cut at its own crossing, not off the segment",
       [](host::Driver& d) { return d.AddCircle(3, 0, 4); }, 3, 4, Seg(0, 0, 10, 0), 0.5, 0,
       true, {0, 0, 7, 0}},
  };
  for (const ClosedCase& c : cases) CheckClosed(c, false);
}

TEST_F(EvenTest, AnArcMeetsAClosedObject) {
  auto oneCrossing = [](host::Driver& d) { return d.AddRectangle(-10, -2, 13, 12); };
  auto twoCrossings = [](host::Driver& d) { return d.AddRectangle(-3, 0, 6, 10); };
  auto apart = [](host::Driver& d) { return d.AddCircle(8, 0, 5); };
  auto startOn = [](host::Driver& d) { return d.AddRectangle(3, 0, 7, 6); };
  const ClosedCase cases[] = {
      {"one crossing, picked before it", oneCrossing, -10, 5, Arc(0, 180), 4, 3, true,
       {0, 53.130102}},
      {"one crossing, picked after it", oneCrossing, -10, 5, Arc(0, 180), -3, 4, true,
       {53.130102, 180}},
      {"two crossings, picked before both", twoCrossings, 0, 10, Arc(0, 180), 4, 3, true,
       {0, 53.130102}},
      {"two crossings, picked after both", twoCrossings, 0, 10, Arc(0, 180), -4, 3, true,
       {126.869898, 180}},
      {"two crossings, picked nearer the first", twoCrossings, 0, 10, Arc(0, 180), 1.4, 4.8, true,
       {53.130102, 180}},
      {"two crossings, picked nearer the second", twoCrossings, 0, 10, Arc(0, 180), -1.4, 4.8,
       true, {0, 126.869898}},
      {"apart, picked near the start", apart, 13, 0, Arc(90, 180), -3, 4, true, {36.869898, 180}},
      {"apart, picked near the end", apart, 13, 0, Arc(90, 180), -4, 3, true, {90, 323.130102}},
      {"the start on the object, picked past the crossing", startOn, 10, 3, Arc(0, 180), 1.4, 4.8,
       true, {53.130102, 180}},
      {"the start on the object, picked before the crossing", startOn, 10, 3, Arc(0, 180), 4, 3,
       true, {0, 53.130102}},
      {"an end touching", [](host::Driver& d) { return d.AddCircle(5, -5, 5); }, 10, -5,
       Arc(0, 90), 3, 4, true, {0, 270}},
      {"a crossing sharing one coordinate with the start is inside",
       [](host::Driver& d) { return d.AddRectangle(-3, -10, 13, 20); }, 10, 0, Arc(53.130102, 180),
       0, 5, true, {53.130102, 126.869898}},
      {"more crossings than a rule covers",
       [](host::Driver& d) { return d.AddRectangle(-4, -4, 8, 8); }, 4, 0, Arc(0, 270), 0, -5,
       false, {0, 270}},
      {"a miss", [](host::Driver& d) { return d.AddCircle(20, 0, 2); }, 22, 0, Arc(0, 90), 3, 4,
       false, {0, 90}},
  };
  for (const ClosedCase& c : cases) CheckClosed(c, true);
}

TEST_F(EvenTest, TheArcPickedFirstGivesTheSameResult) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int seg = Drv().AddSegment(-10, 3, 10, 3);
  const int arc = Drv().AddArc(0, 0, 5, 0, 180, false);
  Drv().RunCommand(37);
  Drv().Click(0, 5);
  // No move comes before this click, so the command must find and even the pair without a hover.
  // The results equal those of the row where the segment across the arc is picked first.
  Drv().Click(-6, 3);
  ExpectNear(Shown(seg), {-10, 3, -4, 3});
  ExpectNear(Shown(arc), {0, 143.130102});
}

TEST_F(EvenTest, StartPanelHoverClicksHelpAndStop) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int s1 = Drv().AddSegment(0, 0, 10, 0);
  const int s2 = Drv().AddSegment(5, -5, 5, 5);
  const int circle = Drv().AddCircle(30, 0, 5);
  const int circle2 = Drv().AddCircle(50, 0, 5);
  Drv().RunCommand(37);
  host::ProcessCore* process = Drv().Process();
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->Cursor(), zvapi::zvCursorCatch);
  EXPECT_EQ(process->Prompt(), L"Select the first object");
  EXPECT_EQ(Drv().State(37).checked, 1);
  const std::string panel = Drv().PanelView().ToJson();
  EXPECT_NE(panel.find(R"("toolbar":2,)"), std::string::npos);
  EXPECT_NE(panel.find(R"({"caption":"Trim or Extend to Intersection","visible":true,"controls":[]})"),
            std::string::npos)
      << panel;
  // Before the first pick every accepted kind is offered.
  Drv().Move(30, 5);
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{circle});
  Drv().Click(30, 5);
  // Two contour kinds never make a pair; hovering over the first object offers nothing new.
  Drv().Move(50, 5);
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{circle});
  Drv().Move(30, 5);
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{circle});
  // A click on nothing clears every highlight; the first object stays picked.
  Drv().Click(100, 100);
  EXPECT_TRUE(Drv().HighlightedIds().empty());
  EXPECT_EQ(Drv().Process()->Prompt(), L"Select the second object");
  Drv().Stop();
  EXPECT_EQ(Drv().State(37).checked, 0);

  // Two segments with parametrization on: the constraint first, then both updates.
  Drv().SetFrameState(zvapi::zvCMParametryzeEnable, 1);
  Drv().RunCommand(37);
  Drv().Click(2, 0);
  // Emptied after the first pick, so the entries read below come from the second click alone.
  Drv().TakeJournal();
  Drv().Click(5, 3);
  std::vector<std::string> kinds;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "parametrize" || e.Kind() == "update" || e.Kind() == "change")
      kinds.push_back(e.Kind() == "parametrize" ? e.ToJson() : e.Kind());
  // Guards the indexing below. The change entries enclose the work, and the constraint names the
  // two segments in the order they were picked.
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds[0], "change");
  EXPECT_EQ(kinds[1], R"({"kind":"parametrize","doc":1,"objects":[)" + std::to_string(s1) + "," +
                          std::to_string(s2) +
                          R"(],"settings":[false,false,false,false,0.1,true]})");
  EXPECT_EQ(kinds.back(), "change");
  // Pressed while the command is still running after a finished pair; the help topic is the
  // command's own number.
  Drv().PressButton(zvapi::pbHelp);
  bool help = false;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "help" && e.Int("topic") == 37) help = true;
  EXPECT_TRUE(help);
  Drv().Stop();
  EXPECT_TRUE(Drv().HighlightedIds().empty());
  (void)circle2;
}

TEST_F(EvenTest, AFailedStartLeavesNothing) {
  for (const char* call : {"CreateProcess", "CreateProcessParam"}) {
    SCOPED_TRACE(call);
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    // Arms one failure of the named call. TearDown reports a fault that never fired, so the test
    // also fails if the command stops making one of these calls.
    Drv().FailNext(call);
    Drv().RunCommand(37);
    EXPECT_EQ(Drv().Process(), nullptr);
    EXPECT_EQ(Drv().State(37).checked, 0);
  }
}

}  // namespace
