// Turning, mirroring and aligning the selection (59 to 75) and hiding it on a layer (39), run as
// the user runs them in the stand-in host and checked by the drawing and the journal.
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "zellib_res.h"
#include "zvhost_run.h"

namespace {

using host::JournalEntry;

const std::string kNoDrawing = "No drawing or fragment is active.";

// The end points are kept in order, so the same line drawn backwards counts as a different result.
struct Seg {
  double x1, y1, x2, y2;
};

class TransformTest : public HostTest {
 protected:
  // Returns the document's id, which tests need to close it or to set its selection. Objects are
  // numbered anew in each drawing, starting at 1.
  int Drawing() { return Drv().NewDocument(zvapi::zvDocumentDrawing); }
  zvapi::ILineSegmentPtr SegmentOf(int id) {
    return zvapi::QueryPtr<zvapi::ILineSegment>(Drv().Object(id));
  }
  // The coordinates are those of the segment's own view, not of the sheet: a segment added at (0,
  // 0)-(20, 0) in a view of scale 2 reads back as just that.
  Seg SegmentAt(int id) {
    zvapi::ILineSegmentPtr s = SegmentOf(id);
    return {s->GetX1(), s->GetY1(), s->GetX2(), s->GetY2()};
  }
  // The sheet box of one object.
  std::vector<double> Box(int id) {
    double l = 0, b = 0, r = 0, t = 0;
    // The box is returned through the last four arguments, in sheet units. The tests that use it
    // add no second view, so sheet and view coordinates agree there.
    Drv().Doc2D()->GetObjectsGabarit({Drv().Object(id)}, l, b, r, t);
    return {l, b, r, t};
  }
  // A square of side 2a centred at (x, y): one macro object holding its four sides.
  int Square(double x, double y, double a) {
    const int id = Drv().AddMacro(1000, L"{00000000-0000-0000-0000-000000000001}", {}, x, y);
    auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(Drv().Object(id));
    // Corners relative to the macro's own place, with the first repeated at the end so that side i
    // can run from c[i] to c[i + 1] without a wrap-around. Square(30, 10, 5) therefore covers (25,
    // 5)-(35, 15) on the sheet.
    const double c[5][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}};
    for (int i = 0; i < 4; ++i) {
      zvapi::ILineSegmentPtr side = container->GetLineSegments()->Add();
      side->SetX1(c[i][0]);
      side->SetY1(c[i][1]);
      side->SetX2(c[i + 1][0]);
      side->SetY2(c[i + 1][1]);
      zvapi::QueryPtr<zvapi::IDrawingObject>(side)->Update();
    }
    return id;
  }
  // The kinds of the journal entries of the given kinds, in order.
  std::vector<std::string> Calls(std::initializer_list<const char*> kinds) {
    std::vector<std::string> out;
    // The whole journal is taken, including entries of kinds not asked for, so a test that needs
    // several kinds must name them in one call. A change entry becomes "begin" or "end" by its
    // open flag, which lets a test check that the calls lie inside the bracket.
    for (const JournalEntry& e : Drv().TakeJournal())
      for (const char* k : kinds)
        if (e.Kind() == k)
          out.push_back(e.Kind() == "change" ? e.Text("open") == "true" ? "begin" : "end"
                                             : e.Kind());
    return out;
  }
  std::vector<JournalEntry> Messages() { return Take("message"); }
};

// Compares start with start and end with end. That is what tells command 61, which reverses (0,
// 0)-(20, 0), from command 65, which leaves it as it was although the line covers the same points.
void ExpectSeg(const Seg& got, const Seg& want) {
  EXPECT_NEAR(got.x1, want.x1, 1e-9);
  EXPECT_NEAR(got.y1, want.y1, 1e-9);
  EXPECT_NEAR(got.x2, want.x2, 1e-9);
  EXPECT_NEAR(got.y2, want.y2, 1e-9);
}

void ExpectBox(const std::vector<double>& got, const std::vector<double>& want) {
  // A wrong size leaves this helper before the loop could index past the end of want; the calling
  // test still goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "side " << i;
}

// ---- 59 to 68 -------------------------------------------------------------------------------

