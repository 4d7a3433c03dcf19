// Holes placed by the cursor: moves and clicks through the states of the process, the stored
// macro object with its record, the cursor step and the kind's least length, holes bound to a
// curve with their outline clipped to it, and the phantom updated in place while it follows.
#include <cmath>
#include <cstring>

#include "hole_fixture.h"
#include "zellib_res.h"

namespace {

using zvapi::zvCheckFixed;

class HolePlacementTest : public HoleSessionTest {
 protected:
  zvapi::IPropertyEditPtr Edit(int id) { return zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(id)); }
  host::MacroObject* Phantom() {
    for (host::DrawingItem* item : Model().Items())
      if (auto* m = dynamic_cast<host::MacroObject*>(item); m && Model().IsTemporary(*item))
        return m;
    return nullptr;
  }
  std::vector<host::SegmentObject*> Segments(const host::MacroObject* macro) {
    std::vector<host::SegmentObject*> out;
    for (host::DrawingItem* item : Model().Items())
      if (auto* s = dynamic_cast<host::SegmentObject*>(item); s && item->place.macro == macro->id)
        out.push_back(s);
    return out;
  }
  // A field of the stored record: l1 lies after the 19 bytes of the common part, the two build
  // types and dr.
  static double RecordL1(const host::MacroObject* macro) {
    double l1 = 0;
    const std::vector<uint8_t>& r = macro->parameters->record;
    if (r.size() >= 43) std::memcpy(&l1, r.data() + 35, 8);
    return l1;
  }
};

TEST_F(HolePlacementTest, ASimpleHoleByTwoClicks) {
  Drv().RunCommand(49);
  Drv().Move(100, 50);
  EXPECT_EQ(Drv().Click(100, 50).answer.Get("answer") != nullptr, true);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_ANGLE_LENGTH));
  Drv().Move(130, 90);
  EXPECT_EQ(Drv().Process()->Interface()->GetCursorText(), L"Length 50.00  Angle 53.13\u00b0");
  Drv().Click(130, 90);
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  const host::MacroObject* hole = stored[0];
  EXPECT_EQ(hole->shown.x, 100);
  EXPECT_EQ(hole->shown.y, 50);
  EXPECT_NEAR(hole->shown.angle, 53.130102, 1e-6);
  EXPECT_FALSE(hole->shown.mirror);
  EXPECT_EQ(hole->shown.name, Text(IDS_HOLE));
  EXPECT_EQ(hole->parameters->objectType, 49);
  EXPECT_EQ(hole->parameters->identity, Drv().Options().identity);
  EXPECT_FALSE(hole->parameters->path.empty());
  EXPECT_EQ(hole->parameters->record.at(0), 5);
  EXPECT_NEAR(RecordL1(hole), 50, 1e-9);
  EXPECT_EQ(Segments(hole).size(), 5u);
  // The process is back at the base point for the next hole, with angle 0.
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 0);
  EXPECT_EQ(Edit(IDS_BASE_POINT)->GetCheckState(), zvapi::zvCheckCurrent);
  // The marking property, empty without a thread; both library flags on.
  EXPECT_EQ(Model().properties->ValuesJson(hole->id), R"({"246705993156":""})");
  EXPECT_EQ(hole->libraryFlags[0], true);
  EXPECT_EQ(hole->libraryFlags[1], true);
  ASSERT_NE(Phantom(), nullptr);
  EXPECT_EQ(Phantom()->shown.angle, 0);
  // The next move moves the new phantom, not the stored hole.
  Drv().Move(10, 10);
  EXPECT_EQ(Phantom()->shown.x, 10);
  EXPECT_EQ(stored[0]->shown.x, 100);
}

