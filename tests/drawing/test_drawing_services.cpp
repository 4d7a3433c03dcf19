// The library's drawing primitives, plane geometry with the host's math service and cursor step,
// object descriptions, control values and keys, against the stand-in host in-process.
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

using seams::NewDrawing;
using seams::NewPart;
using seams::TheHost;

zvapi::IDrawingContainerPtr ActiveContainer() {
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
}

// Finds the host's own record behind an interface pointer, which lets a test read the style shown
// and the number of updates. Callers mostly use the result unchecked, so the object must belong to
// doc.
host::DrawingItem* Item(host::Document2D& doc, const zvapi::IAPIObjectPtr& object) {
  return doc.DrawingModel().FindByIdentity(object.get());
}

// Checks each creator from two sides: the geometry through the returned interface, and the style
// and updates through the host's record of the object.
TEST(DrawingPrimitives, EachCreatorSetsGeometryStyleAndUpdates) {
  host::Document2D& doc = NewDrawing();
  const zvapi::IDrawingContainerPtr container = ActiveContainer();
  ASSERT_TRUE(container);

  const zvapi::ILineSegmentPtr seg = LineSeg(container, 1, 2, 3, 4, 2);
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->GetX1(), 1);
  EXPECT_EQ(seg->GetY2(), 4);
  auto* segItem = Item(doc, zvapi::IAPIObjectPtr(seg));
  EXPECT_EQ(segItem->shownStyle, 2);
  // One update is enough to bring over geometry and style together; a second would mean the
  // creator updates halfway, and pending changes would mean it set something after updating.
  EXPECT_EQ(segItem->updates, 1);
  EXPECT_FALSE(segItem->HasPending());

  const zvapi::ICirclePtr circle = Circle(container, 5, 6, 7, 3);
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->GetRadius(), 7);
  EXPECT_EQ(Item(doc, zvapi::IAPIObjectPtr(circle))->shownStyle, 3);

  // Angles go to the host as given, in degrees.
  const zvapi::IArcPtr arc = ArcByAngle(container, 0, 0, 10, 0, 90, true, 1);
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->GetAngle1(), 0);
  EXPECT_EQ(arc->GetAngle2(), 90);
  EXPECT_TRUE(arc->GetDirection());

  // End points that are not on the circle give their directions from the centre.
  const zvapi::IArcPtr byPoints = ArcByPoints(container, 0, 0, 5, 20, 0, 0, -3, false, 1);
  ASSERT_TRUE(byPoints);
  // The start point (20, 0) lies in direction 0 and the end point (0, -3) straight down, at 270
  // rather than -90. The arc keeps radius 5, so it starts at x = 5 and not at 20.
  EXPECT_EQ(byPoints->GetAngle1(), 0);
  EXPECT_NEAR(byPoints->GetAngle2(), 270, 1e-12);
  EXPECT_NEAR(byPoints->GetX1(), 5, 1e-12);

  const zvapi::IPointPtr point = Point(container, 8, 9, 6);
  ASSERT_TRUE(point);
  EXPECT_EQ(Item(doc, zvapi::IAPIObjectPtr(point))->shownStyle, 6);

  const zvapi::ISymbols2DContainerPtr symbols =
      zvapi::QueryPtr<zvapi::ISymbols2DContainer>(container);
  const zvapi::IAxisLinePtr axis = AxisLine(symbols, 0, 0, 10, 0);
  ASSERT_TRUE(axis);
  EXPECT_EQ(Item(doc, zvapi::IAPIObjectPtr(axis))->updates, 1);

  const zvapi::ICentreMarkerPtr marker = CentreMarker(symbols, 1, 1, zvapi::zvCMTwoAxis, 5);
  ASSERT_TRUE(marker);
  for (auto axisKind :
       {zvapi::zvAxisXPlus, zvapi::zvAxisXMinus, zvapi::zvAxisYPlus, zvapi::zvAxisYMinus})
    EXPECT_EQ(marker->GetSemiAxisLength(axisKind), 5);
  // The order of the calls is recorded only on the host's concrete class, hence the cast.
  auto* markerItem =
      dynamic_cast<host::CentreMarkerObject*>(Item(doc, zvapi::IAPIObjectPtr(marker)));
  ASSERT_TRUE(markerItem);
  const std::vector<zvapi::zvSemiAxisTypeEnum> order{zvapi::zvAxisXMinus, zvapi::zvAxisYMinus,
                                                     zvapi::zvAxisXPlus, zvapi::zvAxisYPlus};
  // The creator sets the minus semi-axes before the plus ones; the equal lengths checked above
  // could not show a change of that order.
  EXPECT_EQ(markerItem->axisOrder, order);

  // One segment, one circle, two arcs, one point, one axis line and one marker: no creator leaves
  // a helper object behind.
  EXPECT_EQ(doc.DrawingModel().Items().size(), 7u);
}