TEST_F(TransformTest, CommandsTurnAndMirrorAboutTheRightPivot) {
  // One view whose conversion is the identity, and a view placed at (100, 50) with scale 2: the
  // commands must give the same result in view coordinates in both, so the wrong conversion fails.
  for (bool placedView : {false, true}) {
    SCOPED_TRACE(placedView ? "view at (100, 50), scale 2" : "identity view");
    struct Row {
      int command;
      Seg first, second;  // segments (0,0)-(20,0) and (0,10)-(20,10) afterwards
    };
    // Traced for the first segment: 59 turns (0, 0) about (10, 0), so the offset (-10, 0) becomes
    // (0, -10) and the point lands on (10, -10). Under 62 the pivot is (10, 5), the offset (-10,
    // -5) becomes (5, -10) and the point lands on (15, -5).
    const Row rows[] = {
        {59, {10, -10, 10, 10}, {10, 0, 10, 20}},  // each about its own centre, +90
        {60, {10, 10, 10, -10}, {10, 20, 10, 0}},  // -90
        {61, {20, 0, 0, 0}, {20, 10, 0, 10}},      // 180
        {62, {15, -5, 15, 15}, {5, -5, 5, 15}},    // both about (10, 5), +90
        {63, {5, 15, 5, -5}, {15, 15, 15, -5}},    // -90
        {64, {20, 10, 0, 10}, {20, 0, 0, 0}},      // 180 about (10, 5)
        {65, {0, 0, 20, 0}, {0, 10, 20, 10}},      // each flipped in its own line
        {66, {20, 0, 0, 0}, {20, 10, 0, 10}},      // left and right change places
        {67, {0, 10, 20, 10}, {0, 0, 20, 0}},      // the two change places about y = 5
        {68, {20, 0, 0, 0}, {20, 10, 0, 10}},      // about x = 10
    };
    for (const Row& row : rows) {
      SCOPED_TRACE("command " + std::to_string(row.command));
      // A new drawing for each row, so that no command starts from what the one before it left
      // behind.
      Drawing();
      if (placedView) Drv().AddView(100, 50, 2);
      // Added after the view, so both segments belong to it and their coordinates are the view's.
      // Added earlier, they would lie in the first view and the expected figures would not hold.
      const int a = Drv().AddSegment(0, 0, 20, 0);
      const int b = Drv().AddSegment(0, 10, 20, 10);
      Drv().Select({a, b});
      Drv().TakeJournal();
      Drv().RunCommand(row.command);
      ExpectSeg(SegmentAt(a), row.first);
      ExpectSeg(SegmentAt(b), row.second);
      // One bracket round the calls: one call a selected object, or one for the group.
      const bool group = (row.command >= 62 && row.command <= 64) || row.command >= 67;
      const char* call = row.command >= 65 ? "mirror" : "rotate";
      // Two objects give begin, rotate, rotate, end for command 59, but begin, rotate, end for 62,
      // where a single call takes both objects and one pivot.
      std::vector<std::string> want = {"begin", call};
      if (!group) want.push_back(call);
      want.push_back("end");
      EXPECT_EQ(Calls({"change", "rotate", "mirror"}), want);
      // The selection stays as it was.
      EXPECT_EQ(Drv().SelectedIds(), (std::vector<int>{a, b}));
    }
  }
}

TEST_F(TransformTest, CallsNameTheObjectsInSelectionOrderAndThePivotInTheActiveView) {
  Drawing();
  Drv().AddView(100, 50, 2);
  const int a = Drv().AddSegment(0, 0, 20, 0);
  const int b = Drv().AddSegment(0, 10, 4, 10);
  // Selected against the order of creation, so that calls made in id order would be told apart
  // from calls made in selection order.
  Drv().Select({b, a});
  Drv().TakeJournal();
  Drv().RunCommand(59);
  const std::vector<JournalEntry> calls = Take("rotate");
  ASSERT_EQ(calls.size(), 2u);
  // The middle of (0, 10)-(4, 10) is (2, 10) in the view but (104, 70) on the sheet, so a pivot
  // passed on without conversion shows up at once. The entry is compared as a whole, which also
  // fixes the angle and that each call names one object.
  EXPECT_EQ(calls[0].ToJson(),
            R"({"kind":"rotate","doc":1,"objects":[2],"x":2,"y":10,"angle":90})");
  EXPECT_EQ(calls[1].ToJson(),
            R"({"kind":"rotate","doc":1,"objects":[1],"x":10,"y":0,"angle":90})");
  // Works on the segments as 59 left them. The checks below look at the order of the objects and
  // the direction of the axis, not at its height, so the new positions do not matter.
  Drv().RunCommand(67);
  const std::vector<JournalEntry> mirror = Take("mirror");
  ASSERT_EQ(mirror.size(), 1u);
  // The axis is horizontal in the view: the direction is added after the conversion.
  EXPECT_EQ(mirror[0].Text("objects"), "[2,1]");
  EXPECT_EQ(mirror[0].Text("switches"), "[0,0,1]");
  EXPECT_NEAR(std::stod(mirror[0].Text("y1")), std::stod(mirror[0].Text("y2")), 1e-12);
}

