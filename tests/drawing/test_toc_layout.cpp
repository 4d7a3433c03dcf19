// The layout of text-on-curve elements along the stand-in host's curves, against positions and
// turns worked out by hand.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "TextOnCurve/ToC.h"
#include "host/texts.h"
#include "seams_drawing.h"

namespace {

// Lays lettered elements along simple curves with MyText and compares where the host shows them
// with positions worked out by hand. SetLetters fills the parameters with one element per letter,
// MakeCurve supplies the curve, and Texts reads the drawn texts back in letter order, so index i
// stands for the same element whichever way the layout ran. All of them work on the active view,
// which must be in place before they are called. Besides the table of curves, the tests cover
// failing host calls, a scaled view, absent inputs and the make-up of a single drawn text.
constexpr double kPi = std::numbers::pi;
// Counted in the curve's own parameter, which is length on the segment and degrees on the arcs:
// three elements on the arc from 0 to 90 stand at 0, 45 - kGap / 2 and 90 - kGap.
constexpr double kGap = 1e-5;  // the layout stops this short of a whole curve's end

// Looks the view up anew on every call, so curves and texts follow a change of the current view.
zvapi::IDrawingContainerPtr Container() {
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
}

// One element a letter: "A B C ..." broken as the panel breaks it.
void SetLetters(ParProc& p, int n) {
  std::wstring text;
  for (int i = 0; i < n; ++i) text += std::wstring(i ? L" " : L"") + wchar_t(L'A' + i);
  const zvapi::IDrawingTextPtr source = Container()->GetDrawingTexts()->Add();
  zvapi::QueryPtr<zvapi::IText>(source)->SetStr(text);
  p.m_elements.BreakTextToElements(source, true);
  // The source text lies in the same drawing, and Texts would count it as a drawn element. It can
  // go only after the breaking has read it.
  zvapi::QueryPtr<zvapi::IDrawingObject>(source)->Delete();
  ASSERT_EQ(p.m_elements.m_elements.size(), size_t(n));
}

struct Placed {
  double x, y, angle;
};

// The texts of the drawing in reading order (by their letter): the centre of each sheet box and
// the angle.
std::vector<Placed> Texts(host::Document2D& doc) {
  std::vector<std::pair<std::wstring, Placed>> found;
  for (host::DrawingItem* item : doc.DrawingModel().Items()) {
    auto* text = dynamic_cast<host::DrawingTextObject*>(item);
    // The model also holds the curve's own object, which is skipped here.
    if (!text) continue;
    // Sheet coordinates, so the placement and scale of the view are already applied.
    const host::geo::Box box = doc.DrawingModel().SheetBox(*text);
    found.push_back({host::PlainText(text->shown.text),
                     {(box.left + box.right) / 2, (box.bottom + box.top) / 2, text->shown.angle}});
  }
  // Sorting by the letter undoes the drawing order: for a reversed layout, entry 0 is still A,
  // wherever it stands.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Placed> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

// Compares angles modulo a full turn, with a result from 0 to 180: 270 and -90 differ by 360,
// which gives 0, and 359 against 1 gives 358, then 2.
double AngleGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

enum class Kind { segment, circle, arc, square, ellipse };

// The geometry is set first, then Update is called, and only then is the curve taken from the
// object. The object stays in the drawing.
zvapi::ICurve2DPtr MakeCurve(Kind kind) {
  const zvapi::IDrawingContainerPtr c = Container();
  zvapi::IDrawingObjectPtr object;
  switch (kind) {
    case Kind::segment: {
      auto s = c->GetLineSegments()->Add();
      // Lying on the x axis from 0 to 100, the segment has its parameter equal to x, so t = 20 is
      // the point (20, 0).
      s->SetX1(0), s->SetY1(0), s->SetX2(100), s->SetY2(0);
      object = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
      break;
    }
    case Kind::circle: {
      auto s = c->GetCircles()->Add();
      s->SetXc(0), s->SetYc(0), s->SetRadius(10);
      object = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
      break;
    }
    case Kind::arc: {
      auto s = c->GetArcs()->Add();
      s->SetXc(0), s->SetYc(0), s->SetRadius(10), s->SetAngle1(0), s->SetAngle2(90);
      object = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
      break;
    }
    case Kind::square: {
      auto s = c->GetPolylines()->Add();
      // Four points make three sides and SetClosed adds the fourth, for a perimeter of 40. Four
      // elements from t = 5 are 10 apart, at lengths 5, 15, 25 and 35, which are the middles of
      // the sides.
      s->AddPoint(0, 0), s->AddPoint(10, 0), s->AddPoint(10, 10), s->AddPoint(0, 10);
      s->SetClosed(true);
      object = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
      break;
    }
    case Kind::ellipse: {
      auto s = c->GetEllipseArcs()->Add();
      // With equal half-axes the parameter is also the polar angle, so the expected points can be
      // written with Polar.
      s->SetXc(0), s->SetYc(0), s->SetA(10), s->SetB(10), s->SetT1(30), s->SetT2(120);
      object = zvapi::QueryPtr<zvapi::IDrawingObject>(s);
      break;
    }
  }
  object->Update();
  return object->GetCurve2D();
}

// Point of radius r at an angle about the origin.
Placed Polar(double r, double angle, double turn) {
  return {r * std::cos(angle * kPi / 180), r * std::sin(angle * kPi / 180), turn};
}

struct Case {
  const char* name;
  Kind kind;
  int letters;
  bool whole;
  // On a whole closed curve t is the starting point; a whole open curve starts at its end point,
  // so t = 50 on the segment still puts the single element at 0. For a part, t and t2 bound the
  // span, and t > t2 on the segment walks backwards with the texts turned by 180.
  double t, t2;
  // On the circle from 90 to 180, bypass false takes the other 270 degrees, through 0, so the
  // middle one of three elements stands at -45.
  bool direction = false, bypass = true, orient = false;
  // The angle adds to the tangent: at 170 on the circle that is 260 + 120 = 380, shown as 20. A
  // positive shift moves to the left of the walk: y = 2 on the segment, y = -2 when reversed, and
  // -1 on the arc gives radius 11.
  double angle = 0, shift = 0;
  std::vector<Placed> expected;
};

TEST(TextOnCurveLayout, ElementsAlongCurvesTable) {
  // Five elements have four gaps between them, so the last one stands at 4 * q = 100 - kGap.
  const double q = 25 - kGap / 4;  // a quarter of the segment's span
  const Case cases[] = {
      {"segment whole, one element",
       Kind::segment,
       1,
       true,
       50,
       0,
       false,
       true,
       false,
       0,
       0,
       {{0, 0, 0}}},
      {"segment whole, two",
       Kind::segment,
       2,
       true,
       0,
       0,
       false,
       true,
       false,
       0,
       0,
       {{0, 0, 0}, {100 - kGap, 0, 0}}},
      {"segment whole, five, shifted left",
       Kind::segment,
       5,
       true,
       0,
       0,
       false,
       true,
       false,
       0,
       2,
       {{0, 2, 0}, {q, 2, 0}, {2 * q, 2, 0}, {3 * q, 2, 0}, {4 * q, 2, 0}}},
      {"segment whole, reversed",
       Kind::segment,
       2,
       true,
       0,
       0,
       true,
       true,
       false,
       0,
       2,
       {{100 - kGap, -2, 180}, {0, -2, 180}}},
      {"segment part",
       Kind::segment,
       3,
       false,
       20,
       60,
       false,
       true,
       false,
       0,
       0,
       {{20, 0, 0}, {40, 0, 0}, {60, 0, 0}}},
      {"segment part backwards",
       Kind::segment,
       3,
       false,
       60,
       20,
       false,
       true,
       false,
       0,
       1,
       {{60, -1, 180}, {40, -1, 180}, {20, -1, 180}}},
      {"segment part reversed: the last element first",
       Kind::segment,
       3,
       false,
       20,
       60,
       true,
       true,
       false,
       0,
       0,
       {{60, 0, 180}, {40, 0, 180}, {20, 0, 180}}},
      {"segment part reversed, shifted",
       Kind::segment,
       2,
       false,
       20,
       60,
       true,
       true,
       false,
       0,
       3,
       {{60, -3, 180}, {20, -3, 180}}},
      {"segment part, turned by 30",
       Kind::segment,
       2,
       false,
       20,
       60,
       false,
       true,
       true,
       30,
       0,
       {{20, 0, 30}, {60, 0, 30}}},
      {"circle whole from 90",
       Kind::circle,
       4,
       true,
       90,
       0,
       false,
       true,
       false,
       0,
       0,
       {Polar(10, 90, 180), Polar(10, 180, 270), Polar(10, 270, 0), Polar(10, 360, 90)}},
      {"circle whole, reversed",
       Kind::circle,
       2,
       true,
       0,
       0,
       true,
       true,
       false,
       0,
       0,
       {Polar(10, 0, 270), Polar(10, 180, 90)}},
      {"circle part, bypass",
       Kind::circle,
       2,
       false,
       90,
       180,
       false,
       true,
       false,
       0,
       0,
       {Polar(10, 90, 180), Polar(10, 180, 270)}},
      {"circle part through the start",
       Kind::circle,
       3,
       false,
       90,
       180,
       false,
       false,
       false,
       0,
       0,
       {Polar(10, 90, 180), Polar(10, -45, 45), Polar(10, 180, 270)}},
      {"circle normal 350 and angle 120 turn by 20",
       Kind::circle,
       1,
       false,
       170,
       300,
       false,
       true,
       false,
       120,
       0,
       {Polar(10, 170, 20)}},
      {"arc whole, shifted outwards",
       Kind::arc,
       3,
       true,
       0,
       0,
       false,
       true,
       false,
       0,
       -1,
       {Polar(11, 0, 90), Polar(11, 45 - kGap / 2, 135), Polar(11, 90 - kGap, 180)}},
      {"closed polyline whole from 5",
       Kind::square,
       4,
       true,
       5,
       0,
       false,
       true,
       false,
       0,
       0,
       {{5, 0, 0}, {10, 5, 90}, {5, 10, 180}, {0, 5, 270}}},
      {"elliptic arc A = B, whole",
       Kind::ellipse,
       2,
       true,
       0,
       0,
       false,
       true,
       false,
       0,
       0,
       {Polar(10, 30, 120), Polar(10, 120 - kGap, 210)}},
      {"elliptic arc A = B, part",
       Kind::ellipse,
       2,
       false,
       60,
       90,
       false,
       true,
       false,
       0,
       0,
       {Polar(10, 60, 150), Polar(10, 90, 180)}},
  };
  for (const Case& c : cases) {
    // A fresh drawing per case keeps the texts of earlier cases out of the count.
    host::Document2D& doc = seams::NewDrawing();
    ParProc p;
    SetLetters(p, c.letters);
    p.wholeCurve = c.whole;
    p.t = c.t;
    p.t2 = c.t2;
    p.direction = c.direction;
    p.bypass = c.bypass;
    p.orientAngle = c.orient;
    p.angle = c.angle;
    p.shift = c.shift;
    {
      // The inner block ends the layout's life before the drawing is read.
      MyText layout(p, MakeCurve(c.kind), Container()->GetDrawingTexts());
      layout.Draw();
    }
    const std::vector<Placed> placed = Texts(doc);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(placed.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-4) << c.name << " element " << i;
      EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-4) << c.name << " element " << i;
      EXPECT_LT(AngleGap(placed[i].angle, c.expected[i].angle), 1e-4)
          << c.name << " element " << i << ": " << placed[i].angle;
    }
  }
}

