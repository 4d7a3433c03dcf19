// The shapes as the library sees them through zvapi: curves of every kind, decomposition, the
// equidistant, regions measured by the math service, hatches and fills, approximation.
#include <cmath>
#include <numbers>

#include "fixture.h"
#include "host/shapes.h"

namespace {

// Draws objects through the driver, reaches the same objects through zvapi interfaces, and
// compares lengths, points, areas and error numbers with values from plain geometry. The fixture
// opens a new drawing before each test, and the driver's integer ids link the two sides, since the
// fixture's helpers turn them into interfaces. Contours, equidistants and hatches are filled in
// first and then built by Update, whose refusal is read from the host's last error. That error is
// shared by the calls of a test, so a check on it belongs directly after the call that failed.
constexpr double kPi = std::numbers::pi;

class ShapesTest : public HostTest {
 protected:
  // The base SetUp has to run first, because the driver used on the next line comes from it. The
  // drawing opened here is the one that View and Doc2D refer to until a test opens another.
  void SetUp() override {
    HostTest::SetUp();
    Drv().NewDocument(zvapi::zvDocumentDrawing);
  }
  zvapi::IDrawingObjectPtr Obj(int id) {
    return zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Object(id));
  }
  // Dereferences the result of Obj without a check, so the id must belong to an existing drawing
  // object.
  zvapi::ICurve2DPtr Curve(int id) { return Obj(id)->GetCurve2D(); }
  zvapi::IDrawingContainerPtr View() {
    return zvapi::QueryPtr<zvapi::IDrawingContainer>(
        Drv().Doc2D()->GetViewsAndLayersManager()->GetViews()->GetActiveView());
  }
  zvapi::IMath2DPtr Math() { return Host().GetMath2D(); }
  // The error type becomes a plain int so that the tests can compare it with numbers such as 1 and
  // 10 and print it on failure.
  int LastError() { return int(Host().GetLastError()->GetErrorType()); }
};

TEST_F(ShapesTest, ContourCurvesAnswerEveryQuery) {
  namespace geo = host::geo;
  // A slot: bottom side, a half circle on the right, top side, a half circle on the left.
  const int id =
      Drv().AddContour({geo::Segment{{0, 0}, {10, 0}}, geo::Arc{{10, 5}, 5, 270, 90, false},
                        geo::Segment{{10, 10}, {0, 10}}, geo::Arc{{0, 5}, 5, 90, 270, false}});
  ASSERT_NE(id, 0);
  zvapi::ICurve2DPtr c = Curve(id);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->IsClosed());
  EXPECT_FALSE(c->IsSelfIntersect());
  EXPECT_NEAR(c->GetLength(), 20 + 10 * kPi, 1e-9);
  // Along the slot from its start; the line crosses the two round ends.
  const std::vector<double> hits = c->Intersect(Math()->CreateLine(-20, 5, 0));
  // Two crossings come back as four numbers, x and y in turn, ordered along the slot. The right
  // end is reached before the left one, so index 0 is x = 15 and index 2 is x = -5.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0], 15, 1e-9);
  EXPECT_NEAR(hits[2], -5, 1e-9);
  // Normals: the tangent turned by 90, inward on a counter-clockwise outline.
  EXPECT_NEAR(c->GetNormalAtParam(5), 90, 1e-9);
  // At (15, 5) the right half circle runs straight up, a tangent of 90, so the normal is 180 and
  // points back into the slot.
  EXPECT_NEAR(c->GetNormalAtPoint(15, 5), 180, 1e-9);
  double x = 0, y = 0;
  // x and y go in as the start point (0, 0) and come back as the moved point: 5 along the bottom
  // side gives x = 5.
  EXPECT_TRUE(c->MovePointAlong(x, y, 5, 1, 0));
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(c->GetLengthBetween(0, 10), 10, 1e-12);
  // The contour's parts as the contour interface gives them.
  auto contour = zvapi::QueryPtr<zvapi::IDrawingContour>(Obj(id));
  // Parts are numbered from 0, so part 1 is the right half circle of length 5 pi. Index 4 is one
  // past the end and answers with the unknown type.
  ASSERT_EQ(contour->GetCount(), 4);
  EXPECT_EQ(contour->GetPartType(1), zvapi::zvDrArc);
  EXPECT_EQ(contour->GetPartType(4), zvapi::zvDrUnknown);
  EXPECT_NEAR(contour->GetPartCurve(1)->GetLength(), 5 * kPi, 1e-9);
}

