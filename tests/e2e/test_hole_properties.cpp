// The object properties of placed holes and external threads in the host's panel: the list of
// each kind, the values with their enabled and read-only states, the list properties, and the
// values the user applies, stored into the object's record.
#include <cstring>
#include <map>

#include "drawing_fixture.h"
#include "hole_record.h"
#include "host/documents.h"
#include "host/panels.h"
#include "thread_record.h"
#include "zellib_res.h"

namespace {

using zvapi::PropertyValue;

class HolePropertiesTest : public DrawingSessionTest {
 protected:
  host::MacroObject* Macro(int id) { return dynamic_cast<host::MacroObject*>(Model().Find(id)); }
  int StoredHole(const HoleRecord& r) {
    return Drv().AddMacro(49 + r.holeType, Drv().Options().identity, r.Bytes(), 20, 10);
  }
  int StoredThread(const ThreadRecord& r) {
    return Drv().AddMacro(76, Drv().Options().identity, r.Bytes(), 20, 10);
  }
  std::vector<int> Ids(int id) {
    std::vector<int> out;
    if (const auto view = Drv().Properties(id))
      for (const auto& p : view->properties) out.push_back(p->id);
    return out;
  }
  // The listed properties by id.
  std::map<int, zvapi::SmartPtr<host::PropertyParam>> Listed(int id) {
    std::map<int, zvapi::SmartPtr<host::PropertyParam>> out;
    if (const auto view = Drv().Properties(id))
      for (const auto& p : view->properties) out[p->id] = p;
    return out;
  }
  // A value handed to an adapter as it stands, past the host's own check of the row's limits.
  static int32_t Apply(const zvapi::ILibraryPropertiesObjectPtr& adapter, int pid,
                       const PropertyValue& value) {
    zvapi::SmartPtr<host::PropertyParam> param(new host::PropertyParam);
    param->id = pid;
    param->value = value;
    return adapter->ApplyProperty(zvapi::IPropertyParamPtr(param.get()));
  }
  // The hole's dimensions in its stored record, after the 19 bytes of the common part and the
  // two build types.
  double HoleField(int id, int index) {
    double v = 0;
    std::memcpy(&v, Macro(id)->parameters->record.data() + 27 + 8 * index, 8);
    return v;
  }
};

HoleRecord Kind(int holeType) {
  HoleRecord r;
  r.holeType = holeType;
  return r;
}

TEST_F(HolePropertiesTest, EachKindListsItsProperties) {
  const std::vector<int> common = {5265, 5267, 5268, 5271, 5273, 5274, 5275, 5276, 5277, 5278};
  auto with = [&](std::vector<int> own) {
    std::vector<int> all = common;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  const struct {
    const char* name;
    int id;
    std::wstring group;
    std::vector<int> ids;
  } cases[] = {
      {"simple", StoredHole(Kind(0)), L"Hole", with({5289, 5290})},
      {"countersunk", StoredHole(Kind(1)), L"Hole", with({5279, 5282, 5284, 5286, 5289, 5290})},
      {"counterbored", StoredHole(Kind(2)), L"Hole", with({5283, 5285, 5289, 5290})},
      {"both", StoredHole(Kind(3)), L"Hole", with({5281, 5285, 5286, 5289, 5290})},
      {"conical", StoredHole(Kind(4)), L"Hole", with({5280, 5287, 5288, 5289, 5290})},
      {"thread",
       StoredThread(ThreadRecord()),
       L"External Thread",
       {5266, 5269, 5270, 5272, 5273, 5274, 5275}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto view = Drv().Properties(c.id);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->group, c.group);
    EXPECT_EQ(Ids(c.id), c.ids);
    // Each property has its caption from the library's texts, its control type and, for an image
    // list, the key of its entries.
    const auto listed = Listed(c.id);
    EXPECT_EQ(listed.begin()->second->controlType, zvapi::zvOPControlGroup);
    for (const auto& [pid, p] : listed) EXPECT_FALSE(p->GetCaption().empty()) << pid;
  }
  const auto hole = Listed(cases[1].id);
  EXPECT_EQ(hole.at(ID_PROP_ZENK_PARAM)->controlType, zvapi::zvOPControlFontImageList);
  EXPECT_EQ(hole.at(ID_PROP_ZENK_PARAM)->groupText, L"ZELLIB_PROP_ZENK_PARAM");
  EXPECT_EQ(hole.at(ID_PROP_S)->GetMinValue(), 10);
  EXPECT_EQ(hole.at(ID_PROP_S)->GetMaxValue(), 170);
  EXPECT_EQ(hole.at(ID_PROP_A)->GetMinValue(), 30);
  EXPECT_EQ(hole.at(ID_PROP_AXIS)->controlType, zvapi::zvOPControlListCheck);
  const auto thread = Listed(cases[5].id);
  EXPECT_EQ(thread.at(ID_PROP_MTHREAD_STYLE)->groupText, L"ZELLIB_PROP_MTHREAD_STYLE");
  EXPECT_EQ(thread.at(ID_PROP_D1)->controlType, zvapi::zvOPControlListDouble);
}

TEST_F(HolePropertiesTest, ValuesAndTheirEnabledStates) {
  HoleRecord zenk = Kind(1);
  zenk.zenk = 2;  // by height and angle
  zenk.lineStyle = 2;
  HoleRecord threaded = Kind(0);
  threaded.pattern = L"Non-standard thread";
  threaded.full = false;
  threaded.drill = 1;
  HoleRecord full = threaded;
  full.full = true;
  HoleRecord conic = Kind(4);
  conic.conic = 1;
  HoleRecord both = Kind(3);
  both.zenk = 1;  // by diameter and height: the angle still counts for both kinds
  const struct {
    const char* name;
    HoleRecord r;
    std::map<int, PropertyValue> values;
    std::map<int, bool> enabled;
  } cases[] = {
      {"countersunk by height and angle, style 2",
       zenk,
       {{ID_PROP_HOLE_STYLE, PropertyValue(1)}, {ID_PROP_ZENK_PARAM, PropertyValue(5238)}},
       {{ID_PROP_D2_ZENK, false}, {ID_PROP_L2, true}, {ID_PROP_S, true}, {ID_PROP_A, true}}},
      {"no thread",
       Kind(0),
       {{ID_PROP_THREAD, PropertyValue(L"No thread")}, {ID_PROP_D1, PropertyValue(10.0)}},
       {{ID_PROP_P, false}, {ID_PROP_H_TYPE, false}, {ID_PROP_H, false}, {ID_PROP_L1, true}}},
      {"a thread by length, flat drilled",
       threaded,
       {{ID_PROP_H_TYPE, PropertyValue(5187)}, {ID_PROP_DRILL, PropertyValue(5231)}},
       {{ID_PROP_P, true}, {ID_PROP_H_TYPE, true}, {ID_PROP_H, true}, {ID_PROP_A, false}}},
      {"a full thread", full, {{ID_PROP_H_TYPE, PropertyValue(5186)}}, {{ID_PROP_H, false}}},
      {"conical by angle",
       conic,
       {{ID_PROP_CONIC_PARAM, PropertyValue(5235)}, {ID_PROP_D3, PropertyValue(16.0)}},
       {{ID_PROP_D3, false}, {ID_PROP_B, true}}},
      {"both kinds", both, {{ID_PROP_D2, PropertyValue(20.0)}}, {{ID_PROP_S, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto listed = Listed(StoredHole(c.r));
    for (const auto& [pid, value] : c.values) {
      ASSERT_TRUE(listed.count(pid)) << pid;
      EXPECT_EQ(listed.at(pid)->value.GetType(), value.GetType()) << pid;
      EXPECT_EQ(listed.at(pid)->value.AsString(), value.AsString()) << pid;
      EXPECT_EQ(listed.at(pid)->value.AsDouble(), value.AsDouble()) << pid;
    }
    for (const auto& [pid, on] : c.enabled) {
      ASSERT_TRUE(listed.count(pid)) << pid;
      EXPECT_EQ(listed.at(pid)->enabled, on) << pid;
      EXPECT_EQ(listed.at(pid)->readOnly, !on) << pid;
    }
  }
}

TEST_F(HolePropertiesTest, TheListsOfThreadsDiametersAndPitches) {
  HoleRecord standard = Kind(0);
  standard.pattern = L"ISO metric coarse";
  standard.diam = 12;
  standard.p = 1.75;
  const auto hole = Listed(StoredHole(standard));
  // A hole: no thread first, then the cylindrical standards and the non-standard entry.
  std::vector<std::wstring> names;
  for (const auto& item : hole.at(ID_PROP_THREAD)->items) names.push_back(item.AsString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"No thread", L"ISO metric coarse",
                                              L"Non-standard thread"}));
  EXPECT_EQ(hole.at(ID_PROP_D1)->items.size(), 39u);
  ASSERT_EQ(hole.at(ID_PROP_P)->items.size(), 1u);
  EXPECT_EQ(hole.at(ID_PROP_P)->items[0].AsDouble(), 1.75);
  // A conical hole lists the conical standards.
  HoleRecord conic = Kind(4);
  names.clear();
  const auto conical = Listed(StoredHole(conic));
  for (const auto& item : conical.at(ID_PROP_THREAD)->items) names.push_back(item.AsString());
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"No thread", L"ISO 7 taper pipe", L"Non-standard thread"}));
  // A thread: the standards without the no-thread entry; a non-standard one has its own sizes.
  ThreadRecord r;
  r.dr = r.diam = 7.5;
  r.p = 0.8;
  const auto thread = Listed(StoredThread(r));
  names.clear();
  for (const auto& item : thread.at(ID_PROP_THREAD)->items) names.push_back(item.AsString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ISO metric coarse", L"Non-standard thread"}));
  ASSERT_EQ(thread.at(ID_PROP_D1)->items.size(), 1u);
  EXPECT_EQ(thread.at(ID_PROP_D1)->items[0].AsDouble(), 7.5);
  EXPECT_EQ(thread.at(ID_PROP_P)->items[0].AsDouble(), 0.8);
}

TEST_F(HolePropertiesTest, TheHoleDiameterTakesItsDependentDiameters) {
  // dr 10, d2 20, d3 16, no thread: 12 keeps d2 10 above it and d3 in ratio.
  const int id = StoredHole(Kind(0));
  EXPECT_EQ(Drv().ApplyProperty(id, ID_PROP_D1, L"12"), 1);
  EXPECT_EQ(HoleField(id, 0), 12);             // dr
  EXPECT_EQ(HoleField(id, 2), 22);             // d2
  EXPECT_NEAR(HoleField(id, 3), 19.2, 1e-12);  // d3 = 16 * 12 / 10
  const std::vector<uint8_t> once = Macro(id)->parameters->record;
  // The same diameter again is refused and the object stays as it was.
  EXPECT_EQ(Drv().ApplyProperty(id, ID_PROP_D1, L"12"), 0);
  EXPECT_EQ(Macro(id)->parameters->record, once);
  // Countersunk: d3 follows, d2 does not; conical: d2 follows, d3 does not.
  const int zenk = StoredHole(Kind(1));
  EXPECT_EQ(Drv().ApplyProperty(zenk, ID_PROP_D1, L"5"), 1);
  EXPECT_EQ(HoleField(zenk, 2), 20);
  EXPECT_EQ(HoleField(zenk, 3), 8);
  const int conic = StoredHole(Kind(4));
  EXPECT_EQ(Drv().ApplyProperty(conic, ID_PROP_D1, L"5"), 1);
  EXPECT_EQ(HoleField(conic, 2), 15);
  EXPECT_EQ(HoleField(conic, 3), 16);
  // A diameter out of the row's range is not taken, by the host nor by the library.
  EXPECT_EQ(Drv().ApplyProperty(id, ID_PROP_D1, L"-3"), std::nullopt);
  EXPECT_EQ(Apply(zvapi::ILibraryPropertiesObjectPtr(Drv().PropertiesFactory(id)), ID_PROP_D1,
                  PropertyValue(-3.0)),
            0);
  EXPECT_EQ(Macro(id)->parameters->record, once);
}

TEST_F(HolePropertiesTest, ARefusedDiameterAfterAnAppliedValueStoresNoHalfChange) {
  // A hole with a standard thread: 500 is beyond the table, so the thread refuses it.
  HoleRecord r = Kind(0);
  r.pattern = L"ISO metric coarse";
  r.full = false;
  const int id = StoredHole(r);
  zvapi::ILibraryPropertiesObjectPtr adapter(Drv().PropertiesFactory(id));
  ASSERT_NE(adapter, nullptr);
  auto apply = [&](int pid, const PropertyValue& value) { return Apply(adapter, pid, value); };
  EXPECT_EQ(apply(ID_PROP_L1, PropertyValue(40.0)), 1);
  EXPECT_EQ(HoleField(id, 1), 40);
  const std::vector<uint8_t> applied = Macro(id)->parameters->record;
  // The same adapter, now marked changed, rebuilds the hole: what it stores is the hole before
  // the refused value.
  EXPECT_EQ(apply(ID_PROP_D1, PropertyValue(500.0)), 0);
  EXPECT_EQ(Macro(id)->parameters->record, applied);
  EXPECT_EQ(HoleField(id, 0), 10);
  EXPECT_EQ(HoleField(id, 2), 20);
  EXPECT_EQ(HoleField(id, 3), 16);
}

TEST_F(HolePropertiesTest, AppliedValuesAreStoredAndDrawn) {
  const int hole = StoredHole(Kind(1));
  const struct {
    int pid;
    std::wstring value;
    int result;
    size_t offset;  // a byte of the record
    uint8_t byte;
  } holeCases[] = {
      {ID_PROP_VIEW, L"5158", 1, 7, 1},        // top view
      {ID_PROP_HOLE_STYLE, L"5240", 1, 3, 4},  // dashed
      {ID_PROP_AXIS, L"0", 1, 1, 0},
      {ID_PROP_ZENK_PARAM, L"5237", 1, 19, 1},  // by diameter and height
      {ID_PROP_DRILL, L"5233", 1, 11, 3},       // through
      {ID_PROP_DRILL, L"5158", 1, 11, 3},       // another row's entry changes nothing
      {ID_PROP_THREAD, L"Non-standard thread", 1, 0, 5},
  };
  for (const auto& c : holeCases) {
    SCOPED_TRACE(c.pid);
    EXPECT_EQ(Drv().ApplyProperty(hole, c.pid, c.value), c.result);
    EXPECT_EQ(Macro(hole)->parameters->record.at(c.offset), c.byte);
  }
  EXPECT_EQ(Listed(hole).at(ID_PROP_THREAD)->value.AsString(), L"Non-standard thread");
  // The group header and a thread's property are not a hole's to take.
  zvapi::ILibraryPropertiesObjectPtr adapter(Drv().PropertiesFactory(hole));
  for (int pid : {ID_PROP_HOLE_PARAM, ID_PROP_MTHREAD_STYLE, ID_PROP_ROD}) {
    EXPECT_EQ(Apply(adapter, pid, PropertyValue(5425)), 0) << pid;
    zvapi::SmartPtr<host::PropertyParam> param(new host::PropertyParam);
    param->id = pid;
    EXPECT_FALSE(adapter->UpdateProperty(zvapi::IPropertyParamPtr(param.get()))) << pid;
  }

  ThreadRecord r;
  r.pattern = L"ISO metric coarse";
  r.diam = r.dr = 10;
  const int thread = StoredThread(r);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_MTHREAD_STYLE, L"5426"), 1);
  EXPECT_EQ(RecordField<int32_t>(Macro(thread)->parameters->record, 3), 5);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_ROD, L"0"), 1);
  EXPECT_EQ(Macro(thread)->parameters->record.at(19), 0);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_AXES, L"0"), 1);
  EXPECT_EQ(Macro(thread)->parameters->record.at(1), 0);
  // A standard's diameter moves onto its table with the pitch; one beyond it is refused.
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_D1, L"16.2"), 1);
  EXPECT_EQ(RecordField<double>(Macro(thread)->parameters->record, 36), 16);
  EXPECT_EQ(RecordField<double>(Macro(thread)->parameters->record, 28), 2);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_D1, L"500"), 0);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_P, L"0.5"), 1);
  EXPECT_EQ(RecordField<double>(Macro(thread)->parameters->record, 28), 0.5);
  EXPECT_EQ(Drv().ApplyProperty(thread, ID_PROP_L1, L"5"), std::nullopt);  // not listed
  // The rebuilt thread: no rod, no axes, only the thread line of M16 x 0.5.
  size_t arcs = 0, others = 0;
  for (host::DrawingItem* item : Drv().Doc2D()->DrawingModel().Children(thread))
    (dynamic_cast<host::ArcObject*>(item) ? arcs : others)++;
  EXPECT_EQ(arcs, 1u);
  EXPECT_EQ(others, 0u);
}

}  // namespace
