// Property panels of the stand-in host: the parameter objects of process panels, stand-alone
// property managers, their tabs and controls with their state, and the panel events.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/events.h"
#include "host/json.h"
#include "host/object.h"
#include "zvapi/panels.h"

namespace host {

class Host;

// Faults the driver arms for the next call of a host operation, by the operation's name: a
// failure makes the call answer null or false and change nothing; a throw makes it throw the
// given wide text as a wchar_t*.
class Faults {
 public:
  void FailNext(const std::string& call) { m_armed.push_back({call, false, {}}); }
  void ThrowOnNext(const std::string& call, std::wstring text) {
    m_armed.push_back({call, true, std::move(text)});
  }
  // True when the call is to fail; throws when a throw is armed for it. Each armed fault is used
  // once.
  bool Fails(const std::string& call);
  bool Armed() const { return !m_armed.empty(); }

 private:
  struct Fault {
    std::string call;
    bool throws;
    std::wstring text;
  };
  std::vector<Fault> m_armed;
  // The text thrown last; it lives on until the next throw, since the catcher reads it later.
  std::vector<wchar_t> m_thrown;
};

const char* ControlKindName(zvapi::ControlTypeEnum kind);

// An events object of a panel or a process. Every live one is known, so that the host can drop
// all their handlers before the code of the library that registered them is unloaded.
class HandlerHolder {
 public:
  HandlerHolder();
  virtual ~HandlerHolder();
  HandlerHolder(const HandlerHolder&) = delete;
  HandlerHolder& operator=(const HandlerHolder&) = delete;
  virtual void ClearHandlers() = 0;
  static void ClearEveryHandler();
};

// One control of any kind; it answers only the interfaces of its kind.
class Control
    : public Object<zvapi::IPropertyEditCheckBox, zvapi::IPropertySeparator, zvapi::IPropertyList,
                    zvapi::IPropertySpinEdit, zvapi::IPropertyCheckBox,
                    zvapi::IPropertyMultiButton, zvapi::IPropertyEditList,
                    zvapi::IPropertyStyleList, zvapi::IPropertyBmpList,
                    zvapi::IPropertyTwinSwitcher, zvapi::IPropertyGroup,
                    zvapi::IPropertyParamGrid> {
 public:
  struct Button {
    int id;
    int icon;
    bool enable = true;
    bool checked = false;
    std::wstring tips;
    std::wstring font;
  };
  struct SideButton {
    int id;
    int icon;
    std::wstring tips;
    std::wstring font;
  };
  struct Item {
    std::wstring text;
    int icon = 0;
    bool selected = false;
    bool checked = false;
    bool missing = false;
  };

  explicit Control(zvapi::ControlTypeEnum kind) : m_kind(kind) {}
  // Whether the host makes controls of this kind at all.
  static bool Exists(zvapi::ControlTypeEnum kind);

  void* QueryInterface(zvapi::IAPIObjectIID iid) override;
  // The one IPropertyControl pointer events hand out for this control.
  zvapi::IPropertyControl* AsControl() { return static_cast<zvapi::IPropertyEditCheckBox*>(this); }

  // IPropertyControl
  zvapi::ControlTypeEnum GetControlType() override { return m_kind; }
  int GetId() override { return m_id; }
  void SetId(int id) override { m_id = id; }
  std::wstring GetName() override { return m_name; }
  void SetName(const std::wstring& name) override { m_name = name; }
  bool GetEnable() override { return m_enable; }
  void SetEnable(bool enable) override { m_enable = enable; }
  bool GetVisible() override { return m_visible; }
  void SetVisible(bool visible) override { m_visible = visible; }
  std::wstring GetTips() override { return m_tips; }
  void SetTips(const std::wstring& tips) override { m_tips = tips; }
  int GetOption() override { return m_option; }
  void SetOption(int option) override { m_option = option; }

  // Edits, lists and spins.
  bool SetRange(double minValue, double maxValue) override;
  bool HasRange() override { return m_hasRange; }
  double GetMinValue() override { return m_min; }
  double GetMaxValue() override { return m_max; }
  int GetWidth() override { return m_width; }
  void SetWidth(int width) override { m_width = width; }
  double GetValue() override { return m_value; }
  void SetValue(double value) override;
  std::wstring GetText() override;
  void SetText(const std::wstring& text) override;
  void GetPoint(double& x, double& y) override { x = m_x; y = m_y; }
  void SetPoint(double x, double y) override { m_x = x; m_y = y; }
  zvapi::CheckStateEnum GetCheckState() override { return m_checkState; }
  void SetCheckState(zvapi::CheckStateEnum state) override { m_checkState = state; }
  void SetShowCheck(bool show) override { m_showCheck = show; }
  void SetHyperlink(bool hyperlink) override { m_hyperlink = hyperlink; }
  void SetPrompt(const std::wstring& prompt) override { m_prompt = prompt; }
  bool AddButton(int id, int icon, const std::wstring& tips, const std::wstring& font) override;
  void SetHighlight(bool highlight) override { m_highlight = highlight; }
  void SetMissingObject(bool missing) override { m_missing = missing; }
  bool GetMissingObject() override { return m_missing; }
  void SetListOnly(bool listOnly) override { m_listOnly = listOnly; }
  bool GetListOnly() override { return m_listOnly; }
  void Clear() override;
  int AddItem(const std::wstring& text) override;
  int AddValue(double value) override;
  int GetCount() override { return int(m_items.size()); }
  std::wstring GetItem(int index) override;
  int GetCurrentIndex() override { return m_current; }
  bool SetCurrentIndex(int index) override;
  double GetStep() override { return m_step; }
  void SetStep(double step) override { m_step = step; }

  // Check box.
  bool GetChecked() override { return m_checked; }
  void SetChecked(bool checked) override { m_checked = checked; }
  zvapi::zvCheckBoxVisualStyleEnum GetVisualStyle() override { return m_visualStyle; }
  void SetVisualStyle(zvapi::zvCheckBoxVisualStyleEnum style) override { m_visualStyle = style; }

  // Multi-button.
  zvapi::ButtonTypeEnum GetButtonType() override { return m_buttonType; }
  void SetButtonType(zvapi::ButtonTypeEnum type) override { m_buttonType = type; }
  bool AddButton(int id, int icon, int position) override;
  int GetButtonCount() override { return int(m_buttons.size()); }
  int GetButtonId(int index) override;
  bool GetButtonEnable(int id) override;
  void SetButtonEnable(int id, bool enable) override;
  bool GetButtonChecked(int id) override;
  void SetButtonChecked(int id, bool checked) override;
  std::wstring GetButtonTips(int id) override;
  void SetButtonTips(int id, const std::wstring& tips) override;
  std::wstring GetButtonIconFont(int id) override;
  void SetButtonIconFont(int id, const std::wstring& font) override;
  // A press by the user: a radio button becomes the only checked one, a check button toggles.
  bool PressButton(int id);

  // Edit list.
  zvapi::zvEditListTypeEnum GetListType() override { return m_listType; }
  void SetListType(zvapi::zvEditListTypeEnum type) override { m_listType = type; }
  void SetSort(bool sort) override { m_sort = sort; }
  bool GetSort() override { return m_sort; }
  void SetAllowDelete(bool allow) override { m_allowDelete = allow; }
  bool GetAllowDelete() override { return m_allowDelete; }
  void SetMultiSelect(bool multi) override { m_multiSelect = multi; }
  bool GetMultiSelect() override { return m_multiSelect; }
  void SetListOption(bool on) override { m_listOption = on; }
  void AddItems(const std::vector<std::wstring>& texts) override;
  std::wstring GetItemText(int index) override { return GetItem(index); }
  bool SetItemText(int index, const std::wstring& text) override;
  std::vector<std::wstring> GetItems() override;
  bool DeleteItem(int index) override;
  void RemoveAll() override { Clear(); }
  bool IsItemSelected(int index) override;
  bool SelectItem(int index, bool select) override;
  bool IsItemChecked(int index) override;
  bool CheckItem(int index, bool check) override;
  bool SetItemMissing(int index, bool missing) override;
  bool GetItemMissing(int index) override;
  void EndFill(int mode) override { m_endFill = mode; }

  // Style list.
  int GetStyle() override { return m_style; }
  void SetStyle(int style) override { m_style = style; }

  // Picture list.
  int AddItem(const std::wstring& text, int icon) override;
  std::wstring GetCurrentText() override { return GetItem(m_current); }
  bool SelectText(const std::wstring& text) override;

  // Twin switcher.
  void SetSecondName(const std::wstring& name) override { m_secondName = name; }
  std::wstring GetSecondName() override { return m_secondName; }
  zvapi::zvTwinSwitcherPosEnum GetPosition() override { return m_position; }
  void SetPosition(zvapi::zvTwinSwitcherPosEnum position) override { m_position = position; }

  // Group.
  bool GetExpanding() override { return m_expanding; }
  void SetExpanding(bool expanding) override { m_expanding = expanding; }
  bool GetExpanded() override { return m_expanded; }
  void SetExpanded(bool expanded) override { m_expanded = expanded; }

  // Grid.
  void SetColumnCount(int count) override;
  int GetColumnCount() override { return m_columns; }
  void SetRowCount(int count) override;
  int GetRowCount() override { return m_rows; }
  bool SetHeader(int column, const std::wstring& text) override;
  std::wstring GetHeader(int column) override;
  bool SetColumnWidth(int column, int width) override;
  bool SetCellText(int row, int column, const std::wstring& text) override;
  std::wstring GetCellText(int row, int column) override;
  bool SetCellEditable(int row, int column, bool editable) override;
  bool GetCellEditable(int row, int column) override;
  int GetCurrentRow() override { return m_currentRow; }
  int GetCurrentColumn() override { return m_currentColumn; }
  bool SetCurrentCell(int row, int column);

  // The user's entry of a value as text, by kind; false when the text does not fit the kind.
  bool SetFromUser(const std::wstring& text);
  // The control as the panel shows it.
  JsonObject Describe();
  std::wstring ValueText();
  bool IsTextKind() const;
  bool IsNumberKind() const;

  const std::vector<Button>& Buttons() const { return m_buttons; }
  const std::vector<SideButton>& SideButtons() const { return m_sideButtons; }
  const std::vector<Item>& Items() const { return m_items; }

 private:
  Button* FindButton(int id);
  bool ValidIndex(int index) const { return index >= 0 && index < int(m_items.size()); }
  bool ValidCell(int row, int column) const {
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
  }

  zvapi::ControlTypeEnum m_kind;
  int m_id = 0;
  std::wstring m_name;
  bool m_enable = true;
  bool m_visible = true;
  std::wstring m_tips;
  int m_option = 0;
  bool m_hasRange = false;
  double m_min = 0, m_max = 0;
  int m_width = 0;
  double m_value = 0;
  std::wstring m_text;
  double m_x = 0, m_y = 0;
  zvapi::CheckStateEnum m_checkState = zvapi::zvCheckVariable;
  bool m_showCheck = false;
  bool m_hyperlink = false;
  std::wstring m_prompt;
  std::vector<SideButton> m_sideButtons;
  bool m_highlight = false;
  bool m_missing = false;
  bool m_listOnly = false;
  std::vector<Item> m_items;
  int m_current = -1;
  double m_step = 1;
  bool m_checked = false;
  zvapi::zvCheckBoxVisualStyleEnum m_visualStyle = zvapi::zvCheckBoxDefault;
  zvapi::ButtonTypeEnum m_buttonType = zvapi::zvPushButton;
  std::vector<Button> m_buttons;
  zvapi::zvEditListTypeEnum m_listType = zvapi::zvEditList;
  bool m_sort = false, m_allowDelete = false, m_multiSelect = false, m_listOption = false;
  int m_endFill = 0;
  int m_style = 0;
  std::wstring m_secondName;
  zvapi::zvTwinSwitcherPosEnum m_position = zvapi::zvTwinSwitcherPos1;
  bool m_expanding = false, m_expanded = true;
  int m_columns = 0, m_rows = 0;
  std::vector<std::wstring> m_headers;
  std::vector<int> m_columnWidths;
  std::map<std::pair<int, int>, std::pair<std::wstring, bool>> m_cells;
  int m_currentRow = -1, m_currentColumn = -1;
};

class Controls : public Object<zvapi::IPropertyControls> {
 public:
  explicit Controls(Host& host) : m_host(host) {}
  zvapi::IPropertyControlPtr Add(zvapi::ControlTypeEnum type) override;
  int GetCount() override { return int(m_controls.size()); }
  zvapi::IPropertyControlPtr GetItem(int index) override;
  bool Remove(int index) override;
  const std::vector<zvapi::SmartPtr<Control>>& All() const { return m_controls; }

