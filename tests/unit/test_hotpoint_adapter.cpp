// The adapter that presents a library object to the host: its interface table, its count through
// both interfaces, and what it passes to the library object and what it answers without one.
#include "Hole/HotPoint.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "seams.h"

namespace {

// A library object that records what the adapter asked of it.
struct Probe {
  // Set by the tests before a call: `changed` is what IsChanged answers and `applyAnswer` what
  // ApplyProperty returns. The counters start at zero, so a test that needs exact counts takes a
  // fresh Probe.
  int destroyed = 0;
  int applies = 0;
  int redraws = 0;
  bool changed = false;
  bool applyAnswer = false;
  std::vector<std::string> calls;
};

// Keeps only a reference to the Probe, so the counts can still be read after the adapter has
// destroyed this object. The Probe must therefore outlive the adapter, which is why the tests
// declare it first. Calls not overridden here fall to LibObject's own versions.
class TestObject : public LibObject {
 public:
  explicit TestObject(Probe& probe) : m_probe(probe) {}
  ~TestObject() override { ++m_probe.destroyed; }
  bool IsChanged() override { return m_probe.changed; }
  void RedrawMacro() override { ++m_probe.redraws; }
  bool Get(int index, zvapi::IObject2DHotPoint& hotPoint) override {
    // Writing the index into X leaves a trace on the host's hot point: Get(3) must leave x at 3,
    // which shows that both the index and the hot point came through.
    hotPoint.SetX(index);
    return true;
  }
  bool Set(int index, double x, double y) override {
    m_probe.calls.push_back("set " + std::to_string(index));
    // True for index 1 alone, so a test can see both answers come back unaltered.
    return index == 1;
  }
  std::wstring GetCursorTextEx(int index) override { return L"text " + std::to_wstring(index); }
  std::wstring GetGroupName() override { return L"group"; }
  bool ApplyProperty(zvapi::IPropertyParam&) override {
    ++m_probe.applies;
    return m_probe.applyAnswer;
  }

 private:
  Probe& m_probe;
};

// A counted hot point the host would hand over.
class HotPoint final : public zvapi::IObject2DHotPoint {
 public:
  long AddRef() override { return ++refs; }
  // Only counts down and never deletes, because the tests keep these objects on the stack and wrap
  // their address in counted pointers.
  long Release() override { return --refs; }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    return zvapi::SameIID(iid, IObject2DHotPoint::IID) || zvapi::SameIID(iid, IAPIObject::IID)
               ? this
               : nullptr;
  }
  void SetX(double v) override { x = v; }
  void SetY(double) override {}
  double GetX() override { return x; }
  double GetY() override { return 0; }
  void SetType(int) override {}
  int GetType() override { return 0; }
  void SetCursor(int) override {}
  int GetCursor() override { return 0; }
  void SetAngle(double) override {}
  double GetAngle() override { return 0; }
  void SetOffset(double) override {}
  double GetOffset() override { return 0; }
  // Starts at one for the test's own hold, so balanced AddRef and Release calls from counted
  // pointers do not bring it to zero.
  long refs = 1;
  // Differs from every index the tests pass, so an untouched hot point cannot be taken for a
  // written one.
  double x = -1;
};

// A stack-held property like the hot point above: Release deletes nothing, getters give fixed
// answers and setters drop their value. The tests need only its identity as a non-null property.
class Param final : public zvapi::IPropertyParam {
 public:
  long AddRef() override { return ++refs; }
  long Release() override { return --refs; }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    return zvapi::SameIID(iid, IPropertyParam::IID) || zvapi::SameIID(iid, IAPIObject::IID)
               ? this
               : nullptr;
  }
  int GetId() override { return 0; }
  void SetId(int) override {}
  std::wstring GetCaption() override { return {}; }
  void SetCaption(const std::wstring&) override {}
  void SetResourceModule(void*) override {}
  int GetControlType() override { return -1; }
  void SetControlType(int) override {}
  zvapi::PropertyValue GetValue() override { return {}; }
  void SetValue(const zvapi::PropertyValue&) override {}
  double GetMinValue() override { return 0; }
  void SetMinValue(double) override {}
  double GetMaxValue() override { return 0; }
  void SetMaxValue(double) override {}
  std::vector<zvapi::PropertyValue> GetListItems() override { return {}; }
  void SetListItems(const std::vector<zvapi::PropertyValue>&) override {}
  int GetListItemsCount() override { return 0; }
  std::wstring GetGroupText() override { return {}; }
  void SetGroupText(const std::wstring&) override {}
  bool GetEnable() override { return true; }
  void SetEnable(bool) override {}
  bool GetReadOnly() override { return false; }
  void SetReadOnly(bool) override {}
  bool GetMarkerAvailable() override { return false; }
  void SetMarker(bool) override {}
  long refs = 1;
};

