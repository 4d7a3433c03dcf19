// Bounding rectangles: value operations, the host's measure on the sheet and the degenerate rule.
#include <gtest/gtest.h>

#include "GabaritRectangle.h"
#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

using seams::NewDrawing;

// Takes the sides in the order of SetRect. The comparison allows a few units in the last place,
// which sides such as 3 - 0.001 need.
void ExpectSides(const GabaritRectangle& r, double left, double bottom, double right, double top) {
  EXPECT_DOUBLE_EQ(r.GetLeft(), left);
  EXPECT_DOUBLE_EQ(r.GetBottom(), bottom);
  EXPECT_DOUBLE_EQ(r.GetRight(), right);
  EXPECT_DOUBLE_EQ(r.GetTop(), top);
}

// Asks for the active view at each call, so new objects land in whichever view is current at that
// moment.
zvapi::IDrawingContainerPtr Container() {
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
}

// Brings points, lines and segments to one interface type, so that they fit in the same list.
template <class P>
zvapi::IZelvraAPIObjectPtr Api(const P& p) {
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(p);
}

zvapi::IZelvraAPIObjectPtr NewLine(double x, double y, double angle) {
  zvapi::ILinePtr line = Container()->GetLines()->Add();
  line->SetX(x);
  line->SetY(y);
  line->SetAngle(angle);
  zvapi::QueryPtr<zvapi::IDrawingObject>(line)->Update();
  return Api(line);
}

TEST(GabaritRectangle, ValueOperations) {
  GabaritRectangle r;
  ExpectSides(r, 0, 0, 0, 0);
  r.SetRect(1, 2, 5, 8);
  EXPECT_EQ(r.GetMiddleX(), 3);
  EXPECT_EQ(r.GetMiddleY(), 5);
  // Each side moves outwards by the amount: 1, 2, 5, 8 becomes 0, 1, 6, 9. The negative amount
  // below moves them inwards, leaving the left at 4 beyond the right at 2.
  r.Enlarge(1);
  ExpectSides(r, 0, 1, 6, 9);
  r.Enlarge(-4);  // nothing keeps the sides from crossing
  ExpectSides(r, 4, 5, 2, 5);
  r.SetRect(0, 0, 10, 10);
  GabaritRectangle inside;
  inside.SetRect(2, 2, 8, 8);
  r.AddRect(inside);
  ExpectSides(r, 0, 0, 10, 10);
  GabaritRectangle right;
  right.SetRect(5, 0, 12, 10);
  // The sum is the box around both: the right side grows from 10 to 12 and the others stay.
  r.AddRect(right);
  ExpectSides(r, 0, 0, 12, 10);
  r.Clear();
  ExpectSides(r, 0, 0, 0, 0);
  EXPECT_TRUE(r.IsDegenerate());
}

TEST(GabaritRectangle, DegenerateRule) {
  NewDrawing();
  const zvapi::IZelvraAPIObjectPtr point = Api(Point(Container(), 3, 7, 1));
  const zvapi::IZelvraAPIObjectPtr line = NewLine(1, 2, 30);
  const zvapi::IZelvraAPIObjectPtr segment = Api(LineSeg(Container(), 0, 0, 10, 0, 1));
  // A circle without radius has no extent and is neither a line nor a point.
  const zvapi::IZelvraAPIObjectPtr dot = Api(Circle(Container(), 4, 4, 0, 1));
  // The circle at (4, 4) ends up around the origin, since its centre is not consulted. A segment
  // of zero height still has a width, so its flat box stays.
  const struct {
    const char* name;
    std::vector<zvapi::IZelvraAPIObjectPtr> objects;
    double left, bottom, right, top;
  } cases[] = {
      {"point", {point}, 2.999, 6.999, 3.001, 7.001},
      {"line", {line}, 0.999, 1.999, 1.001, 2.001},
      {"line before point", {nullptr, line, point}, 0.999, 1.999, 1.001, 2.001},
      {"point before line", {point, line}, 2.999, 6.999, 3.001, 7.001},
      {"neither", {dot}, -0.001, -0.001, 0.001, 0.001},
      {"extent kept", {segment, point}, 0, 0, 10, 7},
      {"flat extent kept", {segment}, 0, 0, 10, 0},
  };
  for (const auto& c : cases) {
    GabaritRectangle r;
    r.SetRectByObjectsGabaritRect(c.objects);
    SCOPED_TRACE(c.name);
    ExpectSides(r, c.left, c.bottom, c.right, c.top);
  }
  // Without the host's math service the rule holds the same.
  seams::TheHost().provideMath2D = false;
  GabaritRectangle r;
  r.SetRectByObjectsGabaritRect({point});
  ExpectSides(r, 2.999, 6.999, 3.001, 7.001);
  // Switched back on so that the checks below run with the service again.
  seams::TheHost().provideMath2D = true;
  // An empty list or a null object keeps the earlier sides.
  r.SetRectByObjectsGabaritRect({});
  ExpectSides(r, 2.999, 6.999, 3.001, 7.001);
  r.SetRectByObjGabaritRect(nullptr);
  ExpectSides(r, 2.999, 6.999, 3.001, 7.001);
  // The constructor measures its object at once, with the same result as the flat segment case.
  GabaritRectangle one(zvapi::QueryPtr<zvapi::IDrawingObject>(segment));
  ExpectSides(one, 0, 0, 10, 0);
}

TEST(GabaritRectangle, MeasuredOnTheSheet) {
  host::Document2D& doc = NewDrawing();
  host::ViewObject& view = doc.DrawingModel().AddView();
  view.placement = {100, 50, 0, 2, false};
  // Must come before the segment is made, or Container would put it in the earlier view. At scale
  // 2 from (100, 50), its end (10, 5) lands at (120, 60).
  view.MakeCurrent();
  const zvapi::IZelvraAPIObjectPtr segment = Api(LineSeg(Container(), 0, 0, 10, 5, 1));
  GabaritRectangle r;
  r.SetRectByObjectsGabaritRect({segment});
  ExpectSides(r, 100, 50, 120, 60);
}

// Unlike an empty list, which keeps the earlier sides, measuring while a part is active overwrites
// them with zeros, and no 0.001 square is put around the point.
TEST(GabaritRectangle, WithoutA2DDocumentAllZero) {
  NewDrawing();
  const zvapi::IZelvraAPIObjectPtr point = Api(Point(Container(), 3, 7, 1));
  seams::NewPart();
  GabaritRectangle r;
  r.SetRect(1, 1, 2, 2);
  r.SetRectByObjectsGabaritRect({point});
  ExpectSides(r, 0, 0, 0, 0);
}

}  // namespace