 private:
  Host& m_host;
  std::vector<zvapi::SmartPtr<Control>> m_controls;
};

class Tab : public Object<zvapi::IPropertyTab> {
 public:
  Tab(Host& host, std::wstring name) : m_name(std::move(name)), m_controls(new Controls(host)) {}
  std::wstring GetName() override { return m_name; }
  void SetName(const std::wstring& name) override { m_name = name; }
  bool GetVisible() override { return m_visible; }
  void SetVisible(bool visible) override { m_visible = visible; }
  zvapi::IPropertyControlsPtr GetPropertyControls() override {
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
  explicit Tabs(Host& host);
  int GetCount() override { return int(m_tabs.size()); }
  zvapi::IPropertyTabPtr GetItem(int index) override;
  zvapi::IPropertyTabPtr GetDefaultTab() override;
  zvapi::IPropertyTabPtr Add(const std::wstring& name) override;
  zvapi::IPropertyTabPtr GetByName(const std::wstring& name) override;

  Tab& DefaultTab() { return *m_default; }
  const std::vector<zvapi::SmartPtr<Tab>>& All() const { return m_tabs; }
  // The first control with this id in tab order, then in collection order; the host's own tab
  // holds no controls of the library.
  Control* FindControl(int id);

 private:
  Host& m_host;
  zvapi::SmartPtr<Tab> m_default;
  std::vector<zvapi::SmartPtr<Tab>> m_tabs;
};

class PanelEvents : public Object<zvapi::IPropertiesManagerEvents>, public HandlerHolder {
 public:
  void ClearHandlers() override;
  using I = zvapi::IPropertiesManagerEvents;
  bool AddButtonClick(const std::wstring& o, ButtonClickFn fn) override { return buttonClick.Add(o, std::move(fn)); }
  bool AddChangeControlValue(const std::wstring& o, ChangeControlValueFn fn) override { return changeControlValue.Add(o, std::move(fn)); }
  bool AddControlCommand(const std::wstring& o, ControlCommandFn fn) override { return controlCommand.Add(o, std::move(fn)); }
  bool AddButtonUpdate(const std::wstring& o, ButtonUpdateFn fn) override { return buttonUpdate.Add(o, std::move(fn)); }
  bool AddProcessActivate(const std::wstring& o, ActivateFn fn) override { return activate.Add(o, std::move(fn)); }
  bool AddProcessDeactivate(const std::wstring& o, ActivateFn fn) override { return deactivate.Add(o, std::move(fn)); }
  bool AddEditFocus(const std::wstring& o, EditFocusFn fn) override { return editFocus.Add(o, std::move(fn)); }
  bool AddSelectItem(const std::wstring& o, ItemFn fn) override { return selectItem.Add(o, std::move(fn)); }
  bool AddUserMenuCommand(const std::wstring& o, UserMenuCommandFn fn) override { return userMenuCommand.Add(o, std::move(fn)); }
  bool AddContextMenuType(const std::wstring& o, ContextMenuTypeFn fn) override {
    if (!fn) return false;
    return contextMenuType.Add(o, [fn](int x, int y, int& type) { type = fn(x, y); });
  }
  bool AddFillContextPanel(const std::wstring& o, FillContextPanelFn fn) override { return fillContextPanel.Add(o, std::move(fn)); }
  bool AddDoubleClick(const std::wstring& o, DoubleClickFn fn) override { return doubleClick.Add(o, std::move(fn)); }
  bool AddCheckItem(const std::wstring& o, ItemFn fn) override { return checkItem.Add(o, std::move(fn)); }
  void RemoveHandlers(const std::wstring& owner) override;
  // Handlers registered, in all, or under one owner.
  size_t Count() const;
  size_t Count(const std::wstring& owner) const;