// Ids are matched character by character: letter case and length both count, and a null or empty
// id answers null. Three ids lead to the hot point interface and one to the property interface.
TEST(HotPointAdapter, QueryInterfaceTable) {
  Probe probe;
  auto* adapter = new HPObj(new TestObject(probe));
  // A new adapter has a count of zero, so this takes the one reference that the Release at the end
  // gives back.
  adapter->AddRef();
  // The cast to each interface comes before the conversion to void*, since the two base parts of
  // one adapter lie at different addresses. The table compares these exact addresses.
  void* hotPoints = static_cast<zvapi::ILibraryHotPointsObject*>(adapter);
  void* properties = static_cast<zvapi::ILibraryPropertiesObject*>(adapter);
  ASSERT_NE(hotPoints, properties);
  const struct {
    const wchar_t* id;
    void* expected;
  } cases[] = {
      {L"3f92766e-3ffb-48da-88a0-656a8e314ac5", hotPoints},
      {L"3CBC7195-EBF7-421C-8CFB-07F92E31612F", hotPoints},
      {L"053B9091-EEA9-474D-B2F5-1BEF5FFC702D", hotPoints},
      {L"2C21117B-D15D-43B6-89F9-3ED7CDE1F4AC", properties},
      {L"3F92766E-3FFB-48DA-88A0-656A8E314AC5", nullptr},  // other letter case
      {L"053b9091-eea9-474d-b2f5-1bef5ffc702d", nullptr},
      {L"2C21117B-D15D-43B6-89F9-3ED7CDE1F4A", nullptr},  // one character short
      {L"2C21117B", nullptr},
      {L"", nullptr},
      {L"2C21117B-D15D-43B6-89F9-3ED7CDE1F4AC}", nullptr},  // one character more
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(adapter->QueryInterface(c.id), c.expected) << (c.id ? c.id : L"(null)");
    // Through the other interface the answers are the same.
    EXPECT_EQ(static_cast<zvapi::ILibraryPropertiesObject*>(adapter)->QueryInterface(c.id),
              c.expected);
  }
  // Queries add no reference: one release destroys it.
  EXPECT_EQ(adapter->Release(), 0);
  // The adapter owns the library object, so its last release destroys that object too, exactly
  // once.
  EXPECT_EQ(probe.destroyed, 1);
}

// The count runs 1, 2, 1, 0 while the calls alternate between interfaces. With a separate count
// for each interface, the second AddRef would answer 1 and the first release through either would
// reach zero early.
TEST(HotPointAdapter, OneCountThroughBothInterfaces) {
  Probe probe;
  auto* adapter = new HPObj(new TestObject(probe));
  zvapi::ILibraryHotPointsObject* hotPoints = adapter;
  zvapi::ILibraryPropertiesObject* properties = adapter;
  EXPECT_EQ(hotPoints->AddRef(), 1);
  EXPECT_EQ(properties->AddRef(), 2);
  EXPECT_EQ(properties->Release(), 1);
  EXPECT_EQ(probe.destroyed, 0);
  EXPECT_EQ(hotPoints->Release(), 0);
  EXPECT_EQ(probe.destroyed, 1);
}

TEST(HotPointAdapter, CountedPointersOfBothKinds) {
  Probe probe;
  {
    zvapi::ILibraryHotPointsObjectPtr hotPoints(new HPObj(new TestObject(probe)));
    zvapi::ILibraryPropertiesObjectPtr properties(hotPoints);
    ASSERT_TRUE(properties);
    // The two pointers hold different addresses within one adapter, so identity is asked of
    // IsSameObject and not judged by comparing addresses.
    EXPECT_TRUE(zvapi::IsSameObject(hotPoints, properties));
    // Drops one of two references. The adapter must live on through `properties` until the block
    // ends.
    hotPoints.reset();
    EXPECT_EQ(probe.destroyed, 0);
  }
  EXPECT_EQ(probe.destroyed, 1);
}