// The other arguments are usable, so the missing container alone accounts for the null result.
TEST(DrawingPrimitives, NoContainerNoObject) {
  NewDrawing();
  EXPECT_FALSE(LineSeg(nullptr, 0, 0, 1, 1, 1));
  EXPECT_FALSE(Circle(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(ArcByAngle(nullptr, 0, 0, 1, 0, 90, false, 1));
  EXPECT_FALSE(Point(nullptr, 0, 0, 1));
  EXPECT_FALSE(AxisLine(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(CentreMarker(nullptr, 0, 0, zvapi::zvCMTwoAxis, 1));
}

TEST(DrawingPrimitives, ActiveViewAndGroupsNeedA2DDocument) {
  NewDrawing();
  EXPECT_TRUE(GetActiveView());
  zvapi::IDrawingGroupPtr group = NewGroup(true);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->IsTemporary());
  EXPECT_FALSE(NewGroup(false)->IsTemporary());
  // A part is an active document but has no 2D view, which is a different case from having no
  // document at all, tried next.
  NewPart();
  EXPECT_FALSE(GetActiveView());
  EXPECT_FALSE(NewGroup(true));
  seams::NoActiveDocument();
  EXPECT_FALSE(GetActiveView());
  EXPECT_FALSE(NewGroup(true));
}

// Runs through the four combinations of switching undo off and recording being on beforehand.
// Recording during the update is expected only when it was on and was not switched off, and
// afterwards it must be as it was before.
TEST(DrawingPrimitives, SetObjectStyleRestoresTheRecordingState) {
  const struct {
    bool disableUndo, recordingBefore;
    bool recordingDuringUpdate;
  } cases[] = {
      {false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    host::Document2D& doc = NewDrawing();
    const zvapi::ILineSegmentPtr seg = LineSeg(ActiveContainer(), 0, 0, 1, 0, 1);
    doc.DrawingModel().undoRecording = c.recordingBefore;
    // Empties the journal after LineSeg, whose own update would otherwise be among the entries
    // examined.
    TheHost().journal.TakeNew();
    SetObjectStyle(zvapi::QueryPtr<zvapi::IDrawingObject>(seg), 4, c.disableUndo);
    EXPECT_EQ(Item(doc, zvapi::IAPIObjectPtr(seg))->shownStyle, 4);
    EXPECT_EQ(doc.IsUndoEnabled(), c.recordingBefore) << c.disableUndo << c.recordingBefore;
    const auto updates = TheHost().journal.OfKind("update");
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().Text("undo"), c.recordingDuringUpdate ? "true" : "false");
    int undoCalls = 0;
    for (const auto& entry : TheHost().journal.TakeNew()) undoCalls += entry.Kind() == "undo";
    // Switching off and restoring make two calls, even when recording was off to begin with;
    // without the request the undo state is not touched at all.
    EXPECT_EQ(undoCalls, c.disableUndo ? 2 : 0);
  }
  // Without a 2D document nothing is changed.
  host::Document2D& doc = NewDrawing();
  const zvapi::ILineSegmentPtr seg = LineSeg(ActiveContainer(), 0, 0, 1, 0, 1);
  // The segment still belongs to the drawing, but the active document is now a part, so the style
  // stays 1.
  NewPart();
  SetObjectStyle(zvapi::QueryPtr<zvapi::IDrawingObject>(seg), 4, true);
  EXPECT_EQ(Item(doc, zvapi::IAPIObjectPtr(seg))->shownStyle, 1);
}

TEST(PlaneGeometryWithHost, CursorStepOfTheActiveDocument) {
  host::Document2D& doc = NewDrawing();
  double length = 7.4;
  EXPECT_FALSE(CorrectLengthByCursorStep(length));  // step movement off
  EXPECT_EQ(length, 7.4);
  doc.Frame().stepMode = true;
  doc.Frame().step = 5;
  EXPECT_TRUE(CorrectLengthByCursorStep(length));
  // 7.4 is 1.48 steps of 5, which rounds to one step.
  EXPECT_EQ(length, 5);
  for (double badStep : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    doc.Frame().step = badStep;
    // Reset on each round so that a change made by one bad step cannot hide behind the next.
    length = 7.4;
    EXPECT_FALSE(CorrectLengthByCursorStep(length));
    EXPECT_EQ(length, 7.4);
  }
  doc.Frame().step = 2;
  // (0, 0) to (3, 4) is 5 long and becomes 6 in the same direction.
  double x2 = 3, y2 = 4;
  // Length 5 is 2.5 steps of 2 and rounds up to 3 steps, so both coordinates are scaled by 6 / 5:
  // 3 becomes 3.6 and 4 becomes 4.8.
  EXPECT_TRUE(CorrectPointsByCursorStep(0, 0, x2, y2));
  EXPECT_NEAR(x2, 3.6, 1e-12);
  EXPECT_NEAR(y2, 4.8, 1e-12);
  x2 = 4;
  y2 = 0;
  // Length 4 is already two whole steps, so there is nothing to correct and the answer is false.
  EXPECT_FALSE(CorrectPointsByCursorStep(0, 0, x2, y2));
  EXPECT_EQ(x2, 4);
  // Correcting points needs the host's math service; without it the end point stays as given.
  TheHost().provideMath2D = false;
  x2 = 3;
  y2 = 4;
  EXPECT_FALSE(CorrectPointsByCursorStep(0, 0, x2, y2));
  EXPECT_EQ(x2, 3);
  // The host is shared by the whole program, so the service has to be back before the next check
  // or test.
  TheHost().provideMath2D = true;
  seams::NoActiveDocument();
  length = 7.4;
  EXPECT_FALSE(CorrectLengthByCursorStep(length));
  EXPECT_EQ(length, 7.4);
}

TEST(PlaneGeometryWithHost, LineIntersectionsAndDistance) {
  // Makes sure the host exists when this test runs alone; no document is needed here.
  TheHost();
  double xp = -1, yp = -1;
  // A line is a point and an angle in degrees: y = x and y = 10 - x meet at (5, 5).
  EXPECT_TRUE(IntersectLineLine(0, 0, 45, 10, 0, 135, xp, yp));
  EXPECT_NEAR(xp, 5, 1e-9);
  EXPECT_NEAR(yp, 5, 1e-9);
  xp = yp = -1;
  // Angles 0 and 180 are the same direction, so these lines are parallel. The outputs keep the -1
  // set above, which shows that a failed call does not write to them.
  EXPECT_FALSE(IntersectLineLine(0, 0, 0, 0, 1, 180, xp, yp));
  EXPECT_EQ(xp, -1);
  // The first four numbers are the segment's ends and the rest the line: a vertical segment
  // crosses the x axis at the origin.
  EXPECT_TRUE(IntersectLineSegLine(0, -5, 0, 5, -10, 0, 0, xp, yp));
  EXPECT_NEAR(xp, 0, 1e-9);
  EXPECT_NEAR(yp, 0, 1e-9);
  xp = yp = -1;
  // The segment now starts at y = 1 and stops short of the axis. Prolonged it would cross at the
  // origin, so this tells a segment from a line.
  EXPECT_FALSE(IntersectLineSegLine(0, 1, 0, 5, -10, 0, 0, xp, yp));
  EXPECT_EQ(yp, -1);
  TheHost().provideMath2D = false;
  EXPECT_FALSE(IntersectLineLine(0, 0, 45, 10, 0, 135, xp, yp));
  EXPECT_EQ(xp, -1);
  // The distance has an answer without the math service.
  EXPECT_NEAR(DistancePointLine(3, 4, 0, 0, 0), 4, 1e-12);
  TheHost().provideMath2D = true;
  // The line is y = x, and (3, 4) is |3 - 4| / sqrt(2) away from it.
  EXPECT_NEAR(DistancePointLine(3, 4, 1, 1, 45), 1 / std::sqrt(2.0), 1e-12);
}

TEST(ObjectDescriptions, TypesAndNames) {
  host::Document2D& doc = NewDrawing();
  const std::wstring missing = LoadStr(IDS_MISSING_OBJ);
  // An empty text would let the comparisons below pass for an object that got no description.
  ASSERT_FALSE(missing.empty());
  const zvapi::ILineSegmentPtr seg = LineSeg(ActiveContainer(), 0, 0, 1, 0, 1);
  EXPECT_EQ(GetObjectType(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(seg)), L"Line segment");
  EXPECT_EQ(GetObjectType(nullptr), missing);
  (void)doc;

  host::Document3D& part = NewPart();
  host::ModelObject& boss = part.Model().Add(L"Boss", host::kModelFeature, 0);
  // The last argument links the face to its parent; 0, as for the boss and the edge, means none.
  host::ModelObject& face = part.Model().Add(L"", host::kModelFace, boss.id);
  host::ModelObject& named = part.Model().Add(L"Top face", host::kModelFace, boss.id);
  host::ModelObject& loose = part.Model().Add(L"", host::kModelEdge, 0);
  auto ptr = [](host::ModelObject& o) {
    return zvapi::IModelObjectPtr(static_cast<zvapi::IModelObject*>(&o));
  };
  EXPECT_EQ(GetObjectType(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(ptr(face))), L"Face");
  // An unnamed object is described by its type followed by its parent's name. A name of its own
  // replaces both, and without a parent the type stands alone.
  EXPECT_EQ(GetObjectName(ptr(face)), L"Face. Boss");
  EXPECT_EQ(GetObjectName(ptr(named)), L"Top face");
  EXPECT_EQ(GetObjectName(ptr(loose)), L"Edge");
  EXPECT_EQ(GetObjectName(nullptr), missing);
  // An object that is neither a drawing nor a model object.
  EXPECT_EQ(GetObjectType(zvapi::IZelvraAPIObjectPtr(new host::GenericObject)), missing);

  // Taken while the part is still open, as named refers into the part's model.
  const zvapi::IModelObjectPtr kept = ptr(named);
  seams::NoActiveDocument();
  // Both objects were described above; with no active document the same calls fall back to the
  // missing-object text.
  EXPECT_EQ(GetObjectType(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(seg)), missing);
  EXPECT_EQ(GetObjectName(kept), missing);
}

// Both ends of the range 1 to 10 are valid, and NaN is not. The last two rows hold 5, inside the
// range, and still fail: the control's kind decides before its value.
TEST(ControlValues, RangeTestByKind) {
  NewDrawing();
  // Needs the host that NewDrawing has just made sure of, or the command would have no controls.
  seams::TestCommand command;
  zvapi::IPropertyControlsPtr controls = command.GetPropertyControls();
  ASSERT_TRUE(controls);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    zvapi::ControlTypeEnum kind;
    double value;
    bool valid;
  } cases[] = {
      {zvapi::zvControlEditLength, 10, true}, {zvapi::zvControlEditLength, 10.0001, false},
      {zvapi::zvControlEditLength, 1, true},  {zvapi::zvControlEditLength, 0.9999, false},
      {zvapi::zvControlEditAngle, 5, true},   {zvapi::zvControlEditLength, nan, false},
      {zvapi::zvControlSpinReal, 10, true},   {zvapi::zvControlSpinReal, 11, false},
      {zvapi::zvControlEditStr, 5, false},    {zvapi::zvControlEditReal, 5, false},
  };
  for (const auto& c : cases) {
    zvapi::IPropertyControlPtr control = controls->Add(c.kind);
    ASSERT_TRUE(control) << c.kind;
    // Range and value go in through whichever interface the control answers, edit or spin.
    if (auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
      edit->SetRange(1, 10);
      edit->SetValue(c.value);
    }
    if (auto spin = zvapi::QueryPtr<zvapi::IPropertySpinEdit>(control)) {
      spin->SetRange(1, 10);
      spin->SetValue(c.value);
    }
    EXPECT_EQ(IsValidCtrlVal(control), c.valid) << c.kind << " " << c.value;
  }
  EXPECT_FALSE(IsValidCtrlVal(nullptr));
}

TEST(Keys, HeldDownThroughTheApplicationServices) {
  TheHost().Services().keysDown[17] = true;
  EXPECT_TRUE(IsKeyDown(17));
  EXPECT_FALSE(IsKeyDown(16));
  // The code goes to the host as the byte it is.
  TheHost().Services().keysDown[0xA2] = true;
  // -94 and 0xA2 (162) are the same eight bits, since 256 - 94 = 162. Widening the signed value
  // without masking would ask about a different key.
  EXPECT_TRUE(IsKeyDown(int8_t(-94)));
  // Key 17 is still marked as held, so the false answer comes from the missing services alone.
  TheHost().provideServices = false;
  EXPECT_FALSE(IsKeyDown(17));
  TheHost().provideServices = true;
  // Key states live in the shared host and would otherwise look held to later tests.
  TheHost().Services().keysDown[17] = false;
  TheHost().Services().keysDown[0xA2] = false;
}

}  // namespace

// Every module hands out the one address of an identifier, but a query may come with the text from
// anywhere: a copy answers the same interface, and a text that differs in case or length none.
TEST(InterfaceQueries, AnIdentifierTextFromElsewhereIsComparedWhole) {
  NewDrawing();
  const zvapi::ILineSegmentPtr seg = LineSeg(ActiveContainer(), 0, 0, 1, 1, 1);
  ASSERT_TRUE(seg);
  struct Case {
    const char* name;
    zvapi::IAPIObjectIID iid, text;
  };
  const Case cases[] = {
      {"IAPIObject", zvapi::IAPIObject::IID, zvapi::IAPIObject::IIDText},
      {"IZelvraAPIObject", zvapi::IZelvraAPIObject::IID, zvapi::IZelvraAPIObject::IIDText},
      {"IDrawingObject", zvapi::IDrawingObject::IID, zvapi::IDrawingObject::IIDText},
      {"ILineSegment", zvapi::ILineSegment::IID, zvapi::ILineSegment::IIDText},
      {"IText (not a segment's)", zvapi::IText::IID, zvapi::IText::IIDText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Null for IText, which a segment does not implement; the copies must then answer null too.
    void* const shared = seg->QueryInterface(c.iid);
    std::wstring copy = c.text;
    // The copy must sit at another address, or the next check would pass on comparing pointers
    // alone.
    ASSERT_NE(copy.c_str(), c.iid);
    EXPECT_EQ(seg->QueryInterface(copy.c_str()), shared);
    std::wstring lower = copy;
    for (wchar_t& ch : lower) ch = wchar_t(std::towlower(wint_t(ch)));
    std::wstring upper = copy;
    for (wchar_t& ch : upper) ch = wchar_t(std::towupper(wint_t(ch)));
    // One of the two differs from the identifier (each is written in one case).
    EXPECT_EQ(seg->QueryInterface(lower.c_str()) == shared, lower == copy || !shared);
    // With shared null every spelling answers null, so the comparison is true whatever the case;
    // that is what the second half of the expected value allows for.
    EXPECT_EQ(seg->QueryInterface(upper.c_str()) == shared, upper == copy || !shared);
    // One character short and, next, one too many: matching only a common beginning would accept
    // one of them.
    EXPECT_EQ(seg->QueryInterface(copy.substr(0, copy.size() - 1).c_str()), nullptr);
    EXPECT_EQ(seg->QueryInterface((copy + L"0").c_str()), nullptr);
  }
  // A null identifier has no text to compare and must be answered before any is read.
  EXPECT_EQ(seg->QueryInterface(nullptr), nullptr);
}
