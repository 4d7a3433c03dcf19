// Copying properties into a running hole: the whole parameters of another hole (an older one
// too), a diameter from a circle or an arc, a length from a segment; which objects are offered;
// how the copy sub-process ends, with the snapping and the host's last error; and a document
// closed while it runs.
#include "hole_fixture.h"
#include "old_hole_record.h"

namespace {

class HoleCopyTest : public HoleSessionTest {
 protected:
  // Starts the copy sub-process from a running hole.
  void StartCopy() {
    Drv().PressButton(zvapi::pbCopyProps);
    ASSERT_NE(Drv().Process(), nullptr);
    ASSERT_EQ(Drv().Process()->Prompt(), Text(IDS_HINT_HOLE_PROP_COPY_OBJ_SELECT));
  }
  bool Copying() { return Drv().Process() && Drv().Process()->Prompt() == Text(IDS_HINT_HOLE_PROP_COPY_OBJ_SELECT); }
  std::vector<int> Lit() { return Drv().HighlightedIds(); }
};

// A countersunk hole picked while a simple hole is placed: the simple hole becomes countersunk
// with the source's values; its base point stays.
TEST_F(HoleCopyTest, AHoleGivesItsParametersAndItsKind) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_ZENK_DIAM, L"24");
  PlaceByClicks(100, 100, 44);
  Drv().PressButton(zvapi::pbEsc);
  ASSERT_EQ(Stored().size(), 1u);
  const int id = Stored()[0]->id;
  Drv().RunCommand(49);
  Drv().Click(10, 10);
  StartCopy();
  Drv().Move(120, 105);
  EXPECT_EQ(Lit(), std::vector<int>{id});
  Drv().Move(300, 300);
  EXPECT_TRUE(Lit().empty());
  Drv().Move(120, 105);
  EXPECT_FALSE(std::get<bool>(*Drv().Click(120, 105).answer.Get("answer")));
  EXPECT_FALSE(Copying());
  EXPECT_EQ(Panel()->Caption(), Text(IDS_ZENK_HOLE));
  EXPECT_EQ(Drv().State(50).checked, 1);
  EXPECT_EQ(Value(IDS_ZENK_DIAM), 24);
  EXPECT_EQ(Value(IDS_L1), 44);
  EXPECT_EQ(Prompt(), Text(IDS_HINT_ANGLE_LENGTH));
  double x = 0, y = 0;
  zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(IDS_BASE_POINT))->GetPoint(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0, 10.0));
  // The source is left as it was.
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]->parameters->objectType, 50);
}

// Circles and arcs give their diameter when the kind takes it; segments their length, and the
// pick goes on; external threads, template numbers and other objects are no sources.
TEST_F(HoleCopyTest, CirclesArcsSegmentsAndWhatIsNoSource) {
  const int circle = Drv().AddCircle(100, 0, 4);
  const int arc = Drv().AddArc(200, 0, 6, 0, 90, false);
  const int big = Drv().AddCircle(300, 0, 50);
  const int segment = Drv().AddSegment(0, 100, 25, 100);
  HoleRecord r;
  const int thread = Drv().AddMacro(76, Drv().Options().identity, r.Bytes(), 0, 200);
  const int templ = Drv().AddMacro(55, Drv().Options().identity, r.Bytes(), 100, 200);
  // Each with an outline the cursor can find.
  for (int macro : {thread, templ}) {
    ASSERT_TRUE(Drv().SetAddTarget(macro));
    Drv().AddSegment(0, 5, 20, 5);
  }
  ASSERT_TRUE(Drv().SetAddTarget(0));
  const int point = Drv().AddPoint(200, 200);
  (void)thread;
  (void)templ;
  (void)point;
  Drv().RunCommand(49);
  StartCopy();
  for (const auto& [x, y] : {std::pair{10.0, 205.0}, {110.0, 205.0}, {200.0, 200.0}}) {
    Drv().Move(x, y);
    EXPECT_TRUE(Lit().empty()) << x << " " << y;
    Drv().Click(x, y);
    EXPECT_TRUE(Copying());
  }
  Drv().Move(12, 100);
  EXPECT_EQ(Lit(), std::vector<int>{segment});
  EXPECT_TRUE(std::get<bool>(*Drv().Click(12, 100).answer.Get("answer")));
  EXPECT_TRUE(Copying());
  Drv().Move(104, 0);
  EXPECT_EQ(Lit(), std::vector<int>{circle});
  Drv().Click(104, 0);
  EXPECT_FALSE(Copying());
  EXPECT_EQ(Value(IDS_L1), 25);
  // A hole without a thread takes the diameter as its own.
  EXPECT_EQ(Value(IDS_HOLE_DIAM), 8);
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 8);
  // An arc the same way.
  StartCopy();
  Drv().Move(206, 0);
  EXPECT_EQ(Lit(), std::vector<int>{arc});
  Drv().Click(206, 0);
  EXPECT_FALSE(Copying());
  EXPECT_EQ(Value(IDS_HOLE_DIAM), 12);

  // A standard's thread takes only a diameter of its table's range: the big circle is offered
  // no highlight and picking it goes on.
  Drv().SetValue(IDS_THREAD_ON, L"1");
  StartCopy();
  Drv().Move(350, 0);
  EXPECT_TRUE(Lit().empty());
  Drv().Click(350, 0);
  EXPECT_TRUE(Copying());
  Drv().Move(104, 0);
  Drv().Click(104, 0);
  EXPECT_FALSE(Copying());
  EXPECT_EQ(Value(IDS_THREAD_DIAM), 8);
  (void)big;
}