TEST(TextOnCurveLayout, AFailedWalkOrProjectionPutsTheElementAtTheSpanEnd) {
  for (const char* fault : {"WalkCurve", "ProjectCurve"}) {
    host::Document2D& doc = seams::NewDrawing();
    ParProc p;
    SetLetters(p, 3);
    p.wholeCurve = false;
    p.t = 20;
    p.t2 = 60;
    const zvapi::ICurve2DPtr curve = MakeCurve(Kind::segment);
    // Set after the letters and the curve are made, so that the failure falls into the layout.
    // Three elements from 20 to 60 are 20 apart; the second should stand at 40 but lands on the
    // span's end, and the third at 60 + 20 = 80.
    seams::TheHost().faults.FailNext(fault);
    MyText(p, curve, Container()->GetDrawingTexts()).Draw();
    const std::vector<Placed> placed = Texts(doc);
    ASSERT_EQ(placed.size(), 3u) << fault;
    EXPECT_NEAR(placed[1].x, 60, 1e-9) << fault;
    // The next walk goes on from there.
    EXPECT_NEAR(placed[2].x, 80, 1e-9) << fault;
  }
}

TEST(TextOnCurveLayout, TextsAreCentredOnTheirAnchorsInAViewOfItsOwn) {
  host::Document2D& doc = seams::NewDrawing();
  host::ViewObject& view = doc.DrawingModel().AddView();
  view.placement = {50, 20, 0, 2, false};
  // Must come before SetLetters and MakeCurve, which work in the current view.
  view.MakeCurrent();
  ParProc p;
  SetLetters(p, 2);
  MyText(p, MakeCurve(Kind::segment), Container()->GetDrawingTexts()).Draw();
  const std::vector<Placed> placed = Texts(doc);
  ASSERT_EQ(placed.size(), 2u);
  // Sheet = origin + 2 * view point.
  EXPECT_NEAR(placed[0].x, 50, 1e-4);
  EXPECT_NEAR(placed[0].y, 20, 1e-4);
  // The segment's end at 100 - kGap becomes 50 + 2 * (100 - kGap), just under 250.
  EXPECT_NEAR(placed[1].x, 250, 1e-3);
}