TEST_F(HolePlacementTest, TheCursorStepAndTheLeastLength) {
  ASSERT_TRUE(Drv().SetCursorStep(true, 5));
  Drv().RunCommand(49);
  Drv().Click(100, 50);
  Drv().Move(131, 91);
  EXPECT_EQ(Edit(IDS_L1)->GetValue(), 50);
  Drv().Click(131, 91);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_NEAR(RecordL1(Stored()[0]), 50, 1e-9);
  ASSERT_TRUE(Drv().SetCursorStep(false, 5));

  // The angle fixed first: the length state. A click at the base point stores the least
  // length the move showed, never 0.
  Drv().Click(0, 0);
  Drv().ListCommand(IDS_ANGLE, 0);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_L1));
  Drv().Move(0, 0);
  EXPECT_EQ(Edit(IDS_L1)->GetValue(), 0.0001);
  Drv().Click(0, 0);
  ASSERT_EQ(Stored().size(), 2u);
  EXPECT_EQ(RecordL1(Stored()[1]), 0.0001);
  // Behind the base point the hole turns round; the axial length is never negative.
  Drv().Click(0, 0);
  Drv().ListCommand(IDS_ANGLE, 0);
  Drv().Move(-20, 3);
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 180);
  EXPECT_NEAR(Edit(IDS_L1)->GetValue(), 20, 1e-9);
}

TEST_F(HolePlacementTest, AHoleOnASegmentSlidesAlongItAndIsClippedToIt) {
  const int segment = Drv().AddSegment(0, 0, 200, 0);
  Drv().RunCommand(49);
  Drv().Move(50, 0.5);
  EXPECT_EQ(Drv().Process()->Cursor(), zvapi::zvCursorCatch);
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{segment});
  Drv().Move(50, 30);
  EXPECT_EQ(Drv().Process()->Cursor(), zvapi::zvCursorDefault);
  Drv().Move(50, 0.5);
  Drv().Click(50, 0.5);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_PUT_ON_OBJ));
  // The base point slides on the segment; the hole points to the cursor's side.
  Drv().Move(60, -10);
  double x = 0, y = 0;
  Edit(IDS_BASE_POINT)->GetPoint(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(60.0, 0.0));
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 270);
  Drv().Move(60, 10);
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 90);
  // Along the normal the click fixes point and angle; the length follows the cursor's foot.
  Drv().Click(60, 10);
  EXPECT_EQ(Edit(IDS_ANGLE)->GetCheckState(), zvCheckFixed);
  Drv().Move(75, 40);
  EXPECT_NEAR(Edit(IDS_L1)->GetValue(), 40, 1e-9);
  Drv().Click(75, 40);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]->shown.x, 60);
  EXPECT_EQ(Stored()[0]->shown.angle, 90);
}

TEST_F(HolePlacementTest, EdgesOfAHoleAtAnAngleToItsCurveStartOnTheCurve) {
  Drv().AddSegment(-100, -100, 100, 100);
  Drv().RunCommand(49);
  Drv().Move(0, 0);
  Drv().Click(0, 0);  // binds the line
  Drv().Click(0, 0);  // the base point on it, along the normal
  // The angle set free again and the normal switched off: the hole turns to the cursor.
  Drv().ListCommand(IDS_ANGLE, 0);
  Drv().SetValue(IDS_BY_NORMAL, L"0");
  EXPECT_EQ(Prompt(), Text(IDS_HINT_ANGLE_LENGTH));
  const int macro = Phantom()->id;
  Drv().Move(30, 0);
  ASSERT_NE(Phantom(), nullptr);
  EXPECT_EQ(Phantom()->id, macro);  // moved and redrawn in place
  const auto edges = Segments(Phantom());
  ASSERT_GE(edges.size(), 2u);
  // The upper edge is shortened to the line, the lower one lengthened back to it.
  EXPECT_NEAR(edges[0]->shown.x1, 5, 1e-9);
  EXPECT_NEAR(edges[0]->shown.y1, 5, 1e-9);
  EXPECT_NEAR(edges[0]->shown.x2, 30, 1e-9);
  EXPECT_NEAR(edges[1]->shown.x1, -5, 1e-9);
  EXPECT_NEAR(edges[1]->shown.y1, -5, 1e-9);
  EXPECT_EQ(Drv().Doc2D()->OpenLocalSystems(), 0);
  // Moving on keeps the phantom's macro object and gives it new objects.
  const int firstEdge = edges[0]->id;
  Drv().Move(40, 0);
  EXPECT_EQ(Phantom()->id, macro);
  EXPECT_NE(Segments(Phantom())[0]->id, firstEdge);
  EXPECT_EQ(Model().Find(firstEdge), nullptr);
  EXPECT_NEAR(Segments(Phantom())[0]->shown.x2, 40, 1e-9);
}

