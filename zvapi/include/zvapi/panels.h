// Property panels and their controls: the parameter object of a process panel, the stand-alone
// property manager, tabs, control collections, every kind of control and the panel's events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"
#include "zvapi/texts.h"

namespace zvapi {

// Kinds of control a collection adds. There is no value 39.
enum ControlTypeEnum {
  zvControlUnknown = 0,
  zvControlSeparator = 1,
  zvControlEditInt = 2,
  zvControlEditReal = 3,
  zvControlEditStr = 4,
  zvControlListInt = 5,
  zvControlListReal = 6,
  zvControlListStr = 7,
  zvControlCheckBox = 8,
  zvControlMultiButton = 9,
  zvControlGrid = 10,
  zvControlSlideBox = 11,
  zvControlUser = 12,
  zvControlTextButton = 13,
  zvControlSpinInt = 14,
  zvControlSpinReal = 15,
  zvControlFileName = 16,
  zvControlColor = 17,
  zvControlEditList = 18,
  zvControlEditLength = 19,
  zvControlEditAngle = 20,
  zvControlEditPoint = 21,
  zvControlListLength = 22,
  zvControlListAngle = 23,
  zvControlBmpList = 24,
  zvControlLibExplorer = 25,
  zvControlListScale = 26,
  zvControlLineStyle = 27,
  zvControlOpticalProps = 28,
  zvControlEditCheckBox = 29,
  zvControlPointStyle = 30,
  zvControlPointStyle3D = 31,
  zvControlLineStyle3D = 32,
  zvControlHatchStyle = 33,
  zvControlGroupBegin = 34,
  zvControlGroupEnd = 35,
  zvControlTwinSwitcher = 36,
  zvControlPoint3D = 37,
  zvControlPreviewText = 38,
  zvControlAggregateTriple = 40,
  zvControlBasePoint = 41,
  zvControlLinkButton = 42,
  zvControlMarking = 43,
  zvControlReplaceList = 44,
  zvControlTree = 45,
  zvControlParamGrid = 46,
  zvControlUserWindow = 47,
  zvControlUVEdit = 48,
  zvControlRaPointEdit = 49,
  zvControlAzPointEdit = 50,
  zvControlAbPointEdit = 51,
  zvControlSlider = 52,
};

// The buttons of a panel's special toolbar.
enum zvEnterIconEnum {
  zvEnterDefaultIcon = 0,
  zvEnterFloppyIcon = 1,
};

enum SpecPropertyToolBarEnum {
  pnUnknown = 0,
  pnEmpty = 1,
  pnEscHelp = 2,
  pnEnterEscHelp = 3,
  pnEnterEscCreateHelp = 4,
  pnEnterEscCreateSaveHelp = 5,
  pnEnterEscCreateSaveSearchHelp = 6,
  pnEnterEscSaveSearchPrevNextHelp = 7,
  pnEnterEscSearchHelp = 8,
  pnEscSaveSearchHelp = 9,
  pnEnterEscCreateSearchHelp = 10,
  pnEnterEscSaveSearchHelp = 11,
  pnEscSaveStateHelp = 12,
  pnEnterEscSearchPrevNextHelp = 13,
};

// A button of the special toolbar.
enum SpecPropertyButtonEnum {
  pbEnter = 1,
  pbEsc = 2,
  pbAutoCreate = 3,
  pbSaveState = 4,
  pbNewSearch = 5,
  pbPrevious = 6,
  pbNext = 7,
  pbHelp = 8,
  pbCopyProps = 9,
};

enum zvProcessContextMenuType {
  zvProcessDefaultContextMenu = 0,
  zvProcessContextMenuHide = -2,
  zvProcessContextPanel = -3,
  zvProcessContextIconMenu = -4,
};

enum ButtonTypeEnum {
  zvPushButton = 0,
  zvCheckButton = 1,
  zvRadioButton = 2,
};

enum zvEditListTypeEnum {
  zvEditList = 0,
  zvCheckList = 1,
  zvRadioList = 2,
};

enum zvCheckBoxVisualStyleEnum {
  zvCheckBoxDefault = 0,
  zvCheckBoxSwitcher = 1,
  zvCheckBoxOptional = 2,
};

// The built-in commands of an edit list, delivered as control commands.
enum zvEditListCommandEnum {
  zvEditListNew = 1,
  zvEditListDelete = 2,
  zvEditListMoveUp = 3,
  zvEditListMoveDown = 4,
  zvEditListEdit = 5,
};

// The mark an edit shows beside its value: none, taken from the cursor, fixed by the user, or
// free to change.
enum CheckStateEnum {
  zvCheckUndefined = 0,
  zvCheckCurrent = 1,
  zvCheckFixed = 2,
  zvCheckVariable = 3,
};

enum zvTwinSwitcherPosEnum {
  zvTwinSwitcherPos1 = 1,
  zvTwinSwitcherPos2 = 2,
};

// Every control of a panel.
struct IPropertyControl : IAPIObject {
  ZV_INTERFACE_ID(L"9C1F4B2E-7A35-4D08-B6E1-2F8D3A5C7E90");
  virtual ControlTypeEnum GetControlType() = 0;
  virtual int GetId() = 0;
  virtual void SetId(int id) = 0;
  // The caption.
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual bool GetEnable() = 0;
  virtual void SetEnable(bool enable) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual std::wstring GetTips() = 0;
  virtual void SetTips(const std::wstring& tips) = 0;
  // A display option of the control; its meaning is the host's.
  virtual int GetOption() = 0;
  virtual void SetOption(int option) = 0;
};
using IPropertyControlPtr = SmartPtr<IPropertyControl>;

struct IPropertySeparator : IPropertyControl {
  ZV_INTERFACE_ID(L"0E6B8D31-5C2A-4F97-8A4D-C3E1B7F02D65");
  using ParentInterface = IPropertyControl;
};
using IPropertySeparatorPtr = SmartPtr<IPropertySeparator>;

// The edits: integer, real, text, length, angle, point, file name, and the edit with a check
// box that object selectors use.
struct IPropertyEdit : IPropertyControl {
  ZV_INTERFACE_ID(L"5D2A7F94-1B6E-4C38-9E05-A4F3C8D61B27");
  using ParentInterface = IPropertyControl;
  // Answers false when min is above max.
  virtual bool SetRange(double minValue, double maxValue) = 0;
  virtual double GetMinValue() = 0;
  virtual double GetMaxValue() = 0;
  virtual bool HasRange() = 0;
  virtual int GetWidth() = 0;
  virtual void SetWidth(int width) = 0;
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
  virtual std::wstring GetText() = 0;
  virtual void SetText(const std::wstring& text) = 0;
  virtual void GetPoint(double& x, double& y) = 0;
  virtual void SetPoint(double x, double y) = 0;
  virtual CheckStateEnum GetCheckState() = 0;
  virtual void SetCheckState(CheckStateEnum state) = 0;
  virtual void SetShowCheck(bool show) = 0;
  virtual void SetHyperlink(bool hyperlink) = 0;
  virtual void SetPrompt(const std::wstring& prompt) = 0;
  // A button at the side of the edit; its presses arrive as control commands with its id.
  virtual bool AddButton(int id, int icon, const std::wstring& tips, const std::wstring& font) = 0;
};
using IPropertyEditPtr = SmartPtr<IPropertyEdit>;

struct IPropertyEditCheckBox : IPropertyEdit {
  ZV_INTERFACE_ID(L"B84E2C17-9F3D-4A61-8C5B-7D0E2A9F4C13");
  using ParentInterface = IPropertyEdit;
  virtual void SetHighlight(bool highlight) = 0;
  // Shows that the object the control stands for is missing.
  virtual void SetMissingObject(bool missing) = 0;
  virtual bool GetMissingObject() = 0;
};
using IPropertyEditCheckBoxPtr = SmartPtr<IPropertyEditCheckBox>;

// The lists of numbers, lengths, angles or texts.
struct IPropertyList : IPropertyControl {
  ZV_INTERFACE_ID(L"E3C9A512-6D4B-4F08-A7E2-1B5C8F3D9A46");
  using ParentInterface = IPropertyControl;
  virtual bool SetRange(double minValue, double maxValue) = 0;
  virtual bool HasRange() = 0;
  virtual double GetMinValue() = 0;
  virtual double GetMaxValue() = 0;
  // True: the value is one of the items; false: any value may be typed in.
  virtual void SetListOnly(bool listOnly) = 0;
  virtual bool GetListOnly() = 0;
  virtual int GetWidth() = 0;
  virtual void SetWidth(int width) = 0;
  virtual void Clear() = 0;
  virtual int AddItem(const std::wstring& text) = 0;
  virtual int AddValue(double value) = 0;
  virtual int GetCount() = 0;
  virtual std::wstring GetItem(int index) = 0;
  virtual int GetCurrentIndex() = 0;
  virtual bool SetCurrentIndex(int index) = 0;
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
  virtual std::wstring GetText() = 0;
  virtual void SetText(const std::wstring& text) = 0;
  virtual CheckStateEnum GetCheckState() = 0;
  virtual void SetCheckState(CheckStateEnum state) = 0;
  virtual bool AddButton(int id, int icon, const std::wstring& tips, const std::wstring& font) = 0;
  // A disabled side button takes no press.
  virtual void SetButtonEnable(int id, bool enable) = 0;
  virtual bool GetButtonEnable(int id) = 0;
  // The list keeps what the user entered as its history (the replace list of the find panel).
  virtual void SetHistoryOption(bool on) = 0;
};
using IPropertyListPtr = SmartPtr<IPropertyList>;

struct IPropertySpinEdit : IPropertyControl {
  ZV_INTERFACE_ID(L"47A1D8E3-2C9F-4B56-8E0A-D6F4B3C2A781");
  using ParentInterface = IPropertyControl;
  virtual bool SetRange(double minValue, double maxValue) = 0;
  virtual bool HasRange() = 0;
  virtual double GetMinValue() = 0;
  virtual double GetMaxValue() = 0;
  virtual void SetListOnly(bool listOnly) = 0;
  virtual bool GetListOnly() = 0;
  virtual double GetStep() = 0;
  virtual void SetStep(double step) = 0;
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
  virtual CheckStateEnum GetCheckState() = 0;
  virtual void SetCheckState(CheckStateEnum state) = 0;
  virtual void SetShowCheck(bool show) = 0;
};
using IPropertySpinEditPtr = SmartPtr<IPropertySpinEdit>;

struct IPropertyCheckBox : IPropertyControl {
  ZV_INTERFACE_ID(L"C6F02B9D-4E17-4A83-B5D9-3A8E1F6C0B24");
  using ParentInterface = IPropertyControl;
  virtual bool GetChecked() = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual zvCheckBoxVisualStyleEnum GetVisualStyle() = 0;
  virtual void SetVisualStyle(zvCheckBoxVisualStyleEnum style) = 0;
};
using IPropertyCheckBoxPtr = SmartPtr<IPropertyCheckBox>;

// A control that shows a formatted text as it will look in the drawing.
struct IPropertyPreviewText : IPropertyControl {
  ZV_INTERFACE_ID(L"61D8B3F2-9C4E-4A07-8E15-B7A2C0D94F3E");
  using ParentInterface = IPropertyControl;
  // The control's own text, which belongs to no drawing.
  virtual ITextPtr GetPreviewText() = 0;
  // Shows the text as it now is.
  virtual void Refresh() = 0;
  virtual void SetHyperlink(bool hyperlink) = 0;
  // The text is drawn at its own size rather than fitted to the control.
  virtual void SetNaturalSize(bool on) = 0;
};
using IPropertyPreviewTextPtr = SmartPtr<IPropertyPreviewText>;

// A row of buttons; each press arrives as a control command with the button's id.
struct IPropertyMultiButton : IPropertyControl {
  ZV_INTERFACE_ID(L"8A3E6F21-D5B4-4C97-9F18-E2C7A0B5D364");
  using ParentInterface = IPropertyControl;
  virtual ButtonTypeEnum GetButtonType() = 0;
  virtual void SetButtonType(ButtonTypeEnum type) = 0;
  // Inserts the button before position; -1 appends it. False when the id is taken.
  virtual bool AddButton(int id, int icon, int position) = 0;
  virtual int GetButtonCount() = 0;
  virtual int GetButtonId(int index) = 0;
  virtual bool GetButtonEnable(int id) = 0;
  virtual void SetButtonEnable(int id, bool enable) = 0;
  virtual bool GetButtonChecked(int id) = 0;
  virtual void SetButtonChecked(int id, bool checked) = 0;
  virtual std::wstring GetButtonTips(int id) = 0;
  virtual void SetButtonTips(int id, const std::wstring& tips) = 0;
  // The font the icon is a character of; empty for the host's own icons.
  virtual std::wstring GetButtonIconFont(int id) = 0;
  virtual void SetButtonIconFont(int id, const std::wstring& font) = 0;
};
using IPropertyMultiButtonPtr = SmartPtr<IPropertyMultiButton>;

// A list the user edits: plain, with check marks or with one radio choice.
struct IPropertyEditList : IPropertyControl {
  ZV_INTERFACE_ID(L"F19B4C6A-3E82-4D05-A7C1-5B9D2E8F6A03");
  using ParentInterface = IPropertyControl;
  virtual zvEditListTypeEnum GetListType() = 0;
  virtual void SetListType(zvEditListTypeEnum type) = 0;
  virtual void SetSort(bool sort) = 0;
  virtual bool GetSort() = 0;
  virtual void SetAllowDelete(bool allow) = 0;
  virtual bool GetAllowDelete() = 0;
  virtual void SetMultiSelect(bool multi) = 0;
  virtual bool GetMultiSelect() = 0;
  // A further display option; its meaning is the host's.
  virtual void SetListOption(bool on) = 0;
  virtual void SetPrompt(const std::wstring& prompt) = 0;
  virtual void SetHyperlink(bool hyperlink) = 0;
  virtual int AddItem(const std::wstring& text) = 0;
  virtual void AddItems(const std::vector<std::wstring>& texts) = 0;
  virtual int GetCount() = 0;
  virtual std::wstring GetItemText(int index) = 0;
  virtual bool SetItemText(int index, const std::wstring& text) = 0;
  virtual std::vector<std::wstring> GetItems() = 0;
  virtual bool DeleteItem(int index) = 0;
  virtual void RemoveAll() = 0;
  virtual bool IsItemSelected(int index) = 0;
  virtual bool SelectItem(int index, bool select) = 0;
  virtual bool IsItemChecked(int index) = 0;
  virtual bool CheckItem(int index, bool check) = 0;
  virtual bool SetItemMissing(int index, bool missing) = 0;
  virtual bool GetItemMissing(int index) = 0;
  // Ends the filling of the list; the argument's meaning is the host's.
  virtual void EndFill(int mode) = 0;
  // A button beside the list: its id reaches the library as a control command; the option pair
  // is the host's.
  virtual bool AddButton(int id, int icon, const std::wstring& tips, bool option, int value) = 0;
  virtual bool EnableButton(int id, bool enable) = 0;
};
using IPropertyEditListPtr = SmartPtr<IPropertyEditList>;

// The choice of a line (or point, hatch) style.
struct IPropertyStyleList : IPropertyControl {
  ZV_INTERFACE_ID(L"2B7D5E08-A1C4-4F39-86E2-9C3F0A7B1D58");
  using ParentInterface = IPropertyControl;
  virtual int GetStyle() = 0;
  virtual void SetStyle(int style) = 0;
};
using IPropertyStyleListPtr = SmartPtr<IPropertyStyleList>;

// A list of texts each with a picture.
struct IPropertyBmpList : IPropertyControl {
  ZV_INTERFACE_ID(L"6E0C3A97-F2B8-4D14-9A5E-1C7B4D8E2F30");
  using ParentInterface = IPropertyControl;
  virtual int AddItem(const std::wstring& text, int icon) = 0;
  virtual int GetCount() = 0;
  virtual std::wstring GetItem(int index) = 0;
  virtual int GetCurrentIndex() = 0;
  virtual bool SetCurrentIndex(int index) = 0;
  virtual std::wstring GetCurrentText() = 0;
  // Selects the item with this text; false when there is none.
  virtual bool SelectText(const std::wstring& text) = 0;
};
using IPropertyBmpListPtr = SmartPtr<IPropertyBmpList>;

// A switch between two positions, each with its own text.
struct IPropertyTwinSwitcher : IPropertyControl {
  ZV_INTERFACE_ID(L"D40A8B5C-7E63-4F21-B9C8-0E5A2D7F3B96");
  using ParentInterface = IPropertyControl;
  virtual void SetSecondName(const std::wstring& name) = 0;
  virtual std::wstring GetSecondName() = 0;
  virtual zvTwinSwitcherPosEnum GetPosition() = 0;
  virtual void SetPosition(zvTwinSwitcherPosEnum position) = 0;
};
using IPropertyTwinSwitcherPtr = SmartPtr<IPropertyTwinSwitcher>;

// The begin marker of a group of controls; the members follow it in the same collection.
struct IPropertyGroup : IPropertyControl {
  ZV_INTERFACE_ID(L"91E5F7A2-0C3D-4B68-A4F1-8D2B6C9E0A57");
  using ParentInterface = IPropertyControl;
  virtual bool GetExpanding() = 0;
  virtual void SetExpanding(bool expanding) = 0;
  virtual bool GetExpanded() = 0;
  virtual void SetExpanded(bool expanded) = 0;
};
using IPropertyGroupPtr = SmartPtr<IPropertyGroup>;

// A grid of text cells.
struct IPropertyParamGrid : IPropertyControl {
  ZV_INTERFACE_ID(L"3F8C1D6E-B4A2-4E97-85D0-7A9E3C1B5F42");
  using ParentInterface = IPropertyControl;
  virtual void SetColumnCount(int count) = 0;
  virtual int GetColumnCount() = 0;
  virtual void SetRowCount(int count) = 0;
  virtual int GetRowCount() = 0;
  // A column's header text, a second text and a flag whose meanings are the host's.
  virtual bool SetHeader(int column, const std::wstring& text, const std::wstring& second,
                         bool flag) = 0;
  virtual std::wstring GetHeader(int column) = 0;
  virtual bool SetColumnWidth(int column, int width) = 0;
  virtual bool SetCellText(int row, int column, const std::wstring& text) = 0;
  virtual std::wstring GetCellText(int row, int column) = 0;
  virtual bool SetCellEditable(int row, int column, bool editable) = 0;
  virtual bool GetCellEditable(int row, int column) = 0;
  virtual int GetCurrentRow() = 0;
  virtual int GetCurrentColumn() = 0;
  // Ends the filling of the grid; the argument's meaning is the host's.
  virtual void EndFill(int mode) = 0;
};
using IPropertyParamGridPtr = SmartPtr<IPropertyParamGrid>;

// The controls of one tab, in order.
struct IPropertyControls : IAPIObject {
  ZV_INTERFACE_ID(L"A7D20E5B-8F61-4C3A-9B47-E0C5D2F8A1B9");
  // Appends a control of the kind; null when the host makes none.
  virtual IPropertyControlPtr Add(ControlTypeEnum type) = 0;
  virtual int GetCount() = 0;
  virtual IPropertyControlPtr GetItem(int index) = 0;
  virtual bool Remove(int index) = 0;
};
using IPropertyControlsPtr = SmartPtr<IPropertyControls>;

struct IPropertyTab : IAPIObject {
  ZV_INTERFACE_ID(L"5B9E7C3F-2D08-4A16-B3E5-C8F1A6D04E72");
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual IPropertyControlsPtr GetPropertyControls() = 0;
};
using IPropertyTabPtr = SmartPtr<IPropertyTab>;

struct IPropertyTabs : IAPIObject {
  ZV_INTERFACE_ID(L"C02F6A81-E7B3-4D95-A1C8-4E6D9B3F7A05");
  virtual int GetCount() = 0;
  virtual IPropertyTabPtr GetItem(int index) = 0;
  // The host's own tab of every panel, handed out without an index.
  virtual IPropertyTabPtr GetDefaultTab() = 0;
  virtual IPropertyTabPtr Add(const std::wstring& name) = 0;
  virtual IPropertyTabPtr GetByName(const std::wstring& name) = 0;
};
using IPropertyTabsPtr = SmartPtr<IPropertyTabs>;

// The context panel a process shows beside the cursor.
struct IProcessContextPanel : IAPIObject {
  ZV_INTERFACE_ID(L"7C4B9A2D-1E5F-4836-9D0C-B2A8E5F3C617");
  // Shows the panel control with this id in the context panel.
  virtual bool AddControl(int controlId) = 0;
};
using IProcessContextPanelPtr = SmartPtr<IProcessContextPanel>;

// The point of a control's mouse enter/leave marker, filled in by the library.
struct IMouseEnterLeaveParameters : IAPIObject {
  ZV_INTERFACE_ID(L"E8A15D3C-6B2F-4E09-A7D4-3C9B1F5E8A26");
  virtual void SetPoint(double x, double y) = 0;
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetValid(bool valid) = 0;
  virtual bool GetValid() = 0;
};
using IMouseEnterLeaveParametersPtr = SmartPtr<IMouseEnterLeaveParameters>;

// The events of a panel; handlers are registered under an owner key and removed by key.
struct IPropertiesManagerEvents : IAPIObject {
  ZV_INTERFACE_ID(L"1D6F3B8E-A9C4-4072-B5E1-F8D2C6A09B34");
  using ButtonClickFn = std::function<bool(int buttonId)>;
  using ChangeControlValueFn = std::function<void(const IPropertyControlPtr& control)>;
  using ControlCommandFn = std::function<void(const IPropertyControlPtr& control, int buttonId)>;
  using ButtonUpdateFn = std::function<bool(int buttonId, bool& enable, int& checked)>;
  using ActivateFn = std::function<void()>;
  using EditFocusFn = std::function<void(const IPropertyControlPtr& control, bool setFocus)>;
  using ItemFn = std::function<void(const IPropertyControlPtr& control, int index, bool on)>;
  using UserMenuCommandFn = std::function<void(const IPropertyControlPtr& control, int menuId)>;
  using ContextMenuTypeFn = std::function<zvProcessContextMenuType(int screenX, int screenY)>;
  using FillContextPanelFn = std::function<void(const IProcessContextPanelPtr& panel)>;
  using DoubleClickFn = std::function<void(const IPropertyControlPtr& control, int itemIndex)>;

