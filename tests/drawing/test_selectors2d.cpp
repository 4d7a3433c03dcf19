// The 2D object selectors against the highlight set, the marks and the deletion of the stand-in
// host, and their panel controls.
#include <gtest/gtest.h>

#include "Events/ObjectsRegistrator2D.h"
#include "LibFunctions.h"
#include "seams_drawing.h"

namespace {

using zvapi::IDrawingObjectPtr;

// Drives the 2D object selectors through adding, toggling, replacing, clearing and destroying, and
// compares what the host records with the expected calls. SetUp opens a new drawing with four line
// segments, Make creates a selector of the asked kind, and Calls drains the host's journal into
// short strings. A check through Calls therefore covers just what happened since the previous
// drain, which is why tests also call it bare to drop the calls of their preparation. Chosen reads
// the resulting highlight set instead of the calls.
struct Selector2DTest : ::testing::Test {
  void SetUp() override {
    doc = &seams::NewDrawing();
    command = std::make_unique<seams::TestCommand>();
    auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
    for (int i = 0; i < 4; ++i)
      objects.push_back(zvapi::QueryPtr<zvapi::IDrawingObject>(LineSeg(container, i, 0, i, 10, 1)));
    seams::TheHost().journal.TakeNew();
  }
  void TearDown() override { made.clear(); }
  // The selector is owned by made. The reference stays valid while the vector grows, because
  // growing moves the pointers and not the selectors, and it ends with made.pop_back() or
  // TearDown.
  ObjectsRegistrator2D& Make(zvapi::ControlTypeEnum kind, int id = 5067) {
    ObjectsRegistrator2D& s = *made.emplace_back(ObjectsRegistrator2D::Create(*command, kind, id));
    return s;
  }
  int Id(const IDrawingObjectPtr& o) { return doc->DrawingModel().IdOf(o.get()); }
  std::string Name(int i) { return std::to_string(Id(objects[size_t(i)])); }
  // The host calls since the last look, in a short form.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    // Kinds without a branch below are dropped, so a test does not fail over journal entries
    // unrelated to highlights, marks, groups and deletions.
    for (const auto& e : seams::TheHost().journal.TakeNew()) {
      const std::string kind = e.Kind();
      if (kind == "choose" || kind == "unchoose")
        out.push_back(kind + " " + e.Text("objects"));
      else if (kind == "unchoose-all" || kind == "group-new" || kind == "redraw")
        out.push_back(kind);
      else if (kind == "mark")
        out.push_back("mark " + e.Text("object") + " " + e.Text("on"));
      else if (kind == "delete")
        out.push_back("delete " + e.Text("object"));
      else if (kind == "group-remove")
        out.push_back("group-remove " + e.Text("objects"));
    }
    return out;
  }
  std::vector<int> Chosen() { return doc->Choose().ChosenIds(); }
  zvapi::IPropertyEditPtr Edit(ObjectsRegistrator2D& s) {
    return zvapi::QueryPtr<zvapi::IPropertyEdit>(s.GetSelector());
  }
  zvapi::IPropertyEditListPtr List(ObjectsRegistrator2D& s) {
    return zvapi::QueryPtr<zvapi::IPropertyEditList>(s.GetSelector());
  }
  bool Missing(ObjectsRegistrator2D& s) {
    return zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(s.GetSelector())->GetMissingObject();
  }

  host::Document2D* doc = nullptr;
  std::unique_ptr<seams::TestCommand> command;
  std::vector<IDrawingObjectPtr> objects;
  std::vector<std::unique_ptr<ObjectsRegistrator2D>> made;
};

using Strings = std::vector<std::string>;

TEST_F(Selector2DTest, FactoryKinds) {
  EXPECT_TRUE(dynamic_cast<MultyObjectRegistrator2D*>(&Make(zvapi::zvControlEditList)));
  EXPECT_TRUE(dynamic_cast<OneObjectRegistrator2D*>(&Make(zvapi::zvControlEditCheckBox)));
  ObjectsRegistrator2D& plain = Make(zvapi::zvControlUnknown);
  EXPECT_FALSE(dynamic_cast<OneObjectRegistrator2D*>(&plain));
  EXPECT_FALSE(dynamic_cast<MultyObjectRegistrator2D*>(&plain));
  EXPECT_FALSE(plain.CreateSelector(0, false));
  // The plain kind highlights from the start.
  plain.AddOrDeleteObj(objects[0]);
  EXPECT_EQ(Calls(), Strings{"choose [" + Name(0) + "]"});
}

// The first call appends the object and reports its position; the second removes it and reports
// the position it had. With entries 0, 1, 2, removing 1 moves the third object down to position 1.
TEST_F(Selector2DTest, ToggleTwice) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlUnknown);
  int index = -1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.AddOrDeleteObj(objects[size_t(i)], index), addObject);
    EXPECT_EQ(index, i);
  }
  Calls();
  EXPECT_EQ(s.AddOrDeleteObj(objects[1], index), deleteObject);
  EXPECT_EQ(index, 1);
  // A removed entry loses its highlight first and is marked afterwards; the comparison is
  // sensitive to that order.
  EXPECT_EQ(Calls(), (Strings{"unchoose [" + Name(1) + "]", "mark " + Name(1) + " true"}));
  ASSERT_EQ(s.GetObjectsCount(), 2);
  EXPECT_TRUE(zvapi::IsSameObject(s.GetObject(1), objects[2]));
  EXPECT_EQ(Chosen(), (std::vector<int>{Id(objects[0]), Id(objects[2])}));
}