TEST_F(ShapesTest, BrokenContoursAreRefusedWithTheReason) {
  auto contours = View()->GetDrawingContours();
  struct Case {
    const char* name;
    // Each case adds its own parts to an empty contour. The adding calls are not checked, as the
    // refusal is expected later, from Update.
    std::function<void(zvapi::IDrawingContour&)> fill;
    int error;
  };
  // The gap case leaves x from 1 to 2 open between two valid segments and expects 10. A segment
  // without length, a coordinate that is not a number and a contour without parts expect 1.
  const Case cases[] = {
      {"gap", [](auto& c) { c.AddLineSeg(0, 0, 1, 0), c.AddLineSeg(2, 0, 3, 0); }, 10},
      {"zero_length", [](auto& c) { c.AddLineSeg(0, 0, 0, 0); }, 1},
      {"not_finite", [](auto& c) { c.AddLineSeg(0, 0, std::nan(""), 0); }, 1},
      {"empty", [](auto&) {}, 1},
  };
  for (const Case& k : cases) {
    // Without clearing, the error of the previous case could satisfy the check of this one, since
    // three of the cases expect the same number.
    Host().GetLastError()->ClearError();
    zvapi::IDrawingContourPtr c = contours->Add();
    k.fill(*c);
    EXPECT_FALSE(zvapi::QueryPtr<zvapi::IDrawingObject>(c)->Update()) << k.name;
    EXPECT_EQ(LastError(), k.error) << k.name;
  }
}

TEST_F(ShapesTest, DecompositionGivesLooseParts) {
  const int square = Drv().AddRectangle(0, 0, 10, 10, 0, 2);
  const auto before = Drv().Dump();
  // Composite level splits the rectangle into its sides. The tolerance of 0 plays no part here, as
  // straight sides need no chords.
  zvapi::IDrawingGroupPtr group =
      Drv().Doc2D()->Decompose(Drv().Object(square), zvapi::zvDOLCompositeObjects, -1, 0);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->IsTemporary());
  const auto parts = group->GetObjects({zvapi::zvAllObj});
  ASSERT_EQ(parts.size(), 4u);
  // Each part a segment of its own, with the square's style, ends meeting where the sides meet.
  double lastX = 0, lastY = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(parts[i]);
    EXPECT_EQ(object->GetDrawingObjectType(), zvapi::zvDrLineSeg);
    EXPECT_EQ(object->GetStyle(), 2);
    // The parts belong to the temporary group and to no view, so GetView gives null.
    EXPECT_FALSE(object->GetView());
    auto seg = zvapi::QueryPtr<zvapi::ILineSegment>(parts[i]);
    // The first part has no predecessor to meet. From the second on, the start must equal the end
    // kept from the part before.
    if (i) {
      EXPECT_NEAR(seg->GetX1(), lastX, 1e-12);
      EXPECT_NEAR(seg->GetY1(), lastY, 1e-12);
    }
    lastX = seg->GetX2();
    lastY = seg->GetY2();
  }
  // Letting go of the last pointer drops the temporary group with its parts, so the dump returns
  // to the size it had before the decomposition.
  group.reset();
  EXPECT_EQ(Drv().Dump().size(), before.size());
  // Segments only: a quarter arc of radius 10 within 0.1 takes ceil(90 / (2 acos(0.99))) chords.
  const int arc = Drv().AddArc(0, 0, 10, 0, 90, false);
  group = Drv().Doc2D()->Decompose(Drv().Object(arc), zvapi::zvDOLSegmentsTextsPoints, -1, 0.1);
  ASSERT_TRUE(group);
  // A chord over the angle a leaves the arc by r (1 - cos(a / 2)). With r = 10 and 0.1 allowed,
  // cos(a / 2) is 0.99 and a is about 16.2 degrees, so 90 / 16.2 = 5.5 rounds up to 6 chords.
  const double chords = std::ceil(90 / (2 * std::acos(0.99) * 180 / kPi));
  EXPECT_EQ(group->GetObjects({zvapi::zvDrLineSeg}).size(), size_t(chords));
  // A point has nothing to be split into, so the answer is a null group and not an empty one.
  EXPECT_FALSE(Drv().Doc2D()->Decompose(Drv().Object(Drv().AddPoint(1, 1)),
                                        zvapi::zvDOLCompositeObjects, -1, 0));
}

