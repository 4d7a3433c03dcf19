// The 3D object selectors, the list kind's moves, removals and batch toggles, against the highlight
// set and the selection of the stand-in host's part.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "Events/ObjectsRegistrator3D.h"
#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

using zvapi::IModelObjectPtr;

// Checks the 3D object selectors by comparing the state in four places: the entries, the items of
// the list control, the part's highlight set and the part's selection. SetUp fills a new part with
// five vertices named A to E, and the helpers join those one-letter names, so a whole state
// compares as one string such as ACDBE. MakeList adds the entries first and creates the control
// afterwards, which is when highlighting starts for that kind. The last test works on the host's
// highlight set directly, without a selector.
struct Selector3DTest : ::testing::Test {
  void SetUp() override {
    part = &seams::NewPart();
    command = std::make_unique<seams::TestCommand>();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
      objects.push_back(IModelObjectPtr(
          static_cast<zvapi::IModelObject*>(&part->Model().Add(name, host::kModelVertex, 0))));
    seams::TheHost().journal.TakeNew();
  }
  void TearDown() override { made.clear(); }
  ObjectsRegistrator3D& Make(zvapi::ControlTypeEnum kind) {
    ObjectsRegistrator3D& s =
        *made.emplace_back(ObjectsRegistrator3D::Create(*command, kind, 22001));
    return s;
  }
  // Starts a list selector with the first entries of A to E. The reference cast throws if the
  // factory returns another class, and EXPECT is used because ASSERT does not compile in a
  // function that returns a value.
  MultyObjectRegistrator3D& MakeList(int entries) {
    auto& s = dynamic_cast<MultyObjectRegistrator3D&>(Make(zvapi::zvControlEditList));
    for (int i = 0; i < entries; ++i) s.AddOrDeleteObj(objects[size_t(i)]);
    EXPECT_TRUE(s.CreateSelector(0, false));
    return s;
  }
  zvapi::IPropertyEditListPtr List(ObjectsRegistrator3D& s) {
    return zvapi::QueryPtr<zvapi::IPropertyEditList>(s.GetSelector());
  }
  std::wstring Names(ObjectsRegistrator3D& s) {
    std::wstring out;
    for (const auto& e : s.GetSelectionObjArr()) out += e ? e->GetName() : L"-";
    return out;
  }
  std::wstring Items(ObjectsRegistrator3D& s) {
    std::wstring out;
    for (const auto& t : List(s)->GetItems()) out += t;
    return out;
  }
  std::vector<int> SelectedItems(ObjectsRegistrator3D& s) {
    std::vector<int> out;
    auto list = List(s);
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->IsItemSelected(i)) out.push_back(i);
    return out;
  }
  std::wstring Chosen() {
    std::wstring out;
    for (int id : part->Choose().ChosenIds()) out += part->Model().Find(id)->name;
    // Sorted, so a check compares which objects are highlighted and not in what order.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::wstring SelectedInPart() {
    std::wstring out;
    for (const auto& o : part->Selection().GetSelectedObjects())
      out += zvapi::QueryPtr<zvapi::IModelObject>(o)->GetName();
    return out;
  }

  host::Document3D* part = nullptr;
  std::unique_ptr<seams::TestCommand> command;
  std::vector<IModelObjectPtr> objects;
  std::vector<std::unique_ptr<ObjectsRegistrator3D>> made;
};