  virtual bool AddButtonClick(const std::wstring& owner, ButtonClickFn fn) = 0;
  virtual bool AddChangeControlValue(const std::wstring& owner, ChangeControlValueFn fn) = 0;
  virtual bool AddControlCommand(const std::wstring& owner, ControlCommandFn fn) = 0;
  virtual bool AddButtonUpdate(const std::wstring& owner, ButtonUpdateFn fn) = 0;
  virtual bool AddProcessActivate(const std::wstring& owner, ActivateFn fn) = 0;
  virtual bool AddProcessDeactivate(const std::wstring& owner, ActivateFn fn) = 0;
  virtual bool AddEditFocus(const std::wstring& owner, EditFocusFn fn) = 0;
  virtual bool AddSelectItem(const std::wstring& owner, ItemFn fn) = 0;
  virtual bool AddUserMenuCommand(const std::wstring& owner, UserMenuCommandFn fn) = 0;
  virtual bool AddContextMenuType(const std::wstring& owner, ContextMenuTypeFn fn) = 0;
  virtual bool AddFillContextPanel(const std::wstring& owner, FillContextPanelFn fn) = 0;
  virtual bool AddDoubleClick(const std::wstring& owner, DoubleClickFn fn) = 0;
  virtual bool AddCheckItem(const std::wstring& owner, ItemFn fn) = 0;
  // Removes every handler registered under owner.
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};
using IPropertiesManagerEventsPtr = SmartPtr<IPropertiesManagerEvents>;

// The parameter object of a process panel.
struct IProcessParam : IAPIObject {
  ZV_INTERFACE_ID(L"4A8E2F1C-D73B-4965-8C0E-A5B1F9D6E328");
  // Whether the panel rolls itself up while the cursor works in the document.
  virtual void SetAutoReduce(bool on) = 0;
  virtual bool GetAutoReduce() = 0;
  virtual void SetSpecToolBar(SpecPropertyToolBarEnum toolbar) = 0;
  virtual SpecPropertyToolBarEnum GetSpecToolBar() = 0;
  // A further button on the special toolbar; font empty for the host's icons.
  virtual bool AddSpecButton(int id, int icon, const std::wstring& tips,
                             const std::wstring& font) = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual std::wstring GetCaption() = 0;
  // A second line under the caption (the copy of properties shows its command's caption there).
  virtual void SetSecondCaption(const std::wstring& text) = 0;
  virtual std::wstring GetSecondCaption() = 0;
  virtual void SetContextSnap(bool on) = 0;
  virtual bool GetContextSnap() = 0;
  virtual void SetGeomCalc(bool on) = 0;
  virtual bool GetGeomCalc() = 0;
  virtual IPropertyTabsPtr GetPropertyTabs() = 0;
  virtual IPropertiesManagerEventsPtr GetPropertiesManagerEvents() = 0;
  // The icon of the Enter button (zvEnterIconEnum).
  virtual void SetEnterIcon(int icon) = 0;
  virtual int GetEnterIcon() = 0;
};
using IProcessParamPtr = SmartPtr<IProcessParam>;

// A panel that lives without a process.
struct IPropertyManager : IAPIObject {
  ZV_INTERFACE_ID(L"B3D71E9A-5F2C-4A80-9E64-0C8B7D2F1A59");
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual std::wstring GetCaption() = 0;
  virtual void SetSpecToolBar(SpecPropertyToolBarEnum toolbar) = 0;
  virtual SpecPropertyToolBarEnum GetSpecToolBar() = 0;
  virtual IPropertyTabsPtr GetPropertyTabs() = 0;
  // Opens the panel; false when the host cannot show it.
  virtual bool Show() = 0;
  // Tells the panel that its controls are complete.
  virtual void UpdateLayout() = 0;
  virtual void Close() = 0;
  virtual bool IsShown() = 0;
  virtual IPropertiesManagerEventsPtr GetPropertiesManagerEvents() = 0;
};
using IPropertyManagerPtr = SmartPtr<IPropertyManager>;

// The result list of the find-and-replace panel: rows of hits, each keyed by its document's frame.
struct IPropertyReplaceList : IPropertyControl {
  ZV_INTERFACE_ID(L"D2B7F5E1-08C4-4A39-9E6B-3F1A7C0D5E84");
  using ParentInterface = IPropertyControl;
  // Adds a row: the hit at position of text, pattern the text searched for.
  virtual bool AddRow(const IDocumentFramePtr& frame, const std::wstring& text,
                      const std::wstring& pattern, int position, bool readOnly) = 0;
  virtual void ClearRows() = 0;
  virtual int GetRowsCount() = 0;
  // The numbers of the ticked rows, ascending.
  virtual std::vector<int> GetCheckedRows() = 0;
  // Whether hit records stand behind the rows (replacing is possible).
  virtual void SetHasRecords(bool has) = 0;
};
using IPropertyReplaceListPtr = SmartPtr<IPropertyReplaceList>;

}  // namespace zvapi