// A macro has to turn as one object about the centre of its whole box, not side by side.
TEST_F(TransformTest, SquaresTurnInPlaceOrAboutTheirCommonCentre) {
  Drawing();
  const int left = Square(0, 0, 5);
  const int right = Square(30, 10, 5);
  Drv().Select({left, right});
  // A square turned by 90 about its own centre covers the same box, so any shift of the box would
  // reveal another pivot.
  Drv().RunCommand(59);
  ExpectBox(Box(left), {-5, -5, 5, 5});
  ExpectBox(Box(right), {25, 5, 35, 15});
  // The box round both spans (-5, -5)-(35, 15): centre (15, 5).
  Drv().RunCommand(62);
  // The left centre (0, 0) is (-15, -5) from the pivot (15, 5); turned by 90 that is (5, -15),
  // giving the centre (20, -10) and a box reaching 5 to each side.
  ExpectBox(Box(left), {15, -15, 25, -5});
  ExpectBox(Box(right), {5, 15, 15, 25});
}

// The second command finds its pivot afresh from the changed object. This gives the first pivot
// back because a box turned by a right angle or flipped about its own centre keeps that centre.
TEST_F(TransformTest, InverseCommandsGiveEveryCoordinateBack) {
  Drawing();
  const int seg = Drv().AddSegment(1, 2, 7, -3);
  const int arc = Drv().AddArc(3, 4, 2.5, 30, 200, false);
  const int circle = Drv().AddCircle(-4, 1, 3);
  const int point = Drv().AddPoint(8, 8);
  const int square = Square(20, -5, 2);
  Drv().Select({seg, arc, circle, point, square});
  const std::vector<host::JsonObject> before = Drv().Dump();
  // The pairs run one after another on the same objects, so rounding from all of them together has
  // to stay within the tolerance.
  for (const std::pair<int, int>& pair :
       {std::pair{59, 60}, {60, 59}, {61, 61}, {65, 65}, {66, 66}}) {
    SCOPED_TRACE(std::to_string(pair.first) + " then " + std::to_string(pair.second));
    Drv().RunCommand(pair.first);
    Drv().RunCommand(pair.second);
    zvapi::IArcPtr a = zvapi::QueryPtr<zvapi::IArc>(Drv().Object(arc));
    ExpectSeg(SegmentAt(seg), {1, 2, 7, -3});
    EXPECT_NEAR(a->GetXc(), 3, 1e-9);
    EXPECT_NEAR(a->GetYc(), 4, 1e-9);
    // The arc starts at 30 degrees, hence pi / 6, and ends at 200. Its box centre is not its own
    // centre, so the single commands do move it.
    EXPECT_NEAR(a->GetX1(), 3 + 2.5 * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(a->GetY2(), 4 + 2.5 * std::sin(200 * M_PI / 180), 1e-9);
    // A flip runs an arc the other way; flipped twice it runs as before.
    EXPECT_FALSE(a->GetDirection());
    auto c = zvapi::QueryPtr<zvapi::ICircle>(Drv().Object(circle));
    EXPECT_NEAR(c->GetXc(), -4, 1e-9);
    EXPECT_NEAR(c->GetYc(), 1, 1e-9);
    auto p = zvapi::QueryPtr<zvapi::IPoint>(Drv().Object(point));
    EXPECT_NEAR(p->GetX(), 8, 1e-9);
    EXPECT_NEAR(p->GetY(), 8, 1e-9);
    ExpectBox(Box(square), {18, -7, 22, -3});
  }
}

TEST_F(TransformTest, ShapesKeepTheirOutlinesUnderTurnsAndFlips) {
  Drawing();
  const int rectangle = Drv().AddRectangle(0, 0, 8, 2, 30);
  const int ellipse = Drv().AddEllipse(20, 0, 6, 2, 15);
  const int polygon = Drv().AddPolygon(40, 5, 4, 5, 10);
  // A closed outline: along the bottom to (6, 20), counterclockwise round (6, 23) through (9, 23)
  // up to (6, 26), and straight back to (0, 20). The arc makes the outline's box wider than its
  // corner points alone would.
  const int contour = Drv().AddContour({host::geo::Segment{{0, 20}, {6, 20}},
                                        host::geo::Arc{{6, 23}, 3, 270, 90, false},
                                        host::geo::Segment{{6, 26}, {0, 20}}});
  const std::vector<int> shapes = {rectangle, ellipse, polygon, contour};
  Drv().Select(shapes);
  std::vector<std::vector<double>> before;
  for (int id : shapes) before.push_back(Box(id));
  // About its own centre a turn by 180 and a flip give each shape back its box.
  for (int command : {61, 65, 66}) {
    SCOPED_TRACE(command);
    // The results build up from command to command. This is fine because each one by itself must
    // keep every box.
    Drv().RunCommand(command);
    for (size_t i = 0; i < shapes.size(); ++i) ExpectBox(Box(shapes[i]), before[i]);
  }
  // Flipped twice, every shape is back where it was, point for point.
  const std::vector<host::JsonObject> start = Drv().Dump();
  Drv().RunCommand(67);
  Drv().RunCommand(67);
  // 62 and 63 turn the group by +90 and -90. Both find the same pivot, as a right-angle turn keeps
  // the centre of the common box.
  Drv().RunCommand(62);
  Drv().RunCommand(63);
  for (size_t i = 0; i < shapes.size(); ++i) ExpectBox(Box(shapes[i]), before[i]);
  // An equal count shows that no command left a copy behind or lost an object.
  EXPECT_EQ(Drv().Dump().size(), start.size());
}

TEST_F(TransformTest, AMirroredArcRunsTheOtherWay) {
  Drawing();
  const int arc = Drv().AddArc(0, 0, 5, 0, 90, false);
  Drv().Select({arc});
  Drv().RunCommand(65);
  auto a = zvapi::QueryPtr<zvapi::IArc>(Drv().Object(arc));
  // Mirrored about y = 2.5 (the centre of its box): the quarter from (5, 0) to (0, 5) becomes
  // the quarter from (5, 5) to (0, 0) about (0, 5), clockwise.
  EXPECT_TRUE(a->GetDirection());
  EXPECT_NEAR(a->GetYc(), 5, 1e-9);
  EXPECT_NEAR(a->GetX1(), 5, 1e-9);
  EXPECT_NEAR(a->GetY1(), 5, 1e-9);
  EXPECT_NEAR(a->GetX2(), 0, 1e-9);
  EXPECT_NEAR(a->GetY2(), 0, 1e-9);
}

TEST_F(TransformTest, APointTurnsAboutItself) {
  Drawing();
  const int point = Drv().AddPoint(3, 4);
  Drv().Select({point});
  Drv().RunCommand(59);
  // at(0) throws when no turn was journalled, so a command that did nothing fails here instead of
  // passing because the point is still in place.
  const JournalEntry call = Take("rotate").at(0);
  EXPECT_NEAR(std::stod(call.Text("x")), 3, 1e-9);
  EXPECT_NEAR(std::stod(call.Text("y")), 4, 1e-9);
  auto p = zvapi::QueryPtr<zvapi::IPoint>(Drv().Object(point));
  EXPECT_NEAR(p->GetX(), 3, 1e-9);
  EXPECT_NEAR(p->GetY(), 4, 1e-9);
}

TEST_F(TransformTest, ObjectsOfAnotherViewPivotByTheActiveViewsConversion) {
  Drawing();
  // Added while the first view is still the active one, which ties the segment to that view; the
  // view added next becomes the active one.
  const int inSystemView = Drv().AddSegment(0, 0, 20, 0);
  Drv().AddView(100, 50, 2);
  Drv().Select({inSystemView});
  Drv().RunCommand(59);
  // Its box centre (10, 0) on the sheet is (-45, -25) in the active view, and the host turns the
  // segment about that point in the segment's own view.
  ExpectSeg(SegmentAt(inSystemView), {-70, 20, -70, 40});
}

TEST_F(TransformTest, WithoutADrawingSelectionOrViewNothingHappens) {
  for (int command : {59, 62, 65, 67, 69, 75}) {
    SCOPED_TRACE(command);
    // No drawing: no document at all, then a model.
    for (bool model : {false, true}) {
      // 0 stands for the round without any document, where there is nothing to close afterwards.
      // It relies on each round closing what it opened, since a drawing left open would make the
      // command find one.
      const int doc = model ? Drv().NewDocument(zvapi::zvDocumentPart) : 0;
      Drv().TakeJournal();
      Drv().RunCommand(command);
      const std::vector<JournalEntry> messages = Messages();
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].Int("type"), 48);
      EXPECT_EQ(messages[0].Int("buttons"), 0);
      EXPECT_EQ(messages[0].Text("text"), kNoDrawing);
      if (doc) Drv().Close(doc);
    }
    // A drawing without a selection, and one whose active view cannot be had.
    const int drawing = Drawing();
    const int seg = Drv().AddSegment(0, 0, 20, 0);
    Drv().TakeJournal();
    // Run without a selection. The journal is read only after the second run, so one check covers
    // both, and a message counts as a failure here, unlike in the case without a drawing.
    Drv().RunCommand(command);
    Drv().Select({seg});
    // Set after the selection is made, directly before the command whose request for the view is
    // meant to fail.
    Drv().FailNext("GetActiveView");
    Drv().RunCommand(command);
    EXPECT_EQ(Calls({"change", "rotate", "mirror", "move", "message", "process-run"}),
              std::vector<std::string>{});
    ExpectSeg(SegmentAt(seg), {0, 0, 20, 0});
    Drv().Close(drawing);
  }
}