TEST_F(Selector3DTest, FactoryKindsAndPlainHighlighting) {
  EXPECT_TRUE(dynamic_cast<MultyObjectRegistrator3D*>(&Make(zvapi::zvControlEditList)));
  EXPECT_TRUE(dynamic_cast<OneObjectRegistrator3D*>(&Make(zvapi::zvControlEditCheckBox)));
  ObjectsRegistrator3D& plain = Make(zvapi::zvControlUnknown);
  EXPECT_FALSE(plain.CreateSelector(0, false));
  plain.AddOrDeleteObj(objects[0]);
  plain.AddOrDeleteObj(objects[1]);
  EXPECT_EQ(Chosen(), L"AB");
  // Unhighlighting also unselects, except for the candidate.
  part->Selection().Select({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(objects[0]),
                            zvapi::QueryPtr<zvapi::IZelvraAPIObject>(objects[2])});
  // A is an entry and loses both highlight and selection; C is selected but no entry, and stays.
  plain.AddOrDeleteObj(objects[0]);
  EXPECT_EQ(Chosen(), L"B");
  EXPECT_EQ(SelectedInPart(), L"C");
  plain.SetCurTmpSelectObject(objects[2]);
  plain.SetCurTmpSelectObject(objects[3]);
  // C was the candidate and lost its highlight when D took over, yet its selection remains.
  EXPECT_EQ(SelectedInPart(), L"C");
  EXPECT_EQ(Chosen(), L"BD");
  // The plain kind has no list operations.
  plain.MoveSelected(true);
  plain.RemoveSelected();
  plain.SelectItem(0, true);
  EXPECT_EQ(Names(plain), L"B");
  // Clearing goes beyond the entries: it also drops the highlight of the candidate D and the
  // selection of C.
  plain.ClearObjectsArray(false);
  EXPECT_EQ(Chosen(), L"");
  EXPECT_EQ(SelectedInPart(), L"");
}

TEST_F(Selector3DTest, OneObjectControlShowsTheName) {
  ObjectsRegistrator3D& s = Make(zvapi::zvControlEditCheckBox);
  s.AddOrDeleteObj(objects[1]);
  s.AddOrDeleteObj(objects[2]);
  EXPECT_EQ(Chosen(), L"");
  ASSERT_TRUE(s.CreateSelector(0, false));
  EXPECT_EQ(Chosen(), L"B");
  auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(s.GetSelector());
  EXPECT_EQ(edit->GetText(), L"B");
  s.AddOrDeleteObj(objects[1]);
  EXPECT_EQ(edit->GetText(), L"");
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckCurrent);
  int index = 0;
  s.SetObject(index, nullptr);
  EXPECT_EQ(edit->GetText(), LoadStr(IDS_MISSING_OBJ));
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckFixed);
  EXPECT_FALSE(s.GetObject(7));
  EXPECT_FALSE(s.IsMissing(7));
}

TEST_F(Selector3DTest, ClearDeletesThroughTheDocument) {
  seams::TheHost().journal.Clear();
  ObjectsRegistrator3D& empty = Make(zvapi::zvControlUnknown);
  empty.ClearObjectsArray(true);
  auto deletes = seams::TheHost().journal.OfKind("delete-objects");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes.back().Text("objects"), "[]");
  ObjectsRegistrator3D& s = Make(zvapi::zvControlUnknown);
  s.AddOrDeleteObj(objects[0]);
  s.AddMissingObject();
  s.ClearObjectsArray(true);
  deletes = seams::TheHost().journal.OfKind("delete-objects");
  // The placeholder is passed on as null in its place, and one of the five vertices goes, which
  // leaves four.
  EXPECT_EQ(deletes.back().Text("objects"), "[1,null]");
  EXPECT_EQ(part->Model().Objects().size(), 4u);
  // Reading with OfKind leaves the journal as it is, so the count covers both clears, one redraw
  // for each.
  EXPECT_EQ(seams::TheHost().journal.OfKind("redraw").size(), 2u);
}