TEST_F(Selector2DTest, CandidateIsTakenOverWithoutSecondHighlight) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlUnknown);
  s.SetCurTmpSelectObject(objects[0]);
  s.SetCurTmpSelectObject(objects[1]);
  // The old candidate loses its highlight without a mark.
  EXPECT_EQ(Calls(), (Strings{"choose [" + Name(0) + "]", "unchoose [" + Name(0) + "]",
                              "choose [" + Name(1) + "]"}));
  // The candidate is highlighted already, so making it an entry adds no highlight call and empties
  // the candidate slot.
  EXPECT_EQ(s.AddOrDeleteObj(objects[1]), addObject);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(s.GetCurTmpSelectObject());
  // An entry does not become the candidate; the candidate stays.
  s.SetCurTmpSelectObject(objects[2]);
  s.SetCurTmpSelectObject(objects[1]);
  EXPECT_TRUE(zvapi::IsSameObject(s.GetCurTmpSelectObject(), objects[2]));
  Calls();
  s.ClearCurTmpSelectObject();
  EXPECT_EQ(Calls(), Strings{"unchoose [" + Name(2) + "]"});
  EXPECT_EQ(Chosen(), std::vector<int>{Id(objects[1])});
}

TEST_F(Selector2DTest, OneObjectControlFollowsEntryZero) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlEditCheckBox);
  s.AddOrDeleteObj(objects[0]);
  s.AddOrDeleteObj(objects[1]);
  s.SetCurTmpSelectObject(objects[2]);
  EXPECT_TRUE(Calls().empty());  // nothing is highlighted before the control exists
  ASSERT_TRUE(s.CreateSelector(0, true));
  // Creating the control highlights entry 0 alone; entry 1 and the candidate objects[2] stay
  // without a highlight.
  EXPECT_EQ(Calls(), Strings{"choose [" + Name(0) + "]"});
  auto edit = Edit(s);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->GetId(), 5067);
  EXPECT_EQ(edit->GetOption(), 1);
  EXPECT_EQ(edit->GetText(), L"Line segment");
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckCurrent);
  EXPECT_FALSE(Missing(s));
  // Entry 0 goes; entry 1 moves up but is not shown.
  s.AddOrDeleteObj(objects[0]);
  EXPECT_EQ(edit->GetText(), L"");
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckCurrent);
  s.AddOrDeleteObj(objects[0]);  // appended at 1: the control stays
  EXPECT_EQ(edit->GetText(), L"");
  int index = 0;
  // The entries are now objects[1], objects[0]. Index 0 is replaced by a placeholder, which the
  // control shows as the missing text with the fixed check state.
  s.SetObject(index, nullptr);
  EXPECT_EQ(edit->GetText(), LoadStr(IDS_MISSING_OBJ));
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckFixed);
  EXPECT_TRUE(Missing(s));
  s.SetObject(index, objects[3]);
  EXPECT_EQ(edit->GetText(), L"Line segment");
  EXPECT_FALSE(Missing(s));
  s.ClearObjectsArray(false);
  EXPECT_EQ(edit->GetText(), L"");
  EXPECT_EQ(edit->GetCheckState(), zvapi::zvCheckCurrent);
  EXPECT_TRUE(Chosen().empty());
}

TEST_F(Selector2DTest, PlaceholderShownByTheOneObjectControl) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlEditCheckBox);
  s.AddMissingObject();
  ASSERT_TRUE(s.CreateSelector(0, false));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Edit(s)->GetText(), LoadStr(IDS_MISSING_OBJ));
  // A placeholder present when the control is created leaves the check state at current, unlike
  // one set later through SetObject, which makes it fixed.
  EXPECT_EQ(Edit(s)->GetCheckState(), zvapi::zvCheckCurrent);
  EXPECT_TRUE(Missing(s));
  EXPECT_TRUE(s.IsMissing(0));
  // A placeholder is removed without any host call.
  s.RemoveObject(0);
  EXPECT_EQ(s.GetObjectsCount(), 0);
  EXPECT_TRUE(Calls().empty());
}

