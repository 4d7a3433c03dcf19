// Property panels of the stand-in host: the parameter objects of process panels, stand-alone
// property managers, their tabs and the panel events (the controls are in host/controls.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/controls.h"
#include "host/events.h"
#include "host/handlers.h"
#include "host/json.h"
#include "host/object.h"
#include "zvapi/libobjects.h"
#include "zvapi/panels.h"

namespace host {

// A forward declaration is enough here because this header only takes and stores references to
// Host; code that calls into it needs the full definition.
class Host;

// One tab of a panel. Its control collection is created together with the tab and is not replaced
// later, so both accessors below always reach the same controls.
class Tab : public Object<zvapi::IPropertyTab> {
 public:
  Tab(Faults& faults, std::wstring name)
      : m_name(std::move(name)), m_controls(new Controls(faults)) {}
  std::wstring GetName() override { return m_name; }
  void SetName(const std::wstring& name) override { m_name = name; }
  bool GetVisible() override { return m_visible; }
  void SetVisible(bool visible) override { m_visible = visible; }
  zvapi::IPropertyControlsPtr GetPropertyControls() override {
    // The pointer is built from the raw address of an object that m_controls already holds, which
    // relies on the reference count living in the object itself. A caller that keeps the result
    // can therefore keep the controls past the tab's own life, while the reference from
    // ControlList ends with the tab.
    return zvapi::IPropertyControlsPtr(m_controls.get());
  }
  Controls& ControlList() { return *m_controls; }

 private:
  std::wstring m_name;
  bool m_visible = true;
  zvapi::SmartPtr<Controls> m_controls;
};

// The tabs of a panel. The host's own tab comes first; it is the one handed out without an
// index and is never counted among the indexed tabs.
class Tabs : public Object<zvapi::IPropertyTabs> {
 public:
  explicit Tabs(Faults& faults);
  int GetCount() override { return int(m_tabs.size()); }
  zvapi::IPropertyTabPtr GetItem(int index) override;
  zvapi::IPropertyTabPtr GetDefaultTab() override;
  zvapi::IPropertyTabPtr Add(const std::wstring& name) override;
  zvapi::IPropertyTabPtr GetByName(const std::wstring& name) override;

  Tab& DefaultTab() { return *m_default; }
  // This is the live list, not a copy: adding a tab while walking it can move the elements and
  // invalidate the iterators.
  const std::vector<zvapi::SmartPtr<Tab>>& All() const { return m_tabs; }
  // The first control with this id in tab order, then in collection order; the host's own tab
  // holds no controls of the library.
  Control* FindControl(int id);

 private:
  Faults& m_faults;
  zvapi::SmartPtr<Tab> m_default;
  std::vector<zvapi::SmartPtr<Tab>> m_tabs;
};

// Holds one event source for each panel event, with handlers filed under the text of their owner.
// The Add methods only forward to a source, and the host raises the public sources directly. A new
// event needs its source, its Add method and its line in Sources.
class PanelEvents : public Object<zvapi::IPropertiesManagerEvents>, public HandlerHolder {
 public:
  void ClearHandlers() override { ClearSources(*this); }
  using I = zvapi::IPropertiesManagerEvents;
  // The owner text is stored along with the handler, so that RemoveHandlers and Count can later
  // pick out one owner's handlers.
  bool AddButtonClick(const std::wstring& o, ButtonClickFn fn) override {
    return buttonClick.Add(o, std::move(fn));
  }
  bool AddChangeControlValue(const std::wstring& o, ChangeControlValueFn fn) override {
    return changeControlValue.Add(o, std::move(fn));
  }
  bool AddControlCommand(const std::wstring& o, ControlCommandFn fn) override {
    return controlCommand.Add(o, std::move(fn));
  }
  bool AddButtonUpdate(const std::wstring& o, ButtonUpdateFn fn) override {
    return buttonUpdate.Add(o, std::move(fn));
  }
  bool AddProcessActivate(const std::wstring& o, ActivateFn fn) override {
    return activate.Add(o, std::move(fn));
  }
  bool AddProcessDeactivate(const std::wstring& o, ActivateFn fn) override {
    return deactivate.Add(o, std::move(fn));
  }
  bool AddEditFocus(const std::wstring& o, EditFocusFn fn) override {
    return editFocus.Add(o, std::move(fn));
  }
  bool AddSelectItem(const std::wstring& o, ItemFn fn) override {
    return selectItem.Add(o, std::move(fn));
  }
  bool AddUserMenuCommand(const std::wstring& o, UserMenuCommandFn fn) override {
    return userMenuCommand.Add(o, std::move(fn));
  }
  bool AddContextMenuType(const std::wstring& o, ContextMenuTypeFn fn) override {
    // An empty function must be turned away before it is wrapped: the lambda below is never empty
    // itself, so the source could not notice, and the call would fail only when the event is
    // raised.
    if (!fn) return false;
    // Turns a handler that returns its answer into one that writes it to the shared argument. With
    // no handler registered, the value the raiser put there remains, which is how the default menu
    // type gets through.
    return contextMenuType.Add(o, [fn](int x, int y, int& type) { type = fn(x, y); });
  }
  bool AddFillContextPanel(const std::wstring& o, FillContextPanelFn fn) override {
    return fillContextPanel.Add(o, std::move(fn));
  }
  bool AddDoubleClick(const std::wstring& o, DoubleClickFn fn) override {
    return doubleClick.Add(o, std::move(fn));
  }
  bool AddCheckItem(const std::wstring& o, ItemFn fn) override {
    return checkItem.Add(o, std::move(fn));
  }
  void RemoveHandlers(const std::wstring& owner) override { RemoveFromSources(*this, owner); }
  // Handlers registered, in all, or under one owner.
  size_t Count() const { return CountInSources(*this); }
  size_t Count(const std::wstring& owner) const { return CountInSources(*this, owner); }