TEST_F(Selector3DTest, ListItemsFollowTheEntries) {
  auto& s = dynamic_cast<MultyObjectRegistrator3D&>(Make(zvapi::zvControlEditList));
  s.AddOrDeleteObj(objects[0]);
  s.AddMissingObject();
  s.AddOrDeleteObj(objects[2]);
  EXPECT_EQ(Chosen(), L"");
  ASSERT_TRUE(s.CreateSelector(0, false));
  EXPECT_EQ(Chosen(), L"AC");
  auto list = List(s);
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_TRUE(list->GetItemMissing(1));
  EXPECT_FALSE(list->GetItemMissing(0));
  s.AddOrDeleteObj(objects[3]);
  EXPECT_EQ(list->GetItemText(3), L"D");
  s.AddOrDeleteObj(objects[0]);
  EXPECT_EQ(Items(s), LoadStr(IDS_MISSING_OBJ) + L"CD");
  int index = 0;
  s.SetObject(index, objects[4]);
  EXPECT_EQ(list->GetItemText(0), L"E");
  s.SelectItem(1, true);
  EXPECT_EQ(SelectedInPart(), L"C");
  // Index 9 lies past the last item and is ignored; C stays selected until item 1 is unselected.
  s.SelectItem(9, true);
  s.SelectItem(1, false);
  EXPECT_EQ(SelectedInPart(), L"");
  EXPECT_EQ(Chosen(), L"CDE");
}

// A group is a run of neighbouring selected items, given as first and last index, both included.
// Items 0, 1 and 3 give (0,1) and (3,3); with all five selected there is the one run (0,4).
TEST_F(Selector3DTest, SelectionGroups) {
  MultyObjectRegistrator3D& s = MakeList(5);
  auto list = List(s);
  EXPECT_TRUE(s.GetSelectionGroups(list).empty());
  EXPECT_TRUE(s.GetSelectionGroups(nullptr).empty());
  for (int i : {0, 1, 3}) list->SelectItem(i, true);
  EXPECT_EQ(s.GetSelectionGroups(list), (std::vector<std::pair<int, int>>{{0, 1}, {3, 3}}));
  for (int i = 0; i < 5; ++i) list->SelectItem(i, true);
  EXPECT_EQ(s.GetSelectionGroups(list), (std::vector<std::pair<int, int>>{{0, 4}}));
}

