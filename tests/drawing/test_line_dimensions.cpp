// Line dimensions made through a view's designation container, as a command writes one: prefix,
// nominal value instead of the measured length, settings and arrows, orientation and three points.
#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "host/annotations.h"
#include "seams_drawing.h"

namespace {

using seams::NewDrawing;

// Looks the host's own item up by the interface pointer's identity. The callers dereference the
// result unchecked, so the dimension must belong to the document passed in.
host::DrawingItem* Item(host::Document2D& doc, const zvapi::ILineDimensionPtr& dimension) {
  return doc.DrawingModel().FindByIdentity(dimension.get());
}

// What the drawing shows of it, as a dump line writes it after the common fields.
std::string Shown(host::Document2D& doc, const zvapi::ILineDimensionPtr& dimension) {
  host::JsonObject out;
  Item(doc, dimension)->WriteShown(out);
  return out.ToJson();
}

// The corners of the box of what it draws: left, bottom, right, top.
std::vector<double> Box(host::Document2D& doc, const zvapi::ILineDimensionPtr& dimension) {
  // The box starts inside out, so the first point replaces all four sides. If nothing is drawn it
  // stays that way and matches no expected box.
  std::vector<double> box{1e9, 1e9, -1e9, -1e9};
  for (const host::geo::Curve& curve : Item(doc, dimension)->ShownCurves()) {
    // A dimension is expected to draw straight segments alone; std::get throws on another kind of
    // curve, which fails the test.
    const host::geo::Segment& s = std::get<host::geo::Segment>(curve);
    for (const host::geo::Pt& p : {s.a, s.b}) {
      box[0] = std::min(box[0], p.x);
      box[1] = std::min(box[1], p.y);
      box[2] = std::max(box[2], p.x);
      box[3] = std::max(box[3], p.y);
    }
  }
  return box;
}

// Builds the dimension in the active view, so a drawing must be open first. Points and orientation
// are left to the caller, who must then call Update. An interface checked here and found missing
// gives a null result, which the tests assert against.
zvapi::ILineDimensionPtr MakeDimension(const std::wstring& prefix, double value,
                                       zvapi::zvDimensionArrowPosEnum arrow) {
  const zvapi::ISymbols2DContainerPtr symbols =
      zvapi::QueryPtr<zvapi::ISymbols2DContainer>(GetActiveView());
  if (!symbols) return nullptr;
  const zvapi::ILineDimensionsPtr dimensions = symbols->GetLineDimensions();
  if (!dimensions) return nullptr;
  zvapi::ILineDimensionPtr dimension = dimensions->Add();
  const auto text = zvapi::QueryPtr<zvapi::IDimensionText>(dimension);
  const auto params = zvapi::QueryPtr<zvapi::IDimensionParams>(text);
  if (!text || !params) return nullptr;
  const zvapi::ITextLinePtr line = text->GetPrefix();
  if (!line) return nullptr;
  const zvapi::ITextItemPtr item = line->AddItem();
  if (!item) return nullptr;
  item->SetStr(prefix);
  text->SetNominalValue(value);
  // With the automatic value off, the number set above is shown whatever the points measure. The
  // measuring test turns it on again.
  text->SetAutoNominalValue(false);
  params->SetTextPlacement(0);
  params->SetExtensionLine1(true);
  params->SetExtensionLine2(true);
  params->SetArrowPos(arrow);
  return dimension;
}

// The points lie 20 apart horizontally, yet the text must read 40, which proves that the nominal
// value replaces the measured length.
TEST(LineDimensions, ShowTheirPrefixAndNominalValueAlongTheirOrientation) {
  host::Document2D& doc = NewDrawing();
  const zvapi::ILineDimensionPtr dimension = MakeDimension(L"Xmax = ", 40, zvapi::zvDimArrowOutside);
  ASSERT_TRUE(dimension);
  dimension->SetOrientation(zvapi::zvLinDHorizontal);
  dimension->SetX1(10);
  dimension->SetY1(5);
  dimension->SetX2(30);
  dimension->SetY2(0);
  dimension->SetX3(20);
  dimension->SetY3(40);
  // Nothing shows before the update.
  EXPECT_TRUE(Item(doc, dimension)->HasPending());
  ASSERT_TRUE(dimension->Update());
  EXPECT_FALSE(Item(doc, dimension)->HasPending());
  EXPECT_EQ(Shown(doc, dimension),
            R"({"code":9,"x1":10,"y1":5,"x2":30,"y2":0,"texts":{"41":"Xmax = "},"string":"",)"
            R"("x3":20,"y3":40,"orientation":1,"value":40,"automatic":false,"params":[0,1,1],)"
            R"("arrow":1,"shown":"Xmax = 40","assoc":[null,null]})");
  // Left and right come from the first two points, the bottom from the second point's y of 0, and
  // the top from the dimension line at the third point's height of 40.
  EXPECT_EQ(Box(doc, dimension), (std::vector<double>{10, 0, 30, 40}));
  EXPECT_EQ(dimension->GetX3(), 20);
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IDrawingObject>(dimension)->GetDrawingObjectType(),
            zvapi::zvDrLDimension);
}

// The first point is never set and counts as (0, 0). To (30, 40) that gives 30 across, 40 up and
// 50 along the points, the third point (50, 50) placing the dimension line.
TEST(LineDimensions, MeasureBetweenTheirPointsWhenAutomatic) {
  struct Case {
    zvapi::zvLineDimensionOrientationEnum orientation;
    const char* shown;
    std::vector<double> box;
  };
  // Horizontal puts the dimension line at y = 50 and vertical at x = 50, so one side of the box
  // reaches past the measured points.
  const Case cases[] = {
      {zvapi::zvLinDHorizontal, "30", {0, 0, 30, 50}},
      {zvapi::zvLinDVertical, "40", {0, 0, 50, 40}},
      // Along the points: the dimension line is theirs moved 10 across, to (8, -6)-(38, 34).
      {zvapi::zvLinDParallel, "50", {0, -6, 38, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    host::Document2D& doc = NewDrawing();
    const zvapi::ILineDimensionPtr dimension = MakeDimension(L"", 0, zvapi::zvDimArrowAuto);
    ASSERT_TRUE(dimension);
    // Undoes the fixed value of 0 that MakeDimension has set, so the length is measured.
    zvapi::QueryPtr<zvapi::IDimensionText>(dimension)->SetAutoNominalValue(true);
    dimension->SetOrientation(c.orientation);
    dimension->SetX2(30);
    dimension->SetY2(40);
    dimension->SetX3(50);
    dimension->SetY3(50);
    ASSERT_TRUE(dimension->Update());
    const std::string line = Shown(doc, dimension);
    // The closing quote is part of the search, so a longer number such as 300 does not pass for
    // 30.
    EXPECT_NE(line.find(std::string(R"("shown":")") + c.shown + "\""), std::string::npos) << line;
    const std::vector<double> box = Box(doc, dimension);
    ASSERT_EQ(box.size(), 4u);
    // The parallel case shifts by 10 along (0.8, -0.6), fractions a double holds inexactly, hence
    // a tolerance instead of equality.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-12) << i;
  }
}

}  // namespace