// Copying into a top view that waits for its length: a top view needs none, so the angle is
// what the process waits for.
TEST_F(HoleCopyTest, ATopViewSourceWhileTheLengthIsAwaited) {
  Drv().RunCommand(50);
  Drv().ListCommand(IDS_VIEW, IDS_VIEW_TOP);
  Drv().Click(100, 100);
  Drv().Click(130, 100);
  Drv().PressButton(zvapi::pbEsc);
  ASSERT_EQ(Stored().size(), 1u);
  Drv().RunCommand(49);
  Drv().Click(10, 10);
  Drv().ListCommand(IDS_ANGLE, 0);
  ASSERT_EQ(Prompt(), Text(IDS_HINT_L1));
  StartCopy();
  Drv().Move(110, 100);
  Drv().Click(110, 100);
  ASSERT_FALSE(Copying());
  auto mark = [&](int id) { return zvapi::QueryPtr<zvapi::IPropertyEdit>(Control(id))->GetCheckState(); };
  EXPECT_EQ(mark(IDS_ANGLE), zvapi::zvCheckCurrent);
  EXPECT_EQ(mark(IDS_L1), zvapi::zvCheckVariable);
}

// The end of the copy sub-process: snapping stays off only while a base curve is picked and
// the pick was neither aborted nor ended with the code -4, which is cleared; an abort ends the
// command.
TEST_F(HoleCopyTest, TheEndOfTheCopySnappingAndTheLastError) {
  ASSERT_TRUE(Drv().SetSnap(doc, true));
  const struct {
    const char* name;
    bool pickCurve;
    bool lastError;
    bool snapAfter;
  } cases[] = {
      {"placing", false, false, true},
      {"picking a curve", true, false, false},
      {"picking a curve, code -4", true, true, true},
      {"placing, code -4", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drv().RunCommand(49);
    if (c.pickCurve) Drv().ListCommand(IDS_BASE_OBJECT, 0);
    StartCopy();
    if (c.lastError) Host().Error().SetError(zvapi::etLibraryClose);
    Drv().Stop();
    ASSERT_NE(Drv().Process(), nullptr);
    EXPECT_FALSE(Copying());
    EXPECT_EQ(Panel()->Caption(), Text(IDS_SIMPLE_HOLE));
    EXPECT_EQ(Drv().SnapOn(doc), c.snapAfter);
    EXPECT_EQ(Host().Error().GetErrorType(), zvapi::etSuccess);
    Drv().PressButton(zvapi::pbEsc);
    EXPECT_EQ(Drv().Process(), nullptr);
    EXPECT_TRUE(Drv().SnapOn(doc));
  }
  Drv().RunCommand(49);
  StartCopy();
  Drv().Abort();
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_EQ(Drv().State(49).checked, 0);
  EXPECT_TRUE(Drv().SnapOn(doc));
}

// Closing the document while the copy sub-process runs ends the hole: no process, no running
// command and no listener of it are left.
TEST_F(HoleCopyTest, ClosingTheDocumentWhileCopyingEndsTheHole) {
  Drv().RunCommand(49);
  StartCopy();
  Drv().TakeJournal();
  ASSERT_TRUE(Drv().Close(doc));
  EXPECT_EQ(Take("process-stopped").size(), 2u);
  const int other = Drv().NewDocument(zvapi::zvDocumentDrawing);
  EXPECT_EQ(Drv().Process(other), nullptr);
  EXPECT_EQ(Drv().State(49).checked, 0);
  bool answer = false;
  DuringADispatch([&] { answer = Drv().OfferCommand(50); });
  EXPECT_TRUE(answer);
}

// An older hole is a source too, converted as it is read.
TEST_F(HoleCopyTest, AnOlderHoleIsASource) {
  const std::vector<uint8_t> old = OldRecord(0, 0, {20, 10, 0, 25, 16, 0}, true);
  const int id = Drv().AddMacro(9, Drv().Options().identity, old, 100, 100);
  ASSERT_TRUE(Drv().SetAddTarget(id));
  Drv().AddSegment(0, 8, 20, 8);
  ASSERT_TRUE(Drv().SetAddTarget(0));
  Drv().RunCommand(49);
  StartCopy();
  Drv().Move(110, 108);
  EXPECT_EQ(Lit(), std::vector<int>{id});
  Drv().Click(110, 108);
  EXPECT_FALSE(Copying());
  EXPECT_EQ(Panel()->Caption(), Text(IDS_CEK_HOLE));
  EXPECT_EQ(Value(IDS_CEK_DIAM), 16);
  EXPECT_EQ(Value(IDS_L3), 25);
}

}  // namespace
