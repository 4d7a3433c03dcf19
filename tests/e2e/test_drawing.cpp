// Drawings through the driver and the loaded library: the library-object factories and the copy
// callback over stored macro objects, the edited library object, the drawing model's pending
// changes, groups and views, and the zvhost drawing commands against stored output.
#include <cstring>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "zvhost_run.h"

namespace {

class DrawingTest : public HostTest {};

std::vector<uint8_t> Record() { return {5, 1, 2, 3}; }

TEST_F(DrawingTest, FactoriesAndCopyOverStoredObjects) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const std::wstring ours = Drv().Options().identity;
  // Holes, threads and texts on curve are built: their kinds give adapters, and a copy starts its
  // placement (no object is made before the user places it); an older hole or thread is copied
  // as a current one. No stored object is touched.
  const struct {
    const char* name;
    int objectType;
    std::wstring identity;
    bool adapter, copies;
  } cases[] = {
      {"simple hole", 49, ours, true, true},
      {"hole from a template", 55, ours, true, false},
      {"external thread", 76, ours, true, true},
      {"text on curve", 77, ours, true, true},
      {"older shape", 12, ours, false, false},
      {"older hole", 1, ours, false, true},
      {"older thread", 4, ours, false, true},
      {"not a library object", 54, ours, false, false},
      {"foreign hole", 49, L"{00000000-0000-0000-0000-000000000000}", false, false},
      {"empty identity", 77, L"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = Drv().AddMacro(c.objectType, c.identity, Record());
    const std::vector<host::JsonObject> before = Drv().Dump();
    for (zvapi::IAPIObject* adapter :
         {static_cast<zvapi::IAPIObject*>(Drv().HotPointsFactory(id)),
          static_cast<zvapi::IAPIObject*>(Drv().PropertiesFactory(id))}) {
      EXPECT_EQ(adapter != nullptr, c.adapter);
      // The host takes the adapter and releases it when it is done.
      if (adapter) zvapi::IAPIObjectPtr(adapter).reset();
    }
    Drv().CreateCopy(id);
    EXPECT_EQ(Drv().Process() != nullptr, c.copies);
    if (c.copies) Drv().Stop();
    EXPECT_EQ(Drv().Process(), nullptr);
    const std::vector<host::JsonObject> after = Drv().Dump();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].ToJson(), before[i].ToJson());
    EXPECT_TRUE(Drv().JournalOf("message").empty());
  }
  // Objects without user parameters and no object at all.
  const int segment = Drv().AddSegment(0, 0, 1, 1);
  EXPECT_EQ(Drv().HotPointsFactory(segment), nullptr);
  EXPECT_EQ(Drv().HotPointsFactory(9999), nullptr);
  Drv().CreateCopy(segment);
  Drv().CreateCopy(9999);
}

TEST_F(DrawingTest, EditedLibraryObjectLastsForOneDispatch) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int macro = Drv().AddMacro(49, Drv().Options().identity, Record());
  const int segment = Drv().AddSegment(0, 0, 1, 1);
  EXPECT_FALSE(Drv().EditObject(segment));
  ASSERT_TRUE(Drv().EditObject(macro));
  host::Document2D* doc = Drv().Doc2D();
  ASSERT_TRUE(doc->GetEditedLibraryObject());
  EXPECT_TRUE(zvapi::IsSameObject(doc->GetEditedLibraryObject(), Drv().Object(macro)));
  Drv().RunCommand(100);
  EXPECT_FALSE(doc->GetEditedLibraryObject());
}

TEST_F(DrawingTest, PendingChangesReachTheDrawingOnUpdate) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int id = Drv().AddSegment(0, 0, 10, 0);
  auto segment = zvapi::QueryPtr<zvapi::ILineSegment>(Drv().Object(id));
  segment->SetX2(20);
  EXPECT_EQ(segment->GetX2(), 20);  // the setter's value at once
  auto line = Drv().Dump().front();
  EXPECT_EQ(
      line.ToJson(),
      R"({"id":1,"type":"segment","view":0,"layer":0,"style":1,"x1":0,"y1":0,"x2":10,"y2":0,"box":[0,0,10,0],"pending":true})");
  zvapi::QueryPtr<zvapi::IDrawingObject>(segment)->Update();
  EXPECT_EQ(
      Drv().Dump().front().ToJson(),
      R"({"id":1,"type":"segment","view":0,"layer":0,"style":1,"x1":0,"y1":0,"x2":20,"y2":0,"box":[0,0,20,0]})");
  // A deleted object is out of the drawing and takes no update.
  auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(segment);
  EXPECT_TRUE(object->Delete());
  EXPECT_FALSE(object->Update());
  EXPECT_TRUE(Drv().Dump().empty());
}