TEST_F(ShapesTest, EquidistantsOfArcsAndSquares) {
  auto equidistants = View()->GetEquidistants();
  // Sets the same distance on the left and the right, so the side alone decides the result. Update
  // is left to the caller, because one of the cases expects it to fail.
  auto make = [&](int base, zvapi::zvEquidistantTypeEnum side, double d, bool sharp = false) {
    zvapi::IEquidistantPtr e = equidistants->Add();
    e->SetBaseObject(Obj(base));
    e->SetSide(side);
    e->SetLeftDistance(d);
    e->SetRightDistance(d);
    e->SetSharpCorners(sharp);
    e->SetEndCaps(false);
    return e;
  };
  const int arc = Drv().AddArc(0, 0, 10, 0, 90, false);
  auto left = make(arc, zvapi::zvEquidistantLeft, 2);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(left)->Update());
  // The arc runs counter-clockwise, so its left is toward the centre: radius 10 - 2 = 8, and a
  // quarter of that circle is 4 pi long.
  EXPECT_NEAR(left->GetResultCurves().front()->GetLength(), 8 * kPi / 2, 1e-9);
  auto both = make(arc, zvapi::zvEquidistantBoth, 2);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(both)->Update());
  ASSERT_EQ(both->GetResultCurves().size(), 2u);
  // With both sides the left curve comes first, so index 1 is the outer arc of radius 12.
  EXPECT_NEAR(both->GetResultCurves()[1]->GetLength(), 12 * kPi / 2, 1e-9);
  // Inward by the whole radius leaves no arc.
  auto inside = make(arc, zvapi::zvEquidistantLeft, 10);
  EXPECT_FALSE(zvapi::QueryPtr<zvapi::IDrawingObject>(inside)->Update());
  EXPECT_EQ(LastError(), 10);

  // A square of 10 offset by 2: outward rounded (length 40 + 4 pi), inward a square of 6,
  // outward sharp a square of 14.
  const int square = Drv().AddRectangle(0, 0, 10, 10);
  // The rectangle's outline runs counter-clockwise, which makes right the outside and left the
  // inside.
  auto outward = make(square, zvapi::zvEquidistantRight, 2);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(outward)->Update()) << LastError();
  EXPECT_NEAR(outward->GetResultCurves().front()->GetLength(), 40 + 4 * kPi, 1e-6);
  auto inward = make(square, zvapi::zvEquidistantLeft, 2);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(inward)->Update()) << LastError();
  EXPECT_NEAR(inward->GetResultCurves().front()->GetLength(), 24, 1e-6);
  auto sharp = make(square, zvapi::zvEquidistantRight, 2, true);
  ASSERT_TRUE(zvapi::QueryPtr<zvapi::IDrawingObject>(sharp)->Update()) << LastError();
  EXPECT_NEAR(sharp->GetResultCurves().front()->GetLength(), 56, 1e-6);
}

TEST_F(ShapesTest, InertiaOfAGroupInCentimetres) {
  auto doc = Drv().Doc2D();
  // The area a user picks arrives as a temporary group of copies; the profile stays.
  const int outer = Drv().AddCircle(0, 0, 50);
  const int inner = Drv().AddCircle(0, 0, 40);
  zvapi::IDrawingGroupPtr group = doc->GetDrawingGroups()->NewGroup(true, L"");
  group->AddObjects({Drv().Object(outer), Drv().Object(inner)});
  auto result = zvapi::QueryPtr<zvapi::IInertiaProperties>(
      doc->CreateObject(zvapi::zvObjectInertiaProperties));
  auto settings = zvapi::QueryPtr<zvapi::IInertiaPropertiesCalculateParam>(
      doc->CreateObject(zvapi::zvObjectInertiaPropertiesCalculateParam));
  ASSERT_TRUE(result && settings);
  settings->SetLengthUnits(zvapi::zvLUnSM);
  ASSERT_TRUE(
      Math()->CalcInertia({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)}, result, settings));
  // The inner circle counts as a hole: pi (50² - 40²) is 2827.43 square millimetres, or 28.2743
  // square centimetres.
  EXPECT_NEAR(result->GetArea(), 28.274333882308138, 1e-9);
  // pi / 4 (50⁴ - 40⁴) is 2898119.2 in millimetres to the fourth. A centimetre to the fourth holds
  // 10000 of them, which gives 289.81.
  EXPECT_NEAR(result->GetJx(), 289.8119222936584, 1e-9);
  // Boundaries with empty entries and an open curve bound nothing: false, all zero.
  const int open = Drv().AddSegment(0, 0, 10, 0);
  EXPECT_FALSE(Math()->CalcInertia({nullptr, Drv().Object(open)}, result, settings));
  // The same result object held 28.27 from the call above, so the zero shows that a failed
  // calculation overwrites old values.
  EXPECT_EQ(result->GetArea(), 0);
  EXPECT_EQ(LastError(), 10);
  auto mass = zvapi::QueryPtr<zvapi::IMassInertiaProperties>(
      doc->CreateObject(zvapi::zvObjectMassInertiaProperties));
  auto massSettings = zvapi::QueryPtr<zvapi::IMassInertiaPropertiesCalculateParam>(
      doc->CreateObject(zvapi::zvObjectMassInertiaPropertiesCalculateParam));
  massSettings->SetLengthUnits(zvapi::zvLUnMM);
  massSettings->SetMassUnits(zvapi::zvMUnKG);
  massSettings->SetDensity(7.856);
  massSettings->SetLength(100);
  ASSERT_TRUE(
      Math()->CalcMassInertia({Drv().Object(outer), Drv().Object(inner)}, mass, massSettings));
  // The ring's 2827.43 square millimetres times the length 100 make 282.743 cubic centimetres. At
  // 7.856 grams each that is 2.2212 kg, ten times which is the number expected.
  EXPECT_NEAR(mass->GetMass() * 10, 22.212316697941272, 1e-9);
  // A kind the host does not have.
  EXPECT_FALSE(doc->CreateObject(zvapi::ZelvraAPIObjectTypeEnum(1)));
}