TEST_F(HolePlacementTest, EditingAStoredHoleStoresItInPlace) {
  HoleRecord r;
  const int id = Drv().AddMacro(49, Drv().Options().identity, r.Bytes(), 10, 20, 0);
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(49);
  Drv().SetValue(IDS_L1, L"45");
  // Ready and without automatic creation: a click beside the phantom stores nothing, one on it
  // stores the edited object and ends the edit.
  EXPECT_TRUE(std::get<bool>(*Drv().Click(10, 80).answer.Get("answer")));
  EXPECT_NEAR(RecordL1(dynamic_cast<host::MacroObject*>(Model().Find(id))), 30, 1e-9);
  EXPECT_FALSE(std::get<bool>(*Drv().Click(30, 25).answer.Get("answer")));
  EXPECT_EQ(Drv().Process(), nullptr);
  auto* edited = dynamic_cast<host::MacroObject*>(Model().Find(id));
  ASSERT_NE(edited, nullptr);
  EXPECT_NEAR(RecordL1(edited), 45, 1e-9);
  EXPECT_EQ(Segments(edited).size(), 5u);
  EXPECT_EQ(Segments(edited)[0]->shown.x2, 45);
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(HolePlacementTest, AnInvalidHoleFixesNothingAndSaysSo) {
  HoleRecord r;
  r.holeType = 1;
  r.d2 = 8;  // a countersink narrower than the hole
  const int id = Drv().AddMacro(50, Drv().Options().identity, r.Bytes());
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(50);
  Drv().ListCommand(IDS_BASE_POINT, 0);
  Drv().TakeJournal();
  Drv().Click(5, 5);
  EXPECT_EQ(Take("message").size(), 1u);
  EXPECT_NE(Edit(IDS_BASE_POINT)->GetCheckState(), zvCheckFixed);
}

// A hole on a horizontal segment, stored with its curve reference; the segment then moved,
// turned and deleted, and command 56 putting the hole back.
class HoleOnCurveTest : public HolePlacementTest {
 protected:
  void SetUp() override {
    HolePlacementTest::SetUp();
    segment = Drv().AddSegment(0, 0, 200, 0);
    Drv().RunCommand(49);
    Drv().Move(50, 0.5);
    Drv().Click(50, 0.5);
    Drv().Move(60, 10);
    Drv().Click(60, 10);
    Drv().Move(60, 40);
    Drv().Click(60, 40);
    Drv().Stop();
    ASSERT_EQ(Stored().size(), 1u);
    hole = Stored()[0]->id;
  }
  zvapi::IZelvraDocument2DPtr Doc() {
    return zvapi::QueryPtr<zvapi::IZelvraDocument2D>(Drv().Doc2D());
  }
  host::MacroObject* Hole() { return dynamic_cast<host::MacroObject*>(Model().Find(hole)); }
  zvapi::IUserDataStoragePtr Storage() {
    auto storages = Doc()->GetUserDataStoragesMng()->GetStorages(Drv().Object(hole));
    return storages ? storages->GetStorage(L"HoleStorage") : nullptr;
  }
  std::vector<int> ChildIds() {
    std::vector<int> ids;
    for (host::DrawingItem* item : Model().Items())
      if (item->place.macro == hole) ids.push_back(item->id);
    return ids;
  }
  int segment = 0, hole = 0;
};

TEST_F(HoleOnCurveTest, TheStoredHoleKeepsItsCurveBesideItsRecord) {
  EXPECT_EQ(Hole()->shown.x, 60);
  EXPECT_EQ(Hole()->shown.angle, 90);
  zvapi::IUserDataStoragePtr storage = Storage();
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->GetKeys(),
            (std::vector<std::wstring>{L"Curve", L"CurveParam", L"SlopeAngle"}));
  const auto curve = storage->GetObjects(L"Curve");
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(Model().IdOf(curve[0].get()), segment);
  double px = 0, py = 0, t = 0, a = 0;
  zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Object(segment))
      ->GetCurve2D()
      ->Project(60, 0, px, py, t, a);
  EXPECT_EQ(storage->GetValue(L"CurveParam").value, t);
  EXPECT_EQ(storage->GetValue(L"SlopeAngle").value, 0);
  // Editing it finds its curve again and starts without a warning.
  Drv().TakeJournal();
  ASSERT_TRUE(Drv().EditObject(hole));
  Drv().RunCommand(49);
  EXPECT_EQ(Take("message").size(), 0u);
}