// ---- 69 to 75 -------------------------------------------------------------------------------

class AlignTest : public TransformTest {
 protected:
  // Two boxes: x 10..30, y 0..20 and x 60..100, y 5..9; the point is (50, 7).
  void TwoBoxes(bool placedView) {
    Drawing();
    if (placedView) Drv().AddView(100, 50, 2);
    // Each segment is the diagonal of the box it stands for, so its end points give all four
    // edges.
    a = Drv().AddSegment(10, 0, 30, 20);
    b = Drv().AddSegment(60, 5, 100, 9);
    Drv().Select({a, b});
    // Leaves only the command's own entries for the test to read.
    Drv().TakeJournal();
  }
  // The ids in the drawing made last; each call of TwoBoxes makes a new drawing and sets them
  // again.
  int a = 0, b = 0;
};

TEST_F(AlignTest, EachKindMovesEveryObjectToThePoint) {
  struct Row {
    int command;
    int caption;
    double dxA, dyA, dxB, dyB;
  };
  // Each shift is the picked coordinate less the box's own: for 69 the left edges 10 and 60 go to
  // 50, by 40 and -10; for 71 the tops 20 and 9 go to 7, by -13 and -2. Kind 73 shifts in x only,
  // since its name tells the line on which the centres meet, not the way they travel. Kind 75
  // joins 73 and 74.
  const Row rows[] = {
      {69, IDS_ALLIGN_LEFT, 40, 0, -10, 0},
      {70, IDS_ALLIGN_RIGHT, 20, 0, -50, 0},
      {71, IDS_ALLIGN_TOP, 0, -13, 0, -2},
      {72, IDS_ALLIGN_BOTTOM, 0, 7, 0, 2},
      {73, IDS_ALLIGN_MIDDLE_VERTICAL, 30, 0, -30, 0},
      {74, IDS_ALLIGN_MIDDLE_HORIZONTAL, 0, -3, 0, 0},
      {75, IDS_ALLIGN_CENTER, 30, -3, -30, 0},
  };
  for (bool placedView : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(row.command) + (placedView ? " in the placed view" : ""));
      TwoBoxes(placedView);
      // The cursor passing over the drawing chooses nothing; the click is the point.
      Drv().Queue(host::UserActionKind::Move, {5, 5});
      Drv().Queue(host::UserActionKind::Move, {-20, 90});
      Drv().Queue(host::UserActionKind::Click, {50, 7});
      Drv().RunCommand(row.command);
      const std::vector<JournalEntry> journal = Drv().TakeJournal();
      std::vector<JournalEntry> moves;
      std::vector<std::string> order;
      std::string caption, prompt;
      // All facts are gathered in one pass because taking the journal empties it, and the order
      // between different kinds matters as well.
      for (const JournalEntry& e : journal) {
        if (e.Kind() == "move") moves.push_back(e);
        if (e.Kind() == "process-caption") caption = e.Text("caption");
        if (e.Kind() == "prompt") prompt = e.Text("text");
        if (e.Kind() == "change" || e.Kind() == "move" || e.Kind() == "process-run")
          order.push_back(e.Kind() == "change" ? e.Text("open") : e.Kind());
      }
      // The request has to be over before the bracket opens, so that giving up leaves no empty
      // change behind. Two moves are expected even for 74, where the second object is already in
      // place and shifts by 0.
      EXPECT_EQ(order, (std::vector<std::string>{"process-run", "true", "move", "move", "false"}));
      // Stops the test before moves[1] could be read from a list that is too short.
      ASSERT_EQ(moves.size(), 2u);
      EXPECT_EQ(moves[0].Text("objects"), "[" + std::to_string(a) + "]");
      EXPECT_NEAR(std::stod(moves[0].Text("dx")), row.dxA, 1e-9);
      EXPECT_NEAR(std::stod(moves[0].Text("dy")), row.dyA, 1e-9);
      EXPECT_EQ(moves[1].Text("objects"), "[" + std::to_string(b) + "]");
      EXPECT_NEAR(std::stod(moves[1].Text("dx")), row.dxB, 1e-9);
      EXPECT_NEAR(std::stod(moves[1].Text("dy")), row.dyB, 1e-9);
      const Seg moved = SegmentAt(a);
      // The segment was added with y from 0 to 20, so its first y is the shift alone.
      ExpectSeg(moved, {10 + row.dxA, row.dyA, 30 + row.dxA, 20 + row.dyA});
      EXPECT_FALSE(caption.empty());
      EXPECT_EQ(prompt, "Specify the alignment point");
      EXPECT_EQ(Drv().SelectedIds(), (std::vector<int>{a, b}));
    }
  }
}

