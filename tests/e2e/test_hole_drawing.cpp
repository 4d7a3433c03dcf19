// The outlines of the hole kinds as the phantom of a running hole process shows them: a stored
// hole is edited, and the objects of the phantom's macro object are compared, in the hole's own
// frame, with values worked out by hand. Also the phantom's life: one macro object per rebuild,
// no redraw without a change, nothing left once the process ends.
#include <cmath>
#include <sstream>

#include "drawing_fixture.h"
#include "hole_record.h"
#include "host/documents.h"
#include "zellib_res.h"

namespace {

// One object of an outline: its kind, its numbers and its style.
struct Prim {
  std::string kind;
  std::vector<double> v;
  int style = 1;
};

std::string Show(const std::vector<Prim>& prims) {
  std::ostringstream out;
  out.precision(9);
  for (const Prim& p : prims) {
    out << p.kind << "(";
    for (size_t i = 0; i < p.v.size(); ++i) out << (i ? "," : "") << p.v[i];
    out << ") s" << p.style << "\n";
  }
  return out.str();
}

bool Same(const std::vector<Prim>& a, const std::vector<Prim>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].style != b[i].style || a[i].v.size() != b[i].v.size())
      return false;
    for (size_t k = 0; k < a[i].v.size(); ++k)
      if (!(std::abs(a[i].v[k] - b[i].v[k]) <= 1e-6)) return false;
  }
  return true;
}

Prim Seg(double x1, double y1, double x2, double y2, int style = 1) {
  return {"seg", {x1, y1, x2, y2}, style};
}
Prim Axis(double x2) { return {"axis", {0, 0, x2, 0}, 0}; }
Prim Circ(double r, int style = 1) { return {"circle", {0, 0, r}, style}; }
Prim Arc(double xc, double yc, double r, double a1, double a2, bool cw, int style = 1) {
  return {"arc", {xc, yc, r, a1, a2, cw ? 1.0 : 0.0}, style};
}
Prim Marker(double semi) { return {"marker", {0, 0, semi}, 0}; }

// The conical drill end of a hole radius: its base, the tip lines and the axis.
std::vector<Prim> ConicEnd(double x2, double rad, bool base = true) {
  const double tip = x2 + rad * std::tan(M_PI / 6);
  std::vector<Prim> out;
  if (base) out.push_back(Seg(x2, rad, x2, -rad));
  out.push_back(Seg(x2, rad, tip, 0));
  out.push_back(Seg(tip, 0, x2, -rad));
  out.push_back(Axis(tip));
  return out;
}