  // Every source, once: removing, clearing and counting go over these.
  template <class S, class F>
  static void Sources(S& s, F&& f) {
    // S is deduced, so the same list serves a const object for counting and a changeable one for
    // clearing. A source left out here would keep its handlers after their owner was removed and
    // would be missing from the counts.
    f(s.buttonClick);
    f(s.changeControlValue);
    f(s.controlCommand);
    f(s.buttonUpdate);
    f(s.activate);
    f(s.deactivate);
    f(s.editFocus);
    f(s.selectItem);
    f(s.checkItem);
    f(s.userMenuCommand);
    f(s.doubleClick);
    f(s.contextMenuType);
    f(s.fillContextPanel);
  }

  // Sources whose handlers return bool are raised with RaiseAll, and its result is reported as the
  // answer; the void ones are raised with Raise.
  EventSource<bool(int)> buttonClick;
  EventSource<void(const zvapi::IPropertyControlPtr&)> changeControlValue;
  EventSource<void(const zvapi::IPropertyControlPtr&, int)> controlCommand;
  // The two references carry the button's enabled and checked state to the handlers and back. The
  // raiser starts them at true and 0, so a button that no handler touches is reported as enabled
  // and unchecked.
  EventSource<bool(int, bool&, int&)> buttonUpdate;
  EventSource<void()> activate, deactivate;
  EventSource<void(const zvapi::IPropertyControlPtr&, bool)> editFocus;
  // The arguments are the control, the item and its new state; the control has already taken that
  // state when the event is raised.
  EventSource<void(const zvapi::IPropertyControlPtr&, int, bool)> selectItem, checkItem;
  EventSource<void(const zvapi::IPropertyControlPtr&, int)> userMenuCommand, doubleClick;
  // Each handler leaves its answer in the last argument; the last handler's answer counts.
  EventSource<void(int, int, int&)> contextMenuType;
  EventSource<void(const zvapi::IProcessContextPanelPtr&)> fillContextPanel;
};

// Collects the control ids that the fillContextPanel handlers ask for. One is made for a single
// raising of the event, passed to the handlers, and read back afterwards in the order of the
// calls.
class ContextPanel : public Object<zvapi::IProcessContextPanel> {
 public:
  // Ids are taken as they come: a repeated id is listed twice, and one that matches no control is
  // still accepted.
  bool AddControl(int controlId) override {
    controls.push_back(controlId);
    return true;
  }
  std::vector<int> controls;
};

// Carries a handler's reply to a mouse enter or leave event. The host creates it, raises the event
// and then reads the point and the flag back.
class MouseEnterLeaveParameters : public Object<zvapi::IMouseEnterLeaveParameters> {
 public:
  // Setting a point does not mark it valid; a handler has to call SetValid as well for the flag to
  // change.
  void SetPoint(double x, double y) override {
    m_x = x;
    m_y = y;
  }
  double GetX() override { return m_x; }
  double GetY() override { return m_y; }
  void SetValid(bool valid) override { m_valid = valid; }
  bool GetValid() override { return m_valid; }