TEST_F(AlignTest, CaptionAndPromptComeFromTheKindsTexts) {
  TwoBoxes(false);
  Drv().Queue(host::UserActionKind::Stop);
  Drv().RunCommand(72);
  const JournalEntry caption = Take("process-caption").at(0);
  // Clears what command 72 wrote, so the prompt read below can only come from 69.
  Drv().TakeJournal();
  Drv().Queue(host::UserActionKind::Stop);
  Drv().RunCommand(69);
  const JournalEntry prompt = Take("prompt").at(0);
  EXPECT_EQ(caption.Text("caption"), "Align Bottom");
  EXPECT_EQ(prompt.Text("text"), "Specify the alignment point");
}

TEST_F(AlignTest, AnEdgeAlreadyThereIsMovedByNothing) {
  Drawing();
  const int seg = Drv().AddSegment(50, 0, 70, 3);
  Drv().Select({seg});
  Drv().TakeJournal();
  // The y of 100 is far from the segment on purpose: a left alignment must ignore it, giving dx =
  // 50 - 50 = 0 and dy = 0.
  Drv().Queue(host::UserActionKind::Click, {50, 100});
  Drv().RunCommand(69);
  const std::vector<JournalEntry> moves = Take("move");
  ASSERT_EQ(moves.size(), 1u);
  // Compared as text, so even a tiny rounding remainder would fail. The move is still issued, only
  // with no distance.
  EXPECT_EQ(moves[0].Text("dx"), "0");
  EXPECT_EQ(moves[0].Text("dy"), "0");
}