TEST_F(HoleOnCurveTest, CommandFiftySixPutsTheHoleBackOntoItsCurve) {
  // Moved along its normal: the hole is moved, not redrawn.
  ASSERT_TRUE(Doc()->MoveObjects({Drv().Object(segment)}, 0, 3));
  const std::vector<int> children = ChildIds();
  // An edit before the update warns that the curve changed.
  Drv().TakeJournal();
  ASSERT_TRUE(Drv().EditObject(hole));
  Drv().RunCommand(49);
  auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), host::Utf8(Text(IDS_ERR_CURVE_CHANGED)));
  Drv().Stop();
  Drv().EditObject(0);
  Drv().RunCommand(56);
  EXPECT_EQ(Hole()->shown.x, 60);
  EXPECT_EQ(Hole()->shown.y, 3);
  EXPECT_EQ(Hole()->shown.angle, 90);
  EXPECT_EQ(ChildIds(), children);
  // An update is no pick: the curve is not left highlighted.
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{});
  // Turned about the base point: re-placed at the new normal and redrawn.
  ASSERT_TRUE(Doc()->RotateObjects({Drv().Object(segment)}, 60, 3, 10));
  Drv().RunCommand(56);
  EXPECT_NEAR(Hole()->shown.angle, 100, 1e-9);
  EXPECT_NE(ChildIds(), children);
  // A hole that fits its curve is left alone.
  const std::vector<int> redrawn = ChildIds();
  Drv().RunCommand(56);
  EXPECT_EQ(ChildIds(), redrawn);
}

TEST_F(HoleOnCurveTest, AHoleWhoseCurveIsGoneIsOfferedForSelection) {
  Doc()->DeleteObjects({Drv().Object(segment)});
  const std::vector<int> children = ChildIds();
  Drv().TakeJournal();
  Drv().AnswerNextMessage(zvapi::zvButtonYes);
  Drv().RunCommand(56);
  auto messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), host::Utf8(Text(IDS_WITHOUTCURVE)));
  EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{hole});
  EXPECT_EQ(ChildIds(), children);
  // No progress indicator for one object.
  EXPECT_TRUE(Drv().JournalOf("progress-start").empty());
  // Its edit warns that the curve is missing.
  ASSERT_TRUE(Drv().EditObject(hole));
  Drv().RunCommand(49);
  messages = Take("message");
  ASSERT_GE(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), host::Utf8(Text(IDS_ERR_CURVE_MISSING)));
}

TEST_F(HoleOnCurveTest, TwoHolesShowProgressAndAMirroredHoleReadsUnmirrored) {
  Drv().AddSegment(0, 50, 10, 50);
  HoleRecord r;
  const int other = Drv().AddMacro(49, Drv().Options().identity, r.Bytes(), 10, 10, 30);
  auto macro = zvapi::QueryPtr<zvapi::IMacroObject>(Drv().Object(other));
  macro->SetPlacement(10, 10, 30, true);
  zvapi::QueryPtr<zvapi::IDrawingObject>(macro)->Update();
  Drv().TakeJournal();
  Drv().RunCommand(56);
  EXPECT_EQ(Take("progress-position").size(), 2u);
  // Reading the mirrored hole turned it into the same outline unmirrored.
  auto* mirrored = dynamic_cast<host::MacroObject*>(Model().Find(other));
  EXPECT_EQ(mirrored->shown.angle, 210);
  EXPECT_FALSE(mirrored->shown.mirror);
  EXPECT_EQ(Segments(mirrored).size(), 5u);
}

