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
  double v[4];
  double xc = 0, yc = 0, r = 5;
};
Shape Seg(double x1, double y1, double x2, double y2) { return {false, {x1, y1, x2, y2}}; }
Shape Arc(double a1, double a2, double xc = 0, double yc = 0, double r = 5) {
  return {true, {a1, a2, 0, 0}, xc, yc, r};
}

double Field(const host::JsonObject& o, const std::string& key) {
  const host::JsonValue* v = o.Get(key);
  if (!v) return NAN;
  if (auto* raw = std::get_if<host::Raw>(v)) return std::stod(raw->json);
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* i = std::get_if<int64_t>(v)) return double(*i);
  return NAN;
}

class EvenTest : public HostTest {
 protected:
  int Add(const Shape& s) {
    return s.arc ? Drv().AddArc(s.xc, s.yc, s.r, s.v[0], s.v[1], false)
                 : Drv().AddSegment(s.v[0], s.v[1], s.v[2], s.v[3]);
  }
  // What the dump shows of an object: a segment's ends, an arc's two angles.
  std::vector<double> Shown(int id) {
    for (const host::JsonObject& o : Drv().Dump())
      if (Field(o, "id") == id) {
        if (o.Get("x1")) return {Field(o, "x1"), Field(o, "y1"), Field(o, "x2"), Field(o, "y2")};
        return {Field(o, "angle1"), Field(o, "angle2")};
      }
    return {};
  }
  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
  }
  bool Highlighted(int id) {
    for (int h : Drv().HighlightedIds())
      if (h == id) return true;
    return false;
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

TEST_F(EvenTest, PairsAreTriedUnderTheCursorAndEvenedOnTheClick) {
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
  for (const Row& row : rows) {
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
}

TEST_F(EvenTest, TheArcPickedFirstGivesTheSameResult) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int seg = Drv().AddSegment(-10, 3, 10, 3);
  const int arc = Drv().AddArc(0, 0, 5, 0, 180, false);
  Drv().RunCommand(37);
  Drv().Click(0, 5);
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
  Drv().TakeJournal();
  Drv().Click(5, 3);
  std::vector<std::string> kinds;
  for (const auto& e : Drv().TakeJournal())
    if (e.Kind() == "parametrize" || e.Kind() == "update" || e.Kind() == "change")
      kinds.push_back(e.Kind() == "parametrize" ? e.ToJson() : e.Kind());
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds[0], "change");
  EXPECT_EQ(kinds[1], R"({"kind":"parametrize","doc":1,"objects":[)" + std::to_string(s1) + "," +
                          std::to_string(s2) +
                          R"(],"settings":[false,false,false,false,0.1,true]})");
  EXPECT_EQ(kinds.back(), "change");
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
    Drv().FailNext(call);
    Drv().RunCommand(37);
    EXPECT_EQ(Drv().Process(), nullptr);
    EXPECT_EQ(Drv().State(37).checked, 0);
  }
}

}  // namespace