  EventSource<bool(int)> buttonClick;
  EventSource<void(const zvapi::IPropertyControlPtr&)> changeControlValue;
  EventSource<void(const zvapi::IPropertyControlPtr&, int)> controlCommand;
  EventSource<bool(int, bool&, int&)> buttonUpdate;
  EventSource<void()> activate, deactivate;
  EventSource<void(const zvapi::IPropertyControlPtr&, bool)> editFocus;
  EventSource<void(const zvapi::IPropertyControlPtr&, int, bool)> selectItem, checkItem;
  EventSource<void(const zvapi::IPropertyControlPtr&, int)> userMenuCommand, doubleClick;
  // Each handler leaves its answer in the last argument; the last handler's answer counts.
  EventSource<void(int, int, int&)> contextMenuType;
  EventSource<void(const zvapi::IProcessContextPanelPtr&)> fillContextPanel;
};

class ContextPanel : public Object<zvapi::IProcessContextPanel> {
 public:
  bool AddControl(int controlId) override { controls.push_back(controlId); return true; }
  std::vector<int> controls;
};

class MouseEnterLeaveParameters : public Object<zvapi::IMouseEnterLeaveParameters> {
 public:
  void SetPoint(double x, double y) override { m_x = x; m_y = y; }
  double GetX() override { return m_x; }
  double GetY() override { return m_y; }
  void SetValid(bool valid) override { m_valid = valid; }
  bool GetValid() override { return m_valid; }