TEST_F(HoleOnCurveTest, HotPointsMoveAndTurnTheStoredHole) {
  auto points = Drv().HotPoints(hole);
  ASSERT_EQ(points.size(), 3u);  // the side view adds the hole's end
  EXPECT_EQ(points[0].x, 60);
  EXPECT_EQ(points[0].y, 0);
  EXPECT_NEAR(points[1].y, 47.886751, 1e-6);  // beyond the drill point's tip
  // The base point of a bound hole slides along its curve and keeps its slope.
  auto drag = Drv().Drag(hole, 0, 80, 5);
  ASSERT_TRUE(drag);
  EXPECT_TRUE(drag->result);
  EXPECT_EQ(drag->text, L"X 80.00  Y 0.00");
  EXPECT_EQ(Hole()->shown.x, 80);
  EXPECT_EQ(Hole()->shown.y, 0);
  EXPECT_EQ(Hole()->shown.angle, 90);
  // Turned off the normal, then against it: the by-normal flag follows (its record byte).
  Drv().Drag(hole, 1, 90, 10);
  EXPECT_NEAR(Hole()->shown.angle, 45, 1e-9);
  EXPECT_EQ(Hole()->parameters->record.at(2), 0);
  EXPECT_NEAR(Storage()->GetValue(L"SlopeAngle").value, 315, 1e-9);
  drag = Drv().Drag(hole, 1, 80, -10);
  EXPECT_EQ(drag->text, L"Angle 270.00\u00b0");
  EXPECT_NEAR(Hole()->shown.angle, 270, 1e-9);
  EXPECT_EQ(Hole()->parameters->record.at(2), 1);
  // A slope within 1e-10 degrees of the normal's counts as along it; 1e-7 off does not.
  for (const auto& [dx, byNormal] : {std::pair{1.7e-11, 1}, {1.7e-8, 0}, {0.0, 1}}) {
    SCOPED_TRACE(dx);
    Drv().Drag(hole, 1, 80 + dx, -10);
    EXPECT_EQ(Hole()->parameters->record.at(2), byNormal);
  }
}

TEST_F(HolePlacementTest, HotPointsOfAHoleWithoutACurve) {
  HoleRecord r;
  const int id = Drv().AddMacro(49, Drv().Options().identity, r.Bytes(), 10, 20, 30);
  auto* macro = dynamic_cast<host::MacroObject*>(Model().Find(id));
  // The base point dragged 5 along the hole's own axis moves it there without turning it.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  ASSERT_TRUE(Drv().Drag(id, 0, 10 + 5 * c, 20 + 5 * s));
  EXPECT_NEAR(macro->shown.x, 10 + 5 * c, 1e-9);
  EXPECT_NEAR(macro->shown.y, 20 + 5 * s, 1e-9);
  EXPECT_NEAR(macro->shown.angle, 30, 1e-9);
  // A tiny offset of the base point reads as 0; the side view adds the hole's end.
  const int tiny = Drv().AddMacro(49, Drv().Options().identity, r.Bytes(), -4e-7, 0, 0);
  const auto drag = Drv().Drag(tiny, 0, -4e-7, 0);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->text, L"X 0.00  Y 0.00");
  EXPECT_EQ(Drv().HotPoints(tiny).size(), 3u);
}

TEST_F(HolePlacementTest, ValueChangesOfAHoleOnACurve) {
  Drv().AddSegment(0, 0, 200, 0);
  Drv().RunCommand(49);
  Drv().Move(50, 0.5);
  Drv().Click(50, 0.5);  // the segment becomes the base curve
  auto byNormal = [&] {
    host::ProcessParam* panel = Drv().Process()->Panel();
    auto check =
        zvapi::QueryPtr<zvapi::IPropertyCheckBox>(panel->FindControl(IDS_BY_NORMAL)->AsControl());
    return check->GetChecked();
  };
  // A base point typed on the curve takes the curve's angle, fixed along the normal.
  Drv().SetValue(IDS_BASE_POINT, L"60,0.0000005");
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 90);
  EXPECT_EQ(Edit(IDS_ANGLE)->GetCheckState(), zvCheckFixed);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_PUT_ON_OBJ));
  // An angle of 91 leaves the normal; switching it on again takes the nearer of 90 and 270.
  Drv().SetValue(IDS_ANGLE, L"91");
  EXPECT_FALSE(byNormal());
  Drv().SetValue(IDS_BY_NORMAL, L"1");
  EXPECT_EQ(Edit(IDS_ANGLE)->GetValue(), 90);
  Drv().SetValue(IDS_ANGLE, L"90");
  EXPECT_TRUE(byNormal());
  // A point off the curve lets it go.
  Drv().SetValue(IDS_BASE_POINT, L"60,0.00001");
  EXPECT_EQ(Prompt(), Text(IDS_HINT_BASE_POINT));
}