TEST_F(DrawingTest, GroupsOpenForDrawingTakeNewObjects) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::Document2D* doc = Drv().Doc2D();
  auto groups = doc->GetDrawingGroups();
  auto view = doc->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(view);

  // A temporary group removed without storing leaves nothing.
  auto phantom = groups->NewGroup(true, L"");
  phantom->OpenForDrawing();
  container->GetCircles()->Add();
  container->GetLineSegments()->Add();
  phantom->CloseForDrawing();
  EXPECT_EQ(phantom->GetObjects({zvapi::zvAllObj}).size(), 2u);
  EXPECT_EQ(phantom->GetObjects({zvapi::zvDrCircle}).size(), 1u);
  EXPECT_EQ(Drv().Dump().front().ToJson().find("\"temporary\":true") != std::string::npos, true);
  phantom->Remove();
  EXPECT_TRUE(Drv().Dump().empty());

  // Stored, its objects stay as ordinary objects.
  auto kept = groups->NewGroup(true, L"");
  kept->OpenForDrawing();
  container->GetPoints()->Add();
  kept->CloseForDrawing();
  kept->Store();
  kept->Remove();
  ASSERT_EQ(Drv().Dump().size(), 1u);
  EXPECT_EQ(Drv().Dump().front().ToJson().find("group"), std::string::npos);

  // Released without deleting, an existing object stays; with deleting it goes.
  const int a = Drv().AddSegment(0, 0, 1, 0);
  const int b = Drv().AddSegment(0, 1, 1, 1);
  auto g = groups->NewGroup(false, L"");
  g->AddObjects({Drv().Object(a)});
  g->ReleaseObjects(false);
  g->Remove();
  auto h = groups->NewGroup(false, L"");
  h->AddObjects({Drv().Object(b), nullptr});
  h->ReleaseObjects(true);
  std::vector<int> ids;
  for (auto& line : Drv().Dump()) ids.push_back(int(std::get<int64_t>(*line.Get("id"))));
  EXPECT_EQ(ids, (std::vector<int>{3, a}));
}

TEST_F(DrawingTest, ViewsPlaceTheirObjectsOnTheSheet) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int number = Drv().AddView(100, 50, 2, 90);
  EXPECT_EQ(number, 1);
  host::Document2D* doc = Drv().Doc2D();
  auto views = doc->GetViewsAndLayersManager()->GetViews();
  auto view = views->GetActiveView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetNumber(), 1);
  double x = 10, y = 0;
  view->ViewToSheet(x, y);
  EXPECT_NEAR(x, 100, 1e-9);
  EXPECT_NEAR(y, 70, 1e-9);
  view->SheetToView(x, y);
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  const int id = Drv().AddSegment(0, 0, 10, 0);
  double l = 0, b = 0, r = 0, t = 0;
  ASSERT_TRUE(doc->GetObjectsGabarit({Drv().Object(id)}, l, b, r, t));
  EXPECT_NEAR(l, 100, 1e-9);
  EXPECT_NEAR(b, 50, 1e-9);
  EXPECT_NEAR(r, 100, 1e-9);
  EXPECT_NEAR(t, 70, 1e-9);
  // An infinite line alone has no box.
  const int line = Drv().AddLine(0, 0, 45);
  EXPECT_FALSE(doc->GetObjectsGabarit({Drv().Object(line)}, l, b, r, t));
  EXPECT_TRUE(views->GetViewByNumber(0));
  EXPECT_FALSE(views->GetViewByNumber(7));
}