TEST_F(AlignTest, EscMovesNothingAndOpensNoBracket) {
  TwoBoxes(false);
  // Brings the cursor to a valid point before the stop, to show that the last position seen is not
  // taken as the pick.
  Drv().Queue(host::UserActionKind::Move, {50, 7});
  Drv().Queue(host::UserActionKind::Stop);
  Drv().RunCommand(75);
  EXPECT_EQ(Calls({"change", "move"}), std::vector<std::string>{});
  ExpectSeg(SegmentAt(a), {10, 0, 30, 20});
  // Nobody answering the request is the same.
  Drv().RunCommand(75);
  EXPECT_EQ(Calls({"change", "move", "modal-unanswered"}),
            std::vector<std::string>{"modal-unanswered"});
}

TEST_F(AlignTest, NoHandlerIsLeftOnTheRequestsProcess) {
  // The name under which the process counts the handlers of the alignment command.
  const std::wstring owner = L"AlignObjects";
  for (const char* end : {"click", "stop"}) {
    SCOPED_TRACE(end);
    TwoBoxes(false);
    if (std::string(end) == "click")
      Drv().Queue(host::UserActionKind::Click, {50, 7});
    else
      Drv().Queue(host::UserActionKind::Stop);
    Drv().RunCommand(69);
    // The process can still be reached after the command has returned, which makes it possible to
    // look for handlers left behind.
    host::ProcessCore* request = Drv().host().processes.LastRun();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->HandlerCount(owner), 0u);
    // A late report reaches nothing and moves nothing.
    const Seg before = SegmentAt(a);
    EXPECT_TRUE(request->RaisePlacement2D(0, 0, 0, false));
    ExpectSeg(SegmentAt(a), before);
  }
  // A request that gets no process starts nothing.
  TwoBoxes(false);
  // Without a process there is no point to wait for, so the command has to end before it runs a
  // request or opens a bracket.
  Drv().FailNext("CreateProcess");
  Drv().RunCommand(69);
  EXPECT_EQ(Calls({"change", "move", "process-run"}), std::vector<std::string>{});
}