std::vector<Prim> Join(std::vector<Prim> a, const std::vector<Prim>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr double kRins = 5 - 0.541265877 * 1.5;  // 4.1881012: diameter 10, pitch 1.5

class HoleDrawingTest : public DrawingSessionTest {
 protected:
  // Edits a stored hole: its process draws the phantom at once.
  void Edit(const HoleRecord& r, double x = 0, double y = 0, double angle = 0) {
    const int id =
        Drv().AddMacro(49 + r.holeType, Drv().Options().identity, r.Bytes(), x, y, angle);
    ASSERT_TRUE(Drv().EditObject(id));
    Drv().RunCommand(49 + r.holeType);
    ASSERT_NE(Drv().Process(), nullptr);
  }
  // The macro objects of temporary groups.
  std::vector<host::DrawingItem*> PhantomMacros() {
    std::vector<host::DrawingItem*> out;
    for (host::DrawingItem* item : Model().Items())
      if (item->Kind() == zvapi::zvDrMacro && Model().IsTemporary(*item)) out.push_back(item);
    return out;
  }
  std::vector<Prim> Outline() {
    const auto macros = PhantomMacros();
    if (macros.size() != 1) return {{"phantom macros", {double(macros.size())}, 0}};
    std::vector<Prim> out;
    for (host::DrawingItem* item : Model().Items()) {
      if (item->place.macro != macros[0]->id) continue;
      if (auto* s = dynamic_cast<host::SegmentObject*>(item))
        out.push_back(Seg(s->shown.x1, s->shown.y1, s->shown.x2, s->shown.y2, s->shownStyle));
      else if (auto* a = dynamic_cast<host::AxisLineObject*>(item))
        out.push_back({"axis", {a->shown.x1, a->shown.y1, a->shown.x2, a->shown.y2}, 0});
      else if (auto* c = dynamic_cast<host::CircleObject*>(item))
        out.push_back({"circle", {c->shown.xc, c->shown.yc, c->shown.radius}, c->shownStyle});
      else if (auto* arc = dynamic_cast<host::ArcObject*>(item))
        out.push_back(Arc(arc->shown.xc, arc->shown.yc, arc->shown.radius, arc->shown.angle1,
                          arc->shown.angle2, arc->shown.clockwise, arc->shownStyle));
      else if (auto* m = dynamic_cast<host::CentreMarkerObject*>(item))
        out.push_back({"marker", {m->shown.xc, m->shown.yc, m->shown.semiAxes[0]}, 0});
      else
        out.push_back({item->KindName(), {}, 0});
    }
    return out;
  }
  double ControlValue(int id) {
    host::ProcessParam* panel = Drv().Process() ? Drv().Process()->Panel() : nullptr;
    host::Control* c = panel ? panel->FindControl(id) : nullptr;
    zvapi::IPropertyControlPtr control = c ? zvapi::IPropertyControlPtr(c->AsControl()) : nullptr;
    if (auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) return edit->GetValue();
    if (auto list = zvapi::QueryPtr<zvapi::IPropertyList>(control)) return list->GetValue();
    return NAN;
  }
  void Expect(const HoleRecord& r, const std::vector<Prim>& want) {
    Edit(r);
    const std::vector<Prim> got = Outline();
    EXPECT_TRUE(Same(got, want)) << "got:\n" << Show(got) << "want:\n" << Show(want);
    Drv().Stop();
  }
};

HoleRecord Simple(int drill, int lineStyle = 1) {
  HoleRecord r;
  r.drill = drill;
  r.lineStyle = lineStyle;
  return r;
}

HoleRecord Threaded(HoleRecord r) {
  r.pattern = L"Non-standard thread";
  r.p = 1.5;
  r.full = false;
  return r;
}

TEST_F(HoleDrawingTest, SimpleHoleWithEachDrillEnd) {
  const std::vector<Prim> walls{Seg(0, 5, 30, 5), Seg(0, -5, 30, -5)};
  Expect(Simple(0), Join(walls, ConicEnd(30, 5)));
  Expect(Simple(1), Join(walls, {Seg(30, 5, 30, -5), Axis(30)}));
  Expect(Simple(2), Join(walls, {Arc(30, 0, 5, 270, 90, false), Axis(35)}));
  Expect(Simple(3), Join(walls, {Axis(30)}));
  // A dashed outline splits a flat or spherical end on the axis.
  Expect(Simple(1, 4), {Seg(0, 5, 30, 5, 4), Seg(0, -5, 30, -5, 4), Seg(30, 5, 30, 0, 4),
                        Seg(30, -5, 30, 0, 4), Axis(30)});
  Expect(Simple(2, 4), {Seg(0, 5, 30, 5, 4), Seg(0, -5, 30, -5, 4), Arc(30, 0, 5, 90, 0, true, 4),
                        Arc(30, 0, 5, 270, 0, false, 4), Axis(35)});
  // A drill point of 180 degrees puts the tip on the end.
  HoleRecord flatTip = Simple(0);
  flatTip.a = 180;
  Expect(flatTip,
         Join(walls, {Seg(30, 5, 30, -5), Seg(30, 5, 30, 0), Seg(30, 0, 30, -5), Axis(30)}));
  // Without the axis flag no axis line is drawn.
  HoleRecord noAxis = Simple(3);
  noAxis.axis = false;
  Expect(noAxis, walls);
}

TEST_F(HoleDrawingTest, SimpleHoleWithANonStandardThread) {
  const std::vector<Prim> threaded{Seg(0, kRins, 30, kRins), Seg(0, -kRins, 30, -kRins),
                                   Seg(0, 5, 20, 5, 2), Seg(0, -5, 20, -5, 2), Seg(20, 5, 20, -5)};
  Expect(Threaded(Simple(0)), Join(threaded, ConicEnd(30, kRins)));
  // A thread to the end of the hole leaves out the base of the drill point; a dashed outline
  // dashes the thread lines too.
  HoleRecord full = Threaded(Simple(0, 4));
  full.full = true;
  Expect(full, {Seg(0, kRins, 30, kRins, 4), Seg(0, -kRins, 30, -kRins, 4), Seg(0, 5, 30, 5, 4),
                Seg(0, -5, 30, -5, 4), Seg(30, 5, 30, -5, 4), Seg(30, kRins, 32.418001, 0, 4),
                Seg(32.418001, 0, 30, -kRins, 4), Axis(32.418001)});
  // A full thread of a through hole has no end line.
  HoleRecord through = full;
  through.drill = 3;
  through.lineStyle = 1;
  Expect(through, {Seg(0, kRins, 30, kRins), Seg(0, -kRins, 30, -kRins), Seg(0, 5, 30, 5, 2),
                   Seg(0, -5, 30, -5, 2), Axis(30)});
}

TEST_F(HoleDrawingTest, CountersinkByEachBuildType) {
  HoleRecord r;
  r.holeType = 1;
  r.drill = 1;
  const std::vector<Prim> flatEnd{Seg(30, 5, 30, -5), Axis(30)};
  // By diameter and angle: the depth follows.
  r.zenk = 0, r.d2 = 20, r.s = 90, r.l2 = 1;
  Edit(r);
  EXPECT_TRUE(Same(Outline(), Join({Seg(0, 10, 5, 5), Seg(0, -10, 5, -5), Seg(5, 5, 5, -5),
                                    Seg(5, 5, 30, 5), Seg(5, -5, 30, -5)},
                                   flatEnd)))
      << Show(Outline());
  EXPECT_NEAR(ControlValue(IDS_L2), 5, 1e-9);
  Drv().Stop();
  // By depth and angle: the diameter follows.
  r.zenk = 2, r.l2 = 5, r.s = 120;
  Edit(r);
  EXPECT_NEAR(ControlValue(IDS_ZENK_DIAM), 27.320508, 1e-6);
  Drv().Stop();
  // By diameter and depth: the angle follows.
  r.zenk = 1, r.d2 = 20, r.l2 = 4;
  Edit(r);
  EXPECT_NEAR(ControlValue(IDS_S_ANG), 102.680383, 1e-6);
  EXPECT_TRUE(Same(Outline(), Join({Seg(0, 10, 4, 5), Seg(0, -10, 4, -5), Seg(4, 5, 4, -5),
                                    Seg(4, 5, 30, 5), Seg(4, -5, 30, -5)},
                                   flatEnd)))
      << Show(Outline());
  Drv().Stop();
}

TEST_F(HoleDrawingTest, CounterboredCombinedAndConicalHoles) {
  HoleRecord cek;
  cek.holeType = 2;
  cek.drill = 3;
  Expect(cek, {Seg(0, 10, 5, 10), Seg(0, -10, 5, -10), Seg(5, 10, 5, -10), Seg(5, 5, 30, 5),
               Seg(5, -5, 30, -5), Axis(30)});
  HoleRecord both = cek;
  both.holeType = 3;
  both.l2 = 1;
  Expect(both, {Seg(0, 10, 5, 10), Seg(0, -10, 5, -10), Seg(5, 10, 5, -10), Seg(5, 10, 10, 5),
                Seg(10, 5, 10, -5), Seg(10, -5, 5, -10), Seg(10, 5, 30, 5), Seg(10, -5, 30, -5),
                Axis(30)});
  HoleRecord conic;
  conic.holeType = 4;
  conic.drill = 3;
  conic.d3 = 16;
  Edit(conic);
  EXPECT_TRUE(Same(Outline(), {Seg(0, 8, 30, 5), Seg(0, -8, 30, -5), Axis(30)})) << Show(Outline());
  EXPECT_NEAR(ControlValue(IDS_B_ANG), 11.421186, 1e-6);
  Drv().Stop();
  conic.conic = 1;
  conic.b = 15;
  Edit(conic);
  EXPECT_NEAR(ControlValue(IDS_CONIC_DIAM), 17.899150, 1e-6);
  Drv().Stop();
  // The spherical end of a conical hole touches its walls.
  conic.conic = 0;
  conic.drill = 2;
  const double bottom = std::atan2(5, 0.5) * 180 / M_PI;
  Expect(conic, {Seg(0, 8, 30, 5), Seg(0, -8, 30, -5),
                 Arc(29.5, 0, 5.024938, 360 - bottom, bottom, false), Axis(35)});
}

TEST_F(HoleDrawingTest, TopViewsWithMarkersAndTheThreadArc) {
  HoleRecord simple;
  simple.view = 1;
  Expect(simple, {Circ(5), Marker(5)});
  Expect(Threaded(simple), {Circ(kRins), Arc(0, 0, 5, 80, 350, false, 2), Marker(5)});
  HoleRecord zenk = simple;
  zenk.holeType = 1;
  Expect(zenk, {Circ(5), Circ(10), Marker(10)});
  HoleRecord conic = simple;
  conic.holeType = 4;
  Expect(conic, {Circ(5), Circ(8), Marker(8)});
  // The marker's semi-axes take the scale of the active view.
  Drv().AddView(0, 0, 2);
  Expect(simple, {Circ(5), Marker(10)});
}

TEST_F(HoleDrawingTest, DegenerateGeometryIsNotHandedToTheHost) {
  // A through hole of length 1e-10 has walls and an axis of no length.
  HoleRecord r = Simple(3);
  r.l1 = 1e-10;
  Expect(r, {});
  r.l1 = 2e-10;
  Expect(r, {Seg(0, 5, 2e-10, 5), Seg(0, -5, 2e-10, -5), Axis(2e-10)});
  // A simple hole of radius 5e-5 in top view draws nothing; a little more draws it.
  HoleRecord top;
  top.view = 1;
  top.dr = 1e-4;
  Expect(top, {});
  top.dr = 1.2e-4;
  Expect(top, {Circ(6e-5), Marker(6e-5)});
  // A countersink circle of radius 5e-6 is not made, nor its marker (5e-5 at most).
  HoleRecord zenk = top;
  zenk.holeType = 1;
  zenk.dr = 10;
  zenk.d2 = 1e-5;
  Expect(zenk, {Circ(5)});
  zenk.d2 = 1e-4;
  Expect(zenk, {Circ(5), Circ(5e-5)});
}

TEST_F(HoleDrawingTest, RadiiThatAreNotPositiveDrawNothing) {
  // A pitch so large that nothing is left under the thread.
  HoleRecord r = Threaded(Simple(0));
  r.diam = 2;
  r.p = 4;
  Expect(r, {});
  r.view = 1;
  Expect(r, {});
  for (host::DrawingItem* item : Model().Items()) {
    if (auto* c = dynamic_cast<host::CircleObject*>(item)) {
      EXPECT_GT(c->shown.radius, 0);
    }
  }
}

TEST_F(HoleDrawingTest, ASphereEndOfParallelWallsIsAHalfSphere) {
  HoleRecord r;
  r.holeType = 4;
  r.drill = 2;
  r.d3 = 10;  // the walls are parallel: no cone angle
  Expect(r, {Seg(0, 5, 30, 5), Seg(0, -5, 30, -5), Arc(30, 0, 5, 270, 90, false), Axis(35)});
}

TEST_F(HoleDrawingTest, ACombinedCountersinkWithAThreadKeepsItsAngle) {
  HoleRecord r = Threaded(Simple(3));
  r.holeType = 3;
  r.d2 = 20, r.l3 = 5, r.s = 90;
  r.h = 40;  // past the end: no thread end line inside the hole
  Edit(r);
  const std::vector<Prim> got = Outline();
  ASSERT_GE(got.size(), 4u);
  // The cone from the counterbore's bottom to the drilled radius runs at half of s.
  const Prim& cone = got[3];
  EXPECT_NEAR(std::atan2(cone.v[1] - cone.v[3], cone.v[2] - cone.v[0]) * 180 / M_PI, 45, 1e-9)
      << Show(got);
  EXPECT_NEAR(cone.v[3], kRins, 1e-9);
  EXPECT_NEAR(cone.v[2], 5 + (10 - kRins), 1e-9);
}

TEST_F(HoleDrawingTest, ThePhantomIsRebuiltOnceAChangeAndLeavesWithTheProcess) {
  HoleRecord r;
  Edit(r, 100, 50, 30);
  auto phantom = [&]() -> host::Phantom2D& {
    return dynamic_cast<host::Process2D*>(Drv().Process())->Phantom();
  };
  EXPECT_EQ(phantom().type, zvapi::zvUserPhantom);
  ASSERT_EQ(PhantomMacros().size(), 1u);
  const int first = PhantomMacros()[0]->id;
  auto* macro = dynamic_cast<host::MacroObject*>(PhantomMacros()[0]);
  EXPECT_EQ(macro->shown.x, 100);
  EXPECT_EQ(macro->shown.y, 50);
  EXPECT_EQ(macro->shown.angle, 30);
  EXPECT_FALSE(macro->shown.mirror);
  // A new phantom group is shown without the closing refreshes.
  EXPECT_EQ(std::vector<int>(phantom().refreshes, phantom().refreshes + 3),
            (std::vector<int>{0, 0, 0}));
  // A change of the length rebuilds it once: the sink's redraw after it finds nothing changed.
  Drv().SetValue(IDS_L1, L"40");
  EXPECT_EQ(std::vector<int>(phantom().refreshes, phantom().refreshes + 3),
            (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(PhantomMacros().size(), 1u);
  EXPECT_NE(PhantomMacros()[0]->id, first);
  EXPECT_EQ(Outline()[0].v[2], 40);
  EXPECT_EQ(Model().Find(first), nullptr);
  // Nothing of the phantom is left once the process ends.
  Drv().PressButton(zvapi::pbEsc);
  EXPECT_EQ(Drv().Process(), nullptr);
  for (host::DrawingItem* item : Model().Items()) EXPECT_FALSE(Model().IsTemporary(*item));
  int macros = 0;
  for (host::DrawingItem* item : Model().Items()) macros += item->Kind() == zvapi::zvDrMacro;
  EXPECT_EQ(macros, 1);
  EXPECT_EQ(Drv().Doc2D()->OpenLocalSystems(), 0);
}

}  // namespace

namespace {

// What the hole drawing needs of the host, without the library.
TEST(HostForHoles, LocalSystemsAndMacroContents) {
  host::Driver driver;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  host::Document2D* doc = driver.Doc2D();
  auto doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  // A frame at (100, 50) turned by 90 degrees: local (10, 0) lies at (100, 60).
  zvapi::ILocalCoordinateSystem2DPtr local = doc2D->AddLocalCoordinateSystem(100, 50, 90, 1, 1);
  ASSERT_TRUE(local);
  EXPECT_EQ(doc->OpenLocalSystems(), 1);
  double x = 10, y = 0;
  local->LocalToView(x, y);
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, 60, 1e-12);
  local->ViewToLocal(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_TRUE(local->Remove());
  EXPECT_FALSE(local->Remove());
  EXPECT_EQ(doc->OpenLocalSystems(), 0);
  EXPECT_FALSE(doc2D->AddLocalCoordinateSystem(0, 0, 0, 0, 1));

  // A macro object's contents replaced by the objects of a group, which leave the group.
  host::Drawing& model = doc->DrawingModel();
  const int macroId = driver.AddMacro(49, L"id", {}, 100, 50, 0);
  auto macro = zvapi::QueryPtr<zvapi::IMacroObject>(driver.Object(macroId));
  auto inside = zvapi::QueryPtr<zvapi::IDrawingContainer>(macro);
  zvapi::ILineSegmentPtr old = inside->GetLineSegments()->Add();
  zvapi::QueryPtr<zvapi::IDrawingObject>(old)->Update();
  const int oldId = model.IdOf(old.get());
  zvapi::IDrawingGroupPtr group = doc2D->GetDrawingGroups()->NewGroup(true, L"");
  group->OpenForDrawing();
  const int segment = driver.AddSegment(0, 5, 30, 5);
  group->CloseForDrawing();
  EXPECT_TRUE(macro->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)}));
  EXPECT_EQ(model.Find(oldId), nullptr);
  host::DrawingItem* moved = model.Find(segment);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->place.macro, macroId);
  EXPECT_EQ(moved->group, 0);
  EXPECT_TRUE(group->GetObjects({zvapi::zvAllObj}).empty());
  // Its sheet box is now the segment placed by the macro object.
  const host::geo::Box box = model.SheetBox(*moved);
  EXPECT_NEAR(box.left, 100, 1e-12);
  EXPECT_NEAR(box.top, 55, 1e-12);
  // A macro object does not take itself in.
  EXPECT_TRUE(macro->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro)}));
  EXPECT_NE(model.Find(macroId), nullptr);
  // What is made inside a macro object while a group is open stays out of the group.
  group->OpenForDrawing();
  zvapi::ICirclePtr circle = inside->GetCircles()->Add();
  group->CloseForDrawing();
  EXPECT_EQ(model.FindByIdentity(circle.get())->group, 0);
}

}  // namespace