TEST_F(DrawingTest, SelectionAndHighlightById) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int a = Drv().AddSegment(0, 0, 1, 0);
  const int b = Drv().AddCircle(0, 0, 1);
  EXPECT_TRUE(Drv().Select({b, 99, a}));
  EXPECT_EQ(Drv().SelectedIds(), (std::vector<int>{b, a}));
  Drv().Unselect();
  EXPECT_TRUE(Drv().SelectedIds().empty());
  host::Document2D* doc = Drv().Doc2D();
  doc->GetChooseManager()->Choose({Drv().Object(a), nullptr, Drv().Object(a)});
  EXPECT_EQ(Drv().HighlightedIds(), std::vector<int>{a});
}

// Many ids, repeated and unknown ones among them: each object once, in the order first named.
TEST_F(DrawingTest, SelectionOfManyIdsKeepsTheirOrderOnce) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  std::vector<int> made;
  for (int i = 0; i < 300; ++i) made.push_back(Drv().AddPoint(i, 0));
  std::vector<int> ids(made.rbegin(), made.rend());
  ids.insert(ids.end(), made.begin(), made.end());
  ids.push_back(100000);
  ASSERT_TRUE(Drv().Select(ids));
  EXPECT_EQ(Drv().SelectedIds(), std::vector<int>(made.rbegin(), made.rend()));
  // Selecting again adds nothing twice.
  ASSERT_TRUE(Drv().Select({made[5], made[5]}));
  EXPECT_EQ(Drv().SelectedIds().size(), made.size());
}

// The host keeps only the signs its enumeration defines; a picture of values that overflow the
// sheet holds no inf or NaN.
TEST_F(DrawingTest, CentreMarkerSignsAndUnboundedValues) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  const int marker = Drv().AddCentreMarker(0, 0, zvapi::zvCMOneAxis, 5);
  zvapi::ICentreMarkerPtr object(Drv().Object(marker).get());
  ASSERT_TRUE(object);
  // Values the enumeration can hold but names no sign (its range is -4..3).
  for (int bad : {3, -2, -3, -4}) {
    zvapi::zvCentreMarkerEnum sign;
    std::memcpy(&sign, &bad, sizeof sign);
    object->SetSignType(sign);
    EXPECT_EQ(object->GetSignType(), zvapi::zvCMOneAxis) << bad;
  }
  object->SetSignType(zvapi::zvCMTwoAxis);
  EXPECT_EQ(object->GetSignType(), zvapi::zvCMTwoAxis);

  Drv().AddSegment(-1e308, -1e308, 1e308, 1e308);
  Drv().AddCircle(1e308, 0, 1e308);
  const std::string svg = Drv().Svg();
  for (const char* word : {"inf", "nan", "INF", "NAN"})
    EXPECT_EQ(svg.find(word), std::string::npos) << word;
}

TEST(ZvhostDrawing, EveryKindDumpedAndDrawn) {
  ExpectStoredOutput(std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/drawing/", "objects");
}

TEST(ZvhostDrawing, MalformedDrawingCommands) {
  for (const char* script :
       {"add segment 0 0 1\n", "drawing\nadd segment 0 0 1 1 colour 3\n", "add circle 0 0 1\n",
        "drawing\nadd polygon 1\n", "drawing\nadd macro 49 record 0g\n", "drawing\nedit 5\n"}) {
    const ZvhostResult result = RunZvhost(script);
    EXPECT_EQ(result.status, 2) << script;
  }
}

}  // namespace

namespace {

// A view's collection of macro objects as the library walks it by index, while objects are made,
// moved into a macro object and deleted between the walks.
TEST_F(DrawingTest, ACollectionFollowsTheDrawingBetweenWalks) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::Drawing& model = Drv().Doc2D()->DrawingModel();
  const auto macros = model.CurrentView().GetMacroObjects();
  ASSERT_TRUE(macros);
  const auto ids = [&] {
    std::vector<int> out;
    for (int i = 0; i < macros->GetCount(); ++i)
      out.push_back(model.IdOf(macros->GetItem(i).get()));
    return out;
  };
  const int a = Drv().AddMacro(12, L"{X}", {});
  const int b = Drv().AddMacro(12, L"{X}", {});
  Drv().AddSegment(0, 0, 1, 1);
  EXPECT_EQ(ids(), (std::vector<int>{a, b}));
  const int c = Drv().AddMacro(12, L"{X}", {});
  EXPECT_EQ(ids(), (std::vector<int>{a, b, c}));
  model.MoveInto(*model.Find(b), a);
  EXPECT_EQ(ids(), (std::vector<int>{a, c}));
  Drv().DeleteObject(a);
  EXPECT_EQ(ids(), (std::vector<int>{c}));
  EXPECT_FALSE(macros->GetItem(1));
}