// An index inside the entries replaces, another index appends, and index returns the position
// used: -1 on an empty selector gives 0, 5 with one entry gives 1, and -1 with two entries puts
// the placeholder at 2.
TEST_F(Selector2DTest, SetObjectReplacesOrAppends) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlUnknown);
  int index = -1;
  EXPECT_TRUE(s.SetObject(index, objects[0]));
  EXPECT_EQ(index, 0);
  index = 5;
  s.SetObject(index, objects[1]);
  EXPECT_EQ(index, 1);
  Calls();
  index = 0;
  s.SetObject(index, objects[2]);
  EXPECT_EQ(Calls(), (Strings{"unchoose [" + Name(0) + "]", "mark " + Name(0) + " true",
                              "choose [" + Name(2) + "]"}));
  EXPECT_TRUE(zvapi::IsSameObject(s.GetObject(0), objects[2]));
  index = -1;
  s.SetObject(index, nullptr);  // a placeholder, nothing highlighted
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(s.IsMissing(2));
}

TEST_F(Selector2DTest, ClearWithAndWithoutDeleting) {
  ObjectsRegistrator2D& empty = Make(zvapi::zvControlUnknown);
  empty.ClearObjectsArray(false);
  EXPECT_EQ(Calls(), Strings{"unchoose-all"});
  // Before its control exists a one-object selector makes no highlight call.
  ObjectsRegistrator2D& early = Make(zvapi::zvControlEditCheckBox);
  early.AddOrDeleteObj(objects[3]);
  early.ClearObjectsArray(false);
  EXPECT_TRUE(Calls().empty());

  // Deleting with no entries still opens and removes a group, with a count of 0, and redraws.
  empty.ClearObjectsArray(true);
  EXPECT_EQ(Calls(), (Strings{"unchoose-all", "group-new", "group-remove 0", "redraw"}));

  ObjectsRegistrator2D& s = Make(zvapi::zvControlUnknown);
  s.AddOrDeleteObj(objects[0]);
  s.AddOrDeleteObj(objects[1]);
  s.AddMissingObject();
  Calls();
  // Read before the clear, because afterwards the drawing no longer holds the objects whose ids
  // are asked for.
  const std::string n0 = Name(0), n1 = Name(1);
  s.ClearObjectsArray(true);
  // The placeholder is the third entry but gets no mark and no delete, and the group count is 2.
  // Marks come before the highlights are cleared, deletions between group-new and group-remove.
  EXPECT_EQ(Calls(),
            (Strings{"mark " + n0 + " true", "mark " + n1 + " true", "unchoose-all", "group-new",
                     "delete " + n0, "delete " + n1, "group-remove 2", "redraw"}));
  EXPECT_EQ(s.GetObjectsCount(), 0);
  EXPECT_EQ(doc->DrawingModel().Items().size(), 2u);
  EXPECT_FALSE(doc->DrawingModel().FindByIdentity(objects[0].get()));
}

TEST_F(Selector2DTest, ListKindItemsAndSelection) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlEditList);
  s.AddOrDeleteObj(objects[0]);
  s.AddOrDeleteObj(objects[1]);
  ASSERT_TRUE(s.CreateSelector(0, false));
  EXPECT_EQ(Calls(), (Strings{"choose [" + Name(0) + "]", "choose [" + Name(1) + "]"}));
  auto list = List(s);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->GetMultiSelect());
  EXPECT_TRUE(list->GetAllowDelete());
  s.AddOrDeleteObj(objects[2]);
  s.AddOrDeleteObj(objects[3]);
  EXPECT_EQ(list->GetCount(), 4);
  list->SelectItem(0, true);
  list->SelectItem(2, true);
  Calls();
  s.UpdateSelection();
  // The mark is the reverse of the item's selection: items 0 and 2 are selected and get false, 1
  // and 3 get true.
  EXPECT_EQ(Calls(), (Strings{"mark " + Name(0) + " false", "mark " + Name(1) + " true",
                              "mark " + Name(2) + " false", "mark " + Name(3) + " true"}));
  // Removing a real entry deletes its item as a toggle does.
  s.RemoveObject(1);
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(s.GetObjectsCount(), 3);
  // The entries are now objects 0, 2 and 3, so index 1 replaces objects[2] and the item count
  // stays 3.
  int index = 1;
  s.SetObject(index, objects[1]);
  EXPECT_EQ(list->GetCount(), 3);
  // SetObject does not toggle: objects[0] is an entry already, yet -1 appends it again and the
  // list grows to 4.
  index = -1;
  s.SetObject(index, objects[0]);
  EXPECT_EQ(list->GetCount(), 4);
  s.ClearObjectsArray(false);
  EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(Selector2DTest, OutOfRangeAndDestruction) {
  ObjectsRegistrator2D& s = Make(zvapi::zvControlUnknown);
  s.AddOrDeleteObj(objects[0]);
  EXPECT_FALSE(s.GetObject(1));
  // size_t(-1) is the largest size_t, so a bounds check that added 1 to it would wrap round to 0.
  EXPECT_FALSE(s.GetObject(size_t(-1)));
  EXPECT_FALSE(s.IsMissing(-1));
  EXPECT_FALSE(s.IsMissing(1));
  Calls();
  s.RemoveObject(1);
  s.RemoveObject(-1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(s.GetObjectsCount(), 1);
  // Destroying leaves the highlights as they are.
  made.pop_back();
  // s refers to the selector just destroyed and must not be used from here on.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Chosen(), std::vector<int>{Id(objects[0])});
}

}  // namespace