TEST(HotPointAdapter, PassesCallsToTheLibraryObject) {
  Probe probe;
  zvapi::ILibraryHotPointsObjectPtr adapter(new HPObj(new TestObject(probe)));
  zvapi::ILibraryPropertiesObjectPtr properties(adapter);
  HotPoint hotPoint;
  EXPECT_TRUE(adapter->Get(3, zvapi::IObject2DHotPointPtr(&hotPoint)));
  EXPECT_EQ(hotPoint.x, 3);
  EXPECT_TRUE(adapter->Set(1, 2, 3));
  EXPECT_FALSE(adapter->Set(2, 2, 3));
  EXPECT_EQ(adapter->GetCursorText(4), L"text 4");
  // TestObject does not override the drag, menu, select and property reading calls, so these lines
  // fix the answers given when a library object leaves them alone.
  EXPECT_TRUE(adapter->BeginDrag(0));
  EXPECT_TRUE(adapter->EndDrag(0, false));
  EXPECT_FALSE(adapter->ExecuteMenuCommand(1));
  EXPECT_FALSE(adapter->GetMenu(0));
  EXPECT_TRUE(adapter->Select(0));
  EXPECT_TRUE(adapter->Unselect(0));
  EXPECT_EQ(properties->GetGroupName(), L"group");
  Param param;
  EXPECT_FALSE(properties->GetProperty(0, zvapi::IPropertyParamPtr(&param)));
  EXPECT_FALSE(properties->OnChoiceProperty(zvapi::IPropertyParamPtr(&param)));
  // Both start true and must still be true afterwards: asking for the state of a command must not
  // clear the caller's flags.
  bool enable = true, checked = true;
  adapter->GetMenuCommandState(1, enable, checked);
  EXPECT_TRUE(enable);
  EXPECT_TRUE(checked);
}

// The answer and the redraw are independent. With answer false and changed true, the result is 0
// yet one redraw follows; with answer true and changed false, the result is 1 and nothing is
// redrawn.
TEST(HotPointAdapter, ApplyPropertyRedrawsWhenChangedWhateverTheAnswer) {
  const struct {
    bool answer, changed;
    int result, redraws;
  } cases[] = {{true, true, 1, 1}, {false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    // Made anew for each row, so the expected counts of applies and redraws start from zero.
    Probe probe;
    probe.applyAnswer = c.answer;
    probe.changed = c.changed;
    zvapi::ILibraryPropertiesObjectPtr adapter(
        static_cast<zvapi::ILibraryPropertiesObject*>(new HPObj(new TestObject(probe))));
    Param param;
    EXPECT_EQ(adapter->ApplyProperty(zvapi::IPropertyParamPtr(&param)), c.result);
    EXPECT_EQ(probe.applies, 1);
    EXPECT_EQ(probe.redraws, c.redraws);
  }
}

// Covers two separate gaps: first an adapter holding no library object but given valid host
// pointers, then one with a library object but given null host pointers.
TEST(HotPointAdapter, DefaultsWithoutObjectOrHostPointer) {
  zvapi::ILibraryHotPointsObjectPtr empty(new HPObj(nullptr));
  zvapi::ILibraryPropertiesObjectPtr emptyProperties(empty);
  EXPECT_TRUE(empty->BeginDrag(0));
  EXPECT_TRUE(empty->EndDrag(0, true));
  EXPECT_FALSE(empty->Set(0, 1, 1));
  EXPECT_EQ(empty->GetCursorText(0), L"");
  EXPECT_EQ(emptyProperties->GetGroupName(), L"");
  HotPoint hotPoint;
  EXPECT_FALSE(empty->Get(0, zvapi::IObject2DHotPointPtr(&hotPoint)));
  Param param;
  EXPECT_EQ(emptyProperties->ApplyProperty(zvapi::IPropertyParamPtr(&param)), 0);

  Probe probe;
  // With the object reporting a change, a redraw made despite the null property would show up in
  // the count below.
  probe.changed = true;
  zvapi::ILibraryHotPointsObjectPtr adapter(new HPObj(new TestObject(probe)));
  zvapi::ILibraryPropertiesObjectPtr properties(adapter);
  // TestObject::Get would answer true, so false means the adapter stopped before forming a
  // reference from the null pointer.
  EXPECT_FALSE(adapter->Get(0, nullptr));
  EXPECT_FALSE(properties->GetProperty(0, nullptr));
  EXPECT_FALSE(properties->UpdateProperty(nullptr));
  EXPECT_EQ(properties->ApplyProperty(nullptr), 0);
  EXPECT_FALSE(properties->GetMouseEnterLeavePoint(1, 0, nullptr));
  // A null property reaches nothing of the object.
  EXPECT_EQ(probe.applies, 0);
  EXPECT_EQ(probe.redraws, 0);
}

// An object whose every editing call throws, as a host call inside it may.
class ThrowingObject : public LibObject {
 public:
  explicit ThrowingObject(bool wide) : m_wide(wide) {}
  bool IsChanged() override { Throw(); }
  void RedrawMacro() override { Throw(); }
  bool BeginDrag(int) override { Throw(); }
  bool EndDrag(int, bool) override { Throw(); }
  bool Get(int, zvapi::IObject2DHotPoint&) override { Throw(); }
  bool Set(int, double, double) override { Throw(); }
  std::wstring GetCursorTextEx(int) override { Throw(); }
  std::wstring GetGroupName() override { Throw(); }
  bool GetProperty(int, zvapi::IPropertyParam&) override { Throw(); }
  bool UpdateProperty(zvapi::IPropertyParam&) override { Throw(); }
  bool ApplyProperty(zvapi::IPropertyParam&) override { Throw(); }
  bool GetMouseEnterLeavePoint(int, int, zvapi::IMouseEnterLeaveParameters&) override { Throw(); }

 private:
  // Marked noreturn so that the overrides above can end in this call without returning a value.
  [[noreturn]] void Throw() const {
    // This throws a plain wide string pointer, not a std::exception, so the adapter needs a
    // handler for each of the two kinds.
    if (m_wide) throw L"thrown";
    throw std::runtime_error("thrown");
  }
  bool m_wide;
};

// Nothing the object throws reaches the host: each call answers as a failure, and what was
// thrown is shown once per call.
TEST(HotPointAdapter, AThrowAnswersAsAFailureAndIsShown) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide);
    // Empties the list of shown messages, so that each pass of the loop counts its own nine.
    seams::Reset();
    zvapi::ILibraryHotPointsObjectPtr adapter(new HPObj(new ThrowingObject(wide)));
    zvapi::ILibraryPropertiesObjectPtr properties(adapter);
    HotPoint hotPoint;
    Param param;
    EXPECT_FALSE(adapter->BeginDrag(0));
    EXPECT_FALSE(adapter->EndDrag(0, true));
    EXPECT_FALSE(adapter->Get(0, zvapi::IObject2DHotPointPtr(&hotPoint)));
    EXPECT_FALSE(adapter->Set(0, 1, 1));
    EXPECT_EQ(adapter->GetCursorText(0), L"");
    EXPECT_EQ(properties->GetGroupName(), L"");
    EXPECT_FALSE(properties->GetProperty(0, zvapi::IPropertyParamPtr(&param)));
    EXPECT_FALSE(properties->UpdateProperty(zvapi::IPropertyParamPtr(&param)));
    EXPECT_EQ(properties->ApplyProperty(zvapi::IPropertyParamPtr(&param)), 0);
    // One message for each of the nine calls above. A thrown wide string is shown as it is, while
    // the text of a standard exception is replaced by a fixed word.
    EXPECT_EQ(seams::Get().shown, std::vector<std::wstring>(9, wide ? L"thrown" : L"unexpected"));
  }
  seams::Reset();
}

}  // namespace