TEST(TextOnCurveLayout, NothingIsDrawnWithoutAnActiveViewOrCurve) {
  host::Document2D& doc = seams::NewDrawing();
  ParProc p;
  SetLetters(p, 2);
  const zvapi::ICurve2DPtr curve = MakeCurve(Kind::segment);
  MyText(p, nullptr, Container()->GetDrawingTexts()).Draw();
  EXPECT_TRUE(Texts(doc).empty());
  MyText(p, curve, nullptr).Draw();
  EXPECT_TRUE(Texts(doc).empty());
  // The fault is used up by one call, so it is set again before the next check.
  seams::TheHost().faults.FailNext("GetActiveView");
  EXPECT_FALSE(p.m_elements.m_elements[0].Draw(0, 0, 0, true));
  seams::TheHost().faults.FailNext("GetActiveView");
  EXPECT_FALSE(p.GetCurrentTransparentBackground());
  seams::NoActiveDocument();
  // Without a document there is no drawing to inspect; the call just has to return.
  MyText(p, curve, nullptr).Draw();
  EXPECT_FALSE(p.GetCurrentTransparentBackground());
}

TEST(TextOnCurveLayout, AnElementIsOneCentredTextOfItsItems) {
  host::Document2D& doc = seams::NewDrawing();
  ParProc p;
  // A new drawing gives true, while the failing lookups in the test above give false.
  EXPECT_TRUE(p.GetCurrentTransparentBackground());
  // The probe text never stays in the drawing.
  EXPECT_TRUE(Texts(doc).empty());
  SetLetters(p, 1);
  p.m_elements.m_elements[0].m_style = 6;
  // A copy, so the first item stays plain and push_back does not read from the vector it is
  // growing.
  ElementItem bold = p.m_elements.m_elements[0].m_items[0];
  bold.m_font.m_bold = true;
  bold.m_text = L"\U0001F600";
  p.m_elements.m_elements[0].m_items.push_back(bold);
  // The arguments are the anchor, the angle and the transparent background flag, which is checked
  // below in edit rather than in shown.
  const zvapi::IDrawingTextPtr text = p.m_elements.m_elements[0].Draw(3, 4, 0, false);
  ASSERT_TRUE(text);
  auto* hostText = dynamic_cast<host::DrawingTextObject*>(text.get());
  // One update for the whole text, not one per item.
  EXPECT_EQ(hostText->updates, 1);
  EXPECT_EQ(hostText->shown.allocation, zvapi::zvAlCentre);
  // The background flag is set after the update, as the host wants it.
  EXPECT_FALSE(hostText->edit.transparent);
  ASSERT_EQ(hostText->shown.text.size(), 1u);
  // The element's style becomes the style of the single line that holds all its items.
  EXPECT_EQ(hostText->shown.text[0].style, 6);
  ASSERT_EQ(hostText->shown.text[0].items.size(), 2u);
  EXPECT_TRUE(hostText->shown.text[0].items[1].font.bold);
  EXPECT_EQ(hostText->shown.text[0].items[1].text, L"\U0001F600");
}

}  // namespace