TEST_F(ShapesTest, HatchesNeedARegionAndLeaveTheirBoundaries) {
  auto hatch = View()->GetHatches()->Add();
  auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(hatch);
  // A hatch without boundaries has no region to fill, so Update refuses it. The same object is
  // accepted further down once it has a boundary.
  EXPECT_FALSE(object->Update());
  EXPECT_EQ(LastError(), 10);
  const int square = Drv().AddRectangle(0, 0, 10, 10);
  auto boundaries = zvapi::QueryPtr<zvapi::IBoundariesObject>(hatch);
  ASSERT_TRUE(boundaries->SetBoundaryObjects({Obj(square)}, true));
  ASSERT_TRUE(object->Update());
  ASSERT_EQ(boundaries->GetBoundaryObjects().size(), 1u);
  EXPECT_TRUE(zvapi::IsSameObject(boundaries->GetBoundaryObjects().front(), Obj(square)));
  auto param = zvapi::QueryPtr<zvapi::IHatchParam>(hatch);
  // Step and type were not set in this test, so these are the values a new hatch starts with.
  EXPECT_EQ(param->GetStep(), 3);
  EXPECT_TRUE(param->GetType());
  EXPECT_TRUE(boundaries->ClearBoundaries());
  EXPECT_TRUE(boundaries->GetBoundaryObjects().empty());
  EXPECT_TRUE(object->Delete());
  // The square has to outlive both the clearing of the boundaries and the deletion of the hatch
  // that used it.
  EXPECT_TRUE(Obj(square));
}