// A view lists the objects outside macro objects in the order made, however they came in or left.
TEST_F(DrawingTest, AViewListsItsObjectsInTheOrderMade) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::Drawing& model = Drv().Doc2D()->DrawingModel();
  const auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(
      zvapi::IAPIObjectPtr(model.CurrentView().Identity()));
  ASSERT_TRUE(container);
  const auto ids = [&] {
    std::vector<int> out;
    for (const auto& object : container->GetObjects({zvapi::zvAllObj}))
      out.push_back(model.IdOf(object.get()));
    return out;
  };
  const int a = Drv().AddMacro(12, L"{X}", {});
  const int s1 = Drv().AddSegment(0, 0, 1, 1);
  const int s2 = Drv().AddSegment(0, 0, 2, 2);
  const int s3 = Drv().AddSegment(0, 0, 3, 3);
  EXPECT_EQ(ids(), (std::vector<int>{a, s1, s2, s3}));
  model.MoveInto(*model.Find(s1), a);
  model.MoveInto(*model.Find(s2), a);
  EXPECT_EQ(ids(), (std::vector<int>{a, s3}));
  // Back out of the macro object in another order: still listed as made.
  model.MoveInto(*model.Find(s2), 0);
  model.MoveInto(*model.Find(s1), 0);
  const int s4 = Drv().AddSegment(0, 0, 4, 4);
  EXPECT_EQ(ids(), (std::vector<int>{a, s1, s2, s3, s4}));
  Drv().DeleteObject(s2);
  Drv().DeleteObject(s4);
  EXPECT_EQ(ids(), (std::vector<int>{a, s1, s3}));
  model.MoveInto(*model.Find(s3), a);
  Drv().DeleteObject(a);
  EXPECT_EQ(ids(), (std::vector<int>{s1}));
}

TEST_F(DrawingTest, TheEditedSetKeepsOnlyObjectsWithChangesToTake) {
  Drv().NewDocument(zvapi::zvDocumentDrawing);
  host::Drawing& model = Drv().Doc2D()->DrawingModel();
  // Applied, deleted, or written and then applied: none is kept; a written one is, until applied.
  const int kept = Drv().AddSegment(0, 0, 10, 0);
  const int gone = Drv().AddSegment(0, 5, 10, 5);
  EXPECT_EQ(model.EditedCount(), 0u);
  auto segment = zvapi::QueryPtr<zvapi::ILineSegment>(Drv().Object(kept));
  segment->SetX2(20);
  EXPECT_EQ(model.EditedCount(), 1u);
  Drv().DeleteObject(gone);
  EXPECT_EQ(model.EditedCount(), 1u);
  zvapi::QueryPtr<zvapi::IDrawingObject>(segment)->Update();
  EXPECT_EQ(model.EditedCount(), 0u);
  // A made object never applied and then deleted leaves no id behind.
  auto fresh = zvapi::QueryPtr<zvapi::IDrawingObject>(model.CurrentView().GetLineSegments()->Add());
  EXPECT_EQ(model.EditedCount(), 1u);
  EXPECT_TRUE(fresh->Delete());
  EXPECT_EQ(model.EditedCount(), 0u);
  // A running hole process redraws its phantom on every move: the set does not grow with the
  // moves.
  Drv().RunCommand(49);
  for (int i = 0; i < 50; ++i) Drv().Move(30 + i * 0.5, 20);
  EXPECT_LE(model.EditedCount(), 1u);
  Drv().Stop();
}

}  // namespace