namespace {

// AsInt drops the fraction toward zero, so -2.75 reads as -2, and gives 0 when the result does not
// fit: 3e10 reads as 0. The limit applies after truncation, so -2147483648.5 still reads as the
// lowest int. Text is not parsed, so "12" reads as 0 and false, and numbers read as empty text.
TEST(PropertyValue, ReadsAsEachType) {
  using V = zvapi::PropertyValue;
  const struct {
    V value;
    V::Type type;
    int asInt;
    double asDouble;
    // Judged from the stored value and not from AsInt: 3e10 is true although its int reading is 0.
    bool asBool;
    std::wstring asString;
  } cases[] = {
      {V(), V::ptNone, 0, 0, false, L""},
      {V(11001), V::ptInt, 11001, 11001, true, L""},
      {V(0), V::ptInt, 0, 0, false, L""},
      {V(-2.75), V::ptDouble, -2, -2.75, true, L""},
      {V(3e10), V::ptDouble, 0, 3e10, true, L""},
      {V(-2147483648.5), V::ptDouble, -2147483647 - 1, -2147483648.5, true, L""},
      {V(true), V::ptBool, 1, 1, true, L""},
      {V(false), V::ptBool, 0, 0, false, L""},
      {V(L"12"), V::ptString, 0, 0, false, L"12"},
      {V(std::wstring()), V::ptString, 0, 0, false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asDouble);
    EXPECT_EQ(c.value.GetType(), c.type);
    EXPECT_EQ(c.value.AsInt(), c.asInt);
    EXPECT_EQ(c.value.AsDouble(), c.asDouble);
    EXPECT_EQ(c.value.AsBool(), c.asBool);
    EXPECT_EQ(c.value.AsString(), c.asString);
  }
  EXPECT_EQ(V(5), V(5));
  // Equality takes the type into account: an int 5 and a double 5.0 differ even though both read
  // as the same number.
  EXPECT_FALSE(V(5) == V(5.0));
}

}  // namespace