 private:
  double m_x = 0, m_y = 0;
  // Starts false, so that a handler that sets nothing is not taken to have given the point 0, 0.
  bool m_valid = false;
};

// One property of the host's object-properties panel, as the library describes and fills it.
// The panel can show a property's marker.
class PropertyParam : public Object<zvapi::IPropertyParam> {
 public:
  int GetId() override { return id; }
  void SetId(int v) override { id = v; }
  // An unset caption and an empty one both read as empty text here; only the field itself tells
  // them apart.
  std::wstring GetCaption() override { return caption.value_or(L""); }
  void SetCaption(const std::wstring& text) override { caption = text; }
  // The module handle is only remembered; this class neither loads nor releases it.
  void SetResourceModule(void* m) override { module = m; }
  int GetControlType() override { return controlType; }
  void SetControlType(int type) override { controlType = type; }
  zvapi::PropertyValue GetValue() override { return value; }
  void SetValue(const zvapi::PropertyValue& v) override { value = v; }
  // Without a limit this returns 0.0, the same as a limit set to zero. Code that must know whether
  // a limit exists has to test the optional, and the same goes for the maximum.
  double GetMinValue() override { return minimum.value_or(0.0); }
  void SetMinValue(double v) override { minimum = v; }
  double GetMaxValue() override { return maximum.value_or(0.0); }
  void SetMaxValue(double v) override { maximum = v; }
  // Returns a copy, so changing the result has no effect on the property until it is passed to
  // SetListItems.
  std::vector<zvapi::PropertyValue> GetListItems() override { return items; }
  void SetListItems(const std::vector<zvapi::PropertyValue>& list) override { items = list; }
  int GetListItemsCount() override { return int(items.size()); }
  std::wstring GetGroupText() override { return groupText; }
  void SetGroupText(const std::wstring& text) override { groupText = text; }
  bool GetEnable() override { return enabled; }
  void SetEnable(bool on) override { enabled = on; }
  bool GetReadOnly() override { return readOnly; }
  void SetReadOnly(bool on) override { readOnly = on; }
  bool GetMarkerAvailable() override { return true; }
  void SetMarker(bool on) override { marker = on; }

  // The fields are public so that host code can read what the getters hide, such as whether the
  // caption or a limit was ever set.
  int id = 0;
  // Unset: the text of the identifier in the resource module.
  std::optional<std::wstring> caption;
  void* module = nullptr;
  int controlType = -1;
  zvapi::PropertyValue value;
  std::optional<double> minimum, maximum;
  std::vector<zvapi::PropertyValue> items;
  std::wstring groupText;
  bool enabled = true, readOnly = false, marker = false;
};

// The buttons a kind of special toolbar shows, in their order.
std::vector<int> StandardButtons(zvapi::SpecPropertyToolBarEnum toolbar);

// What a process panel and a stand-alone panel have in common.
class Panel {
 public:
  Panel(Host& host, const char* kind);
  // Virtual functions also make the class polymorphic, which the dynamic casts from Panel to the
  // concrete parameter objects depend on.
  virtual ~Panel() = default;
  // A copy would carry the same number and share the tabs and events of the first panel, so
  // copying is ruled out.
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  int Number() const { return m_number; }
  const std::wstring& Caption() const { return m_caption; }
  zvapi::SpecPropertyToolBarEnum Toolbar() const { return m_toolbar; }
  Tabs& TabList() { return *m_tabs; }
  PanelEvents& Events() { return *m_events; }
  // Null when no tab holds a control with this id; callers have to test for it.
  Control* FindControl(int id) { return m_tabs->FindControl(id); }
  // The panel as the user sees it.
  virtual JsonObject Describe();
  // The buttons added to the special toolbar, in order.
  struct SpecButton {
    int id;
    int icon;
    std::wstring tips;
    std::wstring font;
  };
  const std::vector<SpecButton>& SpecButtons() const { return m_specButtons; }