 private:
  double m_x = 0, m_y = 0;
  bool m_valid = false;
};

// What a process panel and a stand-alone panel have in common.
class Panel {
 public:
  Panel(Host& host, const char* kind);
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  int Number() const { return m_number; }
  const std::wstring& Caption() const { return m_caption; }
  zvapi::SpecPropertyToolBarEnum Toolbar() const { return m_toolbar; }
  Tabs& TabList() { return *m_tabs; }
  PanelEvents& Events() { return *m_events; }
  Control* FindControl(int id) { return m_tabs->FindControl(id); }
  // The panel as the user sees it.
  virtual JsonObject Describe();

 protected:
  void SetCaptionOf(const std::wstring& caption);
  void SetToolbarOf(zvapi::SpecPropertyToolBarEnum toolbar);
  zvapi::IPropertyTabsPtr TabsOf();

  Host& m_host;
  const char* m_kind;
  int m_number;
  std::wstring m_caption;
  zvapi::SpecPropertyToolBarEnum m_toolbar = zvapi::pnUnknown;
  struct SpecButton {
    int id;
    int icon;
    std::wstring tips;
    std::wstring font;
  };
  std::vector<SpecButton> m_specButtons;
  zvapi::SmartPtr<Tabs> m_tabs;
  zvapi::SmartPtr<PanelEvents> m_events;
};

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

 private:
  bool m_autoReduce = false;
  std::wstring m_secondCaption;
  bool m_contextSnap = true;
  bool m_geomCalc = true;
};

class PropertyManager : public Object<zvapi::IPropertyManager>, public Panel {
 public:
  PropertyManager(Host& host, bool keepOpen) : Panel(host, "manager"), m_keepOpen(keepOpen) {}
  void SetCaption(const std::wstring& caption) override { SetCaptionOf(caption); }
  std::wstring GetCaption() override { return m_caption; }
  void SetSpecToolBar(zvapi::SpecPropertyToolBarEnum toolbar) override { SetToolbarOf(toolbar); }
  zvapi::SpecPropertyToolBarEnum GetSpecToolBar() override { return m_toolbar; }
  zvapi::IPropertyTabsPtr GetPropertyTabs() override { return TabsOf(); }
  bool Show() override;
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