// Runs move by one place, and a run at the edge stays put. Up with 0, 2, 3 selected: A stays, C
// and D pass B, giving ACDBE with 0, 1, 2 selected. Down with 1, 4 selected: E stays and B passes
// C, giving ACBDE with 2, 4 selected.
TEST_F(Selector3DTest, MoveAndRemoveTable) {
  const struct {
    const char* name;
    bool up;  // move up, else down; ignored for a removal
    bool remove;
    std::vector<int> selected;
    std::wstring entries;
    std::vector<int> selectedAfter;
    std::wstring chosenAfter;
  } cases[] = {
      {"up: the run at the top stays, the other moves",
       true,
       false,
       {0, 2, 3},
       L"ACDBE",
       {0, 1, 2},
       L"ABCDE"},
      {"up: only the top run, nothing moves", true, false, {0}, L"ABCDE", {0}, L"ABCDE"},
      {"up: everything selected",
       true,
       false,
       {0, 1, 2, 3, 4},
       L"ABCDE",
       {0, 1, 2, 3, 4},
       L"ABCDE"},
      {"up: one item", true, false, {3}, L"ABDCE", {2}, L"ABCDE"},
      {"down: the first two", false, false, {0, 1}, L"CABDE", {1, 2}, L"ABCDE"},
      {"down: the bottom run stays, the other moves",
       false,
       false,
       {1, 4},
       L"ACBDE",
       {2, 4},
       L"ABCDE"},
      {"down: only the bottom run", false, false, {4}, L"ABCDE", {4}, L"ABCDE"},
      {"remove two", false, true, {1, 3}, L"ACE", {}, L"ACE"},
      {"remove none", false, true, {}, L"ABCDE", {}, L"ABCDE"},
      {"remove all", false, true, {0, 1, 2, 3, 4}, L"", {}, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MultyObjectRegistrator3D& s = MakeList(5);
    // A is selected in the document beforehand, so the check at the end can tell a move, which
    // leaves it, from a removal.
    part->Selection().Select({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(objects[0])});
    // Selects on the control itself; s.SelectItem would change the part's selection as well and
    // spoil that check.
    for (int i : c.selected) List(s)->SelectItem(i, true);
    if (c.remove)
      s.RemoveSelected();
    else
      s.MoveSelected(c.up);
    EXPECT_EQ(Names(s), c.entries);
    EXPECT_EQ(Items(s), c.entries);  // the items stay in step with the entries
    EXPECT_EQ(SelectedItems(s), c.selectedAfter);
    EXPECT_EQ(Chosen(), c.chosenAfter);
    // Moves leave the document's selection alone; a removal clears it.
    EXPECT_EQ(SelectedInPart(), c.remove ? L"" : L"A");
    // The selectors stay in made until TearDown and share one part, so the highlights have to be
    // dropped here or the next row's Chosen() would include them.
    s.ClearObjectsArray(false);
  }
}

TEST_F(Selector3DTest, BatchToggle) {
  MultyObjectRegistrator3D& s = MakeList(3);
  auto api = [](const IModelObjectPtr& o) { return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(o); };
  // B is an entry and goes, E is not and is appended, so ABC becomes ACE.
  s.AddOrDeleteObjs({api(objects[1]), api(objects[4])});
  EXPECT_EQ(Names(s), L"ACE");
  EXPECT_EQ(Items(s), L"ACE");
  EXPECT_EQ(Chosen(), L"ACE");
  // An entry named twice goes once.
  s.AddOrDeleteObjs({api(objects[0]), api(objects[0])});
  // Handled as two separate toggles, A would go and come back at the end, giving CEA.
  EXPECT_EQ(Names(s), L"CE");
  EXPECT_EQ(Items(s), L"CE");
  EXPECT_EQ(Chosen(), L"CE");
}

// The host's highlighted objects keep the order they were highlighted in through many choices,
// removals (which leave slots that are packed again later) and clearings, against a plain list.
TEST_F(Selector3DTest, HostHighlightsKeepTheirOrderThroughManyChanges) {
  std::vector<zvapi::IZelvraAPIObjectPtr> pool;
  std::vector<int> ids;
  for (int i = 0; i < 300; ++i) {
    host::ModelObject& object = part->Model().Add(L"P" + std::to_wstring(i), host::kModelVertex, 0);
    pool.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(
        IModelObjectPtr(static_cast<zvapi::IModelObject*>(&object))));
    ids.push_back(object.id);
  }
  host::ChooseManager& chooser = part->Choose();
  std::vector<int> expected;
  // A fixed seed repeats the same sequence in each run, so a failing step can be reproduced.
  std::mt19937 random(11);
  for (int step = 0; step < 4000; ++step) {
    const size_t at = random() % pool.size();
    // About half the steps highlight, 49 in 100 unhighlight and 1 in 100 clears, so the set can
    // grow and be thinned out many times between clearings.
    const int kind = int(random() % 100);
    if (kind < 50) {
      chooser.Choose({pool[at], pool[(at + 7) % pool.size()]});
      // An object highlighted already keeps its place; a new one goes to the end. The second index
      // wraps, 295 + 7 giving 2.
      for (size_t k : {at, (at + 7) % pool.size()})
        if (std::find(expected.begin(), expected.end(), ids[k]) == expected.end())
          expected.push_back(ids[k]);
    } else if (kind < 99) {
      // The null in the list must be passed over without disturbing the removal next to it.
      chooser.Unchoose({pool[at], nullptr});
      std::erase(expected, ids[at]);
    } else {
      chooser.UnchooseAll();
      expected.clear();
    }
    ASSERT_EQ(chooser.ChosenIds(), expected) << "step " << step;
    ASSERT_EQ(chooser.IsChosen(pool[at].get()),
              std::find(expected.begin(), expected.end(), ids[at]) != expected.end());
  }
}

}  // namespace