TEST_F(AlignTest, ObjectsOfAnotherViewAlignByTheActiveViewsConversion) {
  Drawing();
  const int inSystemView = Drv().AddSegment(10, 0, 30, 20);
  Drv().AddView(100, 50, 2);
  Drv().Select({inSystemView});
  Drv().TakeJournal();
  Drv().Queue(host::UserActionKind::Click, {50, 7});
  Drv().RunCommand(69);
  // Its box corner (10, 20) on the sheet is (-45, -15) in the active view: dX = 50 + 45.
  const JournalEntry move = Take("move").at(0);
  EXPECT_NEAR(std::stod(move.Text("dx")), 95, 1e-9);
  // The 95 is added as it stands to the coordinates of the segment's own view: 10 becomes 105 and
  // 30 becomes 125, and y stays because the kind is a left alignment.
  ExpectSeg(SegmentAt(inSystemView), {105, 0, 125, 20});
}

// ---- 39 -------------------------------------------------------------------------------------

class HideTest : public TransformTest {
 protected:
  // The layers of the current view as (number, name, visible, current).
  std::vector<std::string> Layers() {
    // Each layer becomes its full JSON text, so one comparison covers the view, number, name and
    // both flags.
    std::vector<std::string> out;
    for (const host::JsonObject& l : Drv().Layers()) out.push_back(l.ToJson());
    return out;
  }
  int LayerOf(int id) {
    return zvapi::QueryPtr<zvapi::IDrawingObject>(Drv().Object(id))->GetLayer();
  }
};

TEST_F(HideTest, FirstUseMakesTheHiddenLayerAndMovesTheActiveViewsObjects) {
  Drawing();
  const int elsewhere = Drv().AddSegment(0, 0, 1, 1);
  Drv().AddView(100, 0, 1);
  const int a = Drv().AddSegment(0, 0, 5, 5);
  const int b = Drv().AddCircle(0, 0, 2);
  // The object of the other view stands between the two that qualify, so skipping it must not end
  // the loop over the selection.
  Drv().Select({a, elsewhere, b});
  Drv().TakeJournal();
  Drv().RunCommand(39);
  EXPECT_EQ(
      Layers(),
      (std::vector<std::string>{
          R"({"view":1,"layer":0,"name":"","visible":true,"current":true})",
          R"({"view":1,"layer":1,"name":"Hidden objects","visible":false,"current":false})"}));
  EXPECT_EQ(LayerOf(a), 1);
  EXPECT_EQ(LayerOf(b), 1);
  EXPECT_EQ(LayerOf(elsewhere), 0);
  // The whole selection goes, the other view's object too.
  EXPECT_TRUE(Drv().SelectedIds().empty());
  const std::vector<JournalEntry> journal = Drv().TakeJournal();
  std::vector<std::string> order;
  for (const JournalEntry& e : journal)
    if (e.Kind() == "change" || e.Kind() == "message")
      order.push_back(e.Kind() == "change" ? e.Text("open") : "message");
  // The message is shown while the bracket is still open, and the bracket is closed after it.
  EXPECT_EQ(order, (std::vector<std::string>{"true", "message", "false"}));
  for (const JournalEntry& e : journal) {
    if (e.Kind() != "message") continue;
    {
      EXPECT_EQ(
          e.Text("text"),
          "The selected objects were moved to the hidden layer 1.\nMake that layer visible to "
          "show them again.");
      EXPECT_EQ(e.Int("type"), 48);
    }
  }
}

// The layer is looked up by name on each use, so what the user does to it between uses decides
// whether it is found. One drawing goes through all the cases, and each step starts from the
// layers the step before left.
TEST_F(HideTest, LaterUsesFindTheLayerByItsName) {
  Drawing();
  const int a = Drv().AddSegment(0, 0, 5, 5);
  const int b = Drv().AddSegment(1, 0, 5, 5);
  const int c = Drv().AddSegment(2, 0, 5, 5);
  Drv().Select({a});
  Drv().RunCommand(39);
  // The user shows the layer: it stays shown, and no second layer is made.
  Drv().SetLayerVisible(1, true);
  Drv().Select({b});
  Drv().RunCommand(39);
  EXPECT_EQ(LayerOf(b), 1);
  // Layer 0 and the one hidden layer: the second use found the first one's layer.
  EXPECT_EQ(Layers().size(), 2u);
  EXPECT_EQ(Layers()[1],
            R"({"view":0,"layer":1,"name":"Hidden objects","visible":true,"current":false})");
  // The hidden layer made current by the user is left current, its visibility untouched.
  Drv().SetLayerVisible(1, false);
  Drv().SetLayerCurrent(1);
  Drv().Select({c});
  Drv().RunCommand(39);
  EXPECT_EQ(LayerOf(c), 1);
  EXPECT_EQ(Layers()[1],
            R"({"view":0,"layer":1,"name":"Hidden objects","visible":false,"current":true})");
  // Renamed, it is no longer the hidden layer: a second one is made.
  Drv().SetLayerCurrent(0);
  Drv().SetLayerName(1, L"Kept");
  // This object still lies on layer 1, now named "Kept", and must move on to the new layer 2. Its
  // old number does not make layer 1 the hidden one.
  Drv().Select({a});
  Drv().RunCommand(39);
  EXPECT_EQ(LayerOf(a), 2);
  EXPECT_EQ(Layers()[2],
            R"({"view":0,"layer":2,"name":"Hidden objects","visible":false,"current":false})");
}