// A mirrored hole on its curve reads as the same outline unmirrored: its angle and its slope
// both turn by 180 degrees, and the slope kept beside it follows.
TEST_F(HoleOnCurveTest, AMirroredHoleOnItsCurveTurnsItsSlopeToo) {
  ASSERT_TRUE(Storage()->SetValue(L"", L"SlopeAngle", zvapi::StorageValue(200), L"SlopeAngle"));
  auto macro = zvapi::QueryPtr<zvapi::IMacroObject>(Drv().Object(hole));
  macro->SetPlacement(60, 0, 270, true);
  zvapi::QueryPtr<zvapi::IDrawingObject>(macro)->Update();
  Drv().RunCommand(56);
  EXPECT_EQ(Hole()->shown.angle, 90);
  EXPECT_FALSE(Hole()->shown.mirror);
  ASSERT_TRUE(Storage());
  EXPECT_NEAR(Storage()->GetValue(L"SlopeAngle").value, 20, 1e-9);
}

// The user's own edits raise the document's object events: the begin of a delete first (a
// handler that refuses it keeps the object), the update after a move or a turn.
TEST_F(HolePlacementTest, TheUsersEditsRaiseTheObjectEvents) {
  const int segment = Drv().AddSegment(0, 0, 10, 0);
  auto doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(Drv().Doc2D());
  auto events = doc->GetDrawingObjectEvents(L"test");
  std::vector<std::string> seen;
  bool allowDelete = false;
  auto record = [&](const char* what) {
    return [&, what](const std::vector<zvapi::IDrawingObjectPtr>& objects) {
      seen.push_back(std::string(what) + " " + std::to_string(objects.size()) + " " +
                     std::to_string(objects.empty() ? 0 : Model().IdOf(objects[0].get())));
      return std::string(what) != "delete" || allowDelete;
    };
  };
  events->AddBeginDelete(record("delete"));
  events->AddUpdateObject(record("update"));
  EXPECT_TRUE(Drv().MoveObject(segment, 1, 2));
  EXPECT_TRUE(Drv().RotateObject(segment, 0, 0, 90));
  EXPECT_FALSE(Drv().DeleteObject(segment));
  EXPECT_NE(Model().Find(segment), nullptr);
  allowDelete = true;
  EXPECT_TRUE(Drv().DeleteObject(segment));
  EXPECT_EQ(Model().Find(segment), nullptr);
  const std::string id = std::to_string(segment);
  EXPECT_EQ(seen, (std::vector<std::string>{"update 1 " + id, "update 1 " + id, "delete 1 " + id,
                                            "delete 1 " + id}));
  events->RemoveHandlers();
}

// A typed angle or base point moves the phantom at once, before the next cursor move, for a hole
// as for an external thread.
TEST_F(HolePlacementTest, ATypedAngleOrBasePointMovesThePhantom) {
  for (int command : {49, 76}) {
    SCOPED_TRACE(command);
    Drv().RunCommand(command);
    Drv().Move(10, 10);
    Drv().Click(10, 10);
    Drv().SetValue(IDS_ANGLE, L"45");
    ASSERT_NE(Phantom(), nullptr);
    EXPECT_EQ(Phantom()->shown.angle, 45);
    Drv().SetValue(IDS_BASE_POINT, L"20,5");
    ASSERT_NE(Phantom(), nullptr);
    EXPECT_EQ(Phantom()->shown.x, 20);
    EXPECT_EQ(Phantom()->shown.y, 5);
    EXPECT_EQ(Phantom()->shown.angle, 45);
    Drv().PressButton(zvapi::pbEsc);
  }
}

}  // namespace