 protected:
  // The two panel classes override interface methods of the same purpose, so the shared work sits
  // here under other names and each override forwards to it.
  void SetCaptionOf(const std::wstring& caption);
  void SetToolbarOf(zvapi::SpecPropertyToolBarEnum toolbar);
  zvapi::IPropertyTabsPtr TabsOf();

  Host& m_host;
  // Only the pointer is kept, so the text must outlive the panel; the derived classes pass string
  // literals.
  const char* m_kind;
  // Identifies the panel in the journal and in a process's description, where 0 stands for no
  // panel.
  int m_number;
  std::wstring m_caption;
  zvapi::SpecPropertyToolBarEnum m_toolbar = zvapi::pnUnknown;

  std::vector<SpecButton> m_specButtons;
  // Tabs and events are counted objects of their own, so one that a caller still holds, or whose
  // handlers are running, can outlast the panel.
  zvapi::SmartPtr<Tabs> m_tabs;
  zvapi::SmartPtr<PanelEvents> m_events;
};

// The parameter object of a process's panel; a process shows it after ProcessCore::SetPanel. The
// reference count comes from the Object base and Panel has none, so code that has only a Panel
// pointer must cast back to this class to keep it alive.
class ProcessParam : public Object<zvapi::IProcessParam>, public Panel {
 public:
  explicit ProcessParam(Host& host) : Panel(host, "process") {}
  void SetAutoReduce(bool on) override { m_autoReduce = on; }
  bool GetAutoReduce() override { return m_autoReduce; }
  void SetSpecToolBar(zvapi::SpecPropertyToolBarEnum toolbar) override { SetToolbarOf(toolbar); }
  zvapi::SpecPropertyToolBarEnum GetSpecToolBar() override { return m_toolbar; }
  bool AddSpecButton(int id, int icon, const std::wstring& tips, const std::wstring& font) override;
  void SetCaption(const std::wstring& caption) override { SetCaptionOf(caption); }
  std::wstring GetCaption() override { return m_caption; }
  void SetSecondCaption(const std::wstring& text) override;
  std::wstring GetSecondCaption() override { return m_secondCaption; }
  void SetContextSnap(bool on) override;
  bool GetContextSnap() override { return m_contextSnap; }
  void SetGeomCalc(bool on) override;
  bool GetGeomCalc() override { return m_geomCalc; }
  zvapi::IPropertyTabsPtr GetPropertyTabs() override { return TabsOf(); }
  zvapi::IPropertiesManagerEventsPtr GetPropertiesManagerEvents() override;
  JsonObject Describe() override;
  void SetEnterIcon(int icon) override { m_enterIcon = icon; }
  int GetEnterIcon() override { return m_enterIcon; }

 private:
  bool m_autoReduce = false;
  int m_enterIcon = zvapi::zvEnterDefaultIcon;
  std::wstring m_secondCaption;
  bool m_contextSnap = true;
  bool m_geomCalc = true;
};

// A panel that belongs to no process. ProcessManager holds a reference to each one in its list of
// shown managers, and the last in that list becomes the active panel when the working process has
// no panel.
class PropertyManager : public Object<zvapi::IPropertyManager>, public Panel {
 public:
  PropertyManager(Host& host, bool keepOpen) : Panel(host, "manager"), m_keepOpen(keepOpen) {}
  void SetCaption(const std::wstring& caption) override { SetCaptionOf(caption); }
  std::wstring GetCaption() override { return m_caption; }
  void SetSpecToolBar(zvapi::SpecPropertyToolBarEnum toolbar) override { SetToolbarOf(toolbar); }
  zvapi::SpecPropertyToolBarEnum GetSpecToolBar() override { return m_toolbar; }
  zvapi::IPropertyTabsPtr GetPropertyTabs() override { return TabsOf(); }
  bool Show() override;
  // Nothing is laid out here; the call is only counted.
  void UpdateLayout() override { ++m_layouts; }
  void Close() override;
  bool IsShown() override { return m_shown; }
  zvapi::IPropertiesManagerEventsPtr GetPropertiesManagerEvents() override;
  JsonObject Describe() override;
  bool KeepOpen() const { return m_keepOpen; }

 private:
  bool m_keepOpen;
  bool m_shown = false;
  int m_layouts = 0;
};

}  // namespace host