TEST_F(ShapesTest, CopiesOfObjectsAndOfGroups) {
  host::Document2D* doc = Drv().Doc2D();
  const int square = Drv().AddRectangle(0, 0, 10, 10);
  const int segment = Drv().AddSegment(0, 0, 10, 0);
  host::Driver::HatchSettings look;
  look.hstyle = 4;
  look.step = 2;
  const int hatch = Drv().AddHatch({square}, look, host::geo::Pt{3, 4});
  auto settings = zvapi::QueryPtr<zvapi::ICopyObjectParam>(
      doc->CreateObject(zvapi::zvObjectCopyObjectParam));
  ASSERT_TRUE(settings);
  // A new copy's settings leave the copy on its source.
  const double start[] = {0, 0, 0, 0, 1, 0};
  for (int position = 1; position <= 6; ++position)
    EXPECT_EQ(settings->GetSetting(position), start[position - 1]) << position;
  // The null entry is skipped and does not fail the call, so two inputs give one copy.
  auto same = doc->CopyObjects({Drv().Object(hatch), nullptr}, settings);
  ASSERT_EQ(same.size(), 1u);
  auto copy = zvapi::QueryPtr<zvapi::IHatchParam>(same.front());
  EXPECT_EQ(copy->GetHatchStyle(), 4);
  EXPECT_EQ(copy->GetStep(), 2);
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IHatch>(same.front())->GetX(), 3);
  auto bounds = zvapi::QueryPtr<zvapi::IBoundariesObject>(same.front());
  ASSERT_EQ(bounds->GetBoundaryObjects().size(), 1u);
  // The copied hatch is still bounded by the original square, as copying a hatch alone does not
  // copy its boundary.
  EXPECT_TRUE(zvapi::IsSameObject(bounds->GetBoundaryObjects().front(), Obj(square)));
  // Shifted by (0, 5) after twice the size and a quarter turn about (10, 0).
  const double moved[] = {0, 5, 10, 0, 2, 90};
  for (int position = 1; position <= 6; ++position)
    settings->SetSetting(position, moved[position - 1]);
  auto turned = doc->CopyObjects({Drv().Object(segment)}, settings);
  ASSERT_EQ(turned.size(), 1u);
  auto line = zvapi::QueryPtr<zvapi::ILineSegment>(turned.front());
  // The start (0, 0) lies 10 left of the base point. Doubled that is (-20, 0), turned by 90 it is
  // (0, -20), so it lands on (10, -20), and the shift brings it to (10, -15). The end is the base
  // point itself and only shifts to (10, 5).
  EXPECT_NEAR(line->GetX1(), 10, 1e-9);
  EXPECT_NEAR(line->GetY1(), -15, 1e-9);
  EXPECT_NEAR(line->GetX2(), 10, 1e-9);
  EXPECT_NEAR(line->GetY2(), 5, 1e-9);
  Drv().FailNext("CopyObjects");
  EXPECT_TRUE(doc->CopyObjects({Drv().Object(segment)}, settings).empty());

  // A group copies itself into its own document, in the current view; not into another one.
  auto group = doc->GetDrawingGroups()->NewGroup(true, L"");
  group->AddObjects({Drv().Object(hatch)});
  // The new view becomes the current one, which is why the copied hatch is expected in it and not
  // in the view of its source.
  const int view = Drv().AddView(100, 0, 1);
  auto copied = group->CopyToDocument(zvapi::QueryPtr<zvapi::IZelvraDocument>(doc));
  ASSERT_TRUE(copied);
  const auto members = copied->GetObjects({zvapi::zvDrHatch});
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(zvapi::QueryPtr<zvapi::IDrawingObject>(members.front())->GetView()->GetNumber(), view);
  // From here on the driver's Doc2D is the second drawing, while doc still points to the first,
  // where the group and the hatch live.
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  EXPECT_FALSE(group->CopyToDocument(zvapi::QueryPtr<zvapi::IZelvraDocument>(Drv().Doc2D())));
  copied->Remove();
  // Dropped without its final call, the temporary group gives the hatch back to the drawing.
  group.reset();
  EXPECT_TRUE(doc->DrawingModel().Find(hatch));
  // Group number 0 in the model means the hatch belongs to no group.
  EXPECT_EQ(doc->DrawingModel().Find(hatch)->group, 0);
}

TEST_F(ShapesTest, NurbsAndApproximationFromObjects) {
  const int arc = Drv().AddArc(0, 0, 10, 0, 90, false);
  zvapi::INurbsPtr nurbs = View()->GetNurbses()->MakeFromObject(Obj(arc));
  ASSERT_TRUE(nurbs);
  auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(nurbs);
  ASSERT_TRUE(object->Update());
  EXPECT_NEAR(object->GetCurve2D()->GetLength(), 5 * kPi, 1e-6);
  // A NURBS back to arcs and segments, within the tolerance of the source.
  auto fitted = zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Doc2D()->CurveApproximation(
      zvapi::QueryPtr<zvapi::IZelvraAPIObject>(object), 0.01, 0, false, true));
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->GetDrawingObjectType(), zvapi::zvDrContour);
  zvapi::ICurve2DPtr fit = fitted->GetCurve2D();
  // Checks 13 points of the true arc, not of the NURBS. The step 7.5 is exact in binary, so the
  // loop does reach 90.
  for (double t = 0; t <= 90; t += 7.5) {
    const double x = 10 * std::cos(t * kPi / 180), y = 10 * std::sin(t * kPi / 180);
    EXPECT_LE(fit->DistanceToPoint(x, y), 0.01 + 1e-9) << t;
  }
  // An unknown variable gives NaN. An assignment returns its value and keeps the variable, so w is
  // 14 for the division below until ClearVariables removes it.
  EXPECT_TRUE(std::isnan(Math()->Evaluate(L"w")));
  EXPECT_EQ(Math()->Evaluate(L"w = 2 * (3 + 4)"), 14);
  EXPECT_EQ(Math()->Evaluate(L"w / 7"), 2);
  Math()->ClearVariables();
  EXPECT_TRUE(std::isnan(Math()->Evaluate(L"w")));
}

}  // namespace