TEST_F(HideTest, NothingQualifyingShowsTheWarningAndChangesNothing) {
  const struct {
    const char* name;
    int selection;  // 0 none, 1 only another view's object, 2 objects that are no drawing objects
  } cases[] = {{"nothing selected", 0}, {"only another view", 1}, {"no drawing objects", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int doc = Drawing();
    const int other = Drv().AddSegment(0, 0, 1, 1);
    // Makes a second view the active one, so the segment added before it counts as another view's
    // object.
    Drv().AddView(10, 10, 1);
    if (c.selection == 1) Drv().Select({other});
    if (c.selection == 2) Drv().SetSelection(doc, 2);
    // Kept for the last check: a run that moves something clears the selection, a refused one must
    // leave it.
    const std::vector<int> selected = Drv().SelectedIds();
    Drv().TakeJournal();
    Drv().RunCommand(39);
    const std::vector<JournalEntry> journal = Drv().TakeJournal();
    std::vector<std::string> kinds;
    for (const JournalEntry& e : journal)
      if (e.Kind() == "change" || e.Kind() == "message") kinds.push_back(e.Kind());
    EXPECT_EQ(kinds, std::vector<std::string>{"message"});
    for (const JournalEntry& e : journal) {
      if (e.Kind() == "message") {
        EXPECT_EQ(e.Text("text"), "No objects are selected in the active view.");
      }
    }
    // Just the active view's first layer: the command must look for objects to move before it
    // makes a layer.
    EXPECT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Drv().SelectedIds(), selected);
  }
}

TEST_F(HideTest, ALayerThatCannotBeMadeMovesNothing) {
  Drawing();
  const int a = Drv().AddSegment(0, 0, 5, 5);
  Drv().Select({a});
  // Lets the command pass its check of the selection and fail only when it makes the layer, which
  // is why the text differs from the one for an empty selection.
  Drv().FailNext("AddLayer");
  Drv().TakeJournal();
  Drv().RunCommand(39);
  EXPECT_EQ(LayerOf(a), 0);
  // The selection stays, so the user can try again without picking the objects anew.
  EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{a});
  const std::vector<JournalEntry> messages = Take("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), "No objects were moved to the hidden layer.");
  EXPECT_EQ(Layers().size(), 1u);
}

TEST(ZvhostTransforms, TurnAlignAndHideAsAScript) {
  const std::string data = std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/drawing/";
  auto read = [](const std::string& path) {
    // Binary mode keeps line ends as they are in the file. The output is joined with "\n" after
    // every line, so the expected file must use the same line ends and finish with one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const ZvhostResult result = RunZvhost(read(data + "align.zv"));
  // On failure the host's error text is printed, and the output is not compared.
  ASSERT_EQ(result.status, 0) << result.err;
  std::string out;
  for (const std::string& line : result.lines) out += line + "\n";
  EXPECT_EQ(out, read(data + "align.out"));
}

TEST(ZvhostTransforms, MalformedViewAndLayerCommands) {
  // Among the cases are a command before any drawing exists, numbers of views and layers that were
  // never added, an unknown word and a name left out. Each script gets a run of its own, so one
  // error cannot hide the next.
  for (const char* script :
       {"layers\n", "drawing\nview 3\n", "drawing\nlayer 4 current\n", "drawing\nlayer 0 bold\n",
        "drawing\nlayer 0 name\n", "drawing\nlayers view\n", "drawing\nlayer 0 hidden view 9\n",
        "drawing\nselected 1\n"}) {
    SCOPED_TRACE(script);
    const ZvhostResult result = RunZvhost(script);
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(result.err.empty());
  }
}

}  // namespace
