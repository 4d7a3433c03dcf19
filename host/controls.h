// The controls of property panels: every kind of control with its state, and a tab's collection
// of them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/faults.h"
#include "host/json.h"
#include "host/object.h"
#include "host/texts.h"
#include "zvapi/panels.h"

namespace host {

// Keeps the state of property panel controls and a tab's list of them. A single Control class
// carries the fields of all kinds side by side, and the kind fixed at construction decides which
// interfaces it answers. Most setters just store a field that a getter or the panel description
// reads back. The user's actions come in by separate methods, PressButton, TickRow and SetFromUser
// among them, while Describe and DescribeGrid turn the state into JSON. Controls owns the controls
// through smart pointers and is reached by index.
const char* ControlKindName(zvapi::ControlTypeEnum kind);

// One control of any kind; it answers only the interfaces of its kind.
class Control
    : public Object<zvapi::IPropertyEditCheckBox, zvapi::IPropertySeparator, zvapi::IPropertyList,
                    zvapi::IPropertySpinEdit, zvapi::IPropertyCheckBox, zvapi::IPropertyMultiButton,
                    zvapi::IPropertyEditList, zvapi::IPropertyStyleList, zvapi::IPropertyBmpList,
                    zvapi::IPropertyTwinSwitcher, zvapi::IPropertyGroup,
                    zvapi::IPropertyParamGrid, zvapi::IPropertyReplaceList,
                    zvapi::IPropertyPreviewText> {
 public:
  // An entry of m_buttons, addressed by id in the enable, checked, tips and font calls, and by
  // index only in GetButtonId. The id and icon have no initial values, so give both when making
  // one.
  struct Button {
    int id;
    int icon;
    bool enable = true;
    bool checked = false;
    std::wstring tips;
    std::wstring font;
  };
  // Kept apart from Button because a side button has no checked state. Its enable flag is what
  // SideButtonTakesPress goes by.
  struct SideButton {
    int id;
    int icon;
    std::wstring tips;
    std::wstring font;
    bool enable = true;
  };
  // One row of a list. The same struct serves all list kinds, so selected, checked and missing are
  // flags of the row itself, separate from the control's own m_checked and m_missing.
  struct Item {
    std::wstring text;
    int icon = 0;
    bool selected = false;
    bool checked = false;
    bool missing = false;
  };

  // The kind comes first and no setter is declared for it: everything that depends on the kind may
  // rely on it staying the same for the control's life.
  explicit Control(zvapi::ControlTypeEnum kind) : m_kind(kind) {}
  // Whether the host makes controls of this kind at all.
  static bool Exists(zvapi::ControlTypeEnum kind);

  // Every interface is a base of every Control, so a plain C++ cast succeeds whatever the kind.
  // Only this method narrows the answer to the kind, and a new kind has to be handled here too.
  void* QueryInterface(zvapi::IAPIObjectIID iid) override;
  // The one IPropertyControl pointer events hand out for this control.
  zvapi::IPropertyControl* AsControl() { return static_cast<zvapi::IPropertyEditCheckBox*>(this); }

  // IPropertyControl
  zvapi::ControlTypeEnum GetControlType() override { return m_kind; }
  // One override answers for each base interface that declares the same function, so the id is the
  // same whichever interface the caller holds.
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
  // A flag of its own, because the limits start as 0 and 0 and could not otherwise be told from a
  // real range of 0 to 0.
  bool HasRange() override { return m_hasRange; }
  double GetMinValue() override { return m_min; }
  double GetMaxValue() override { return m_max; }
  int GetWidth() override { return m_width; }
  void SetWidth(int width) override { m_width = width; }
  double GetValue() override { return m_value; }
  void SetValue(double value) override;
  std::wstring GetText() override;
  void SetText(const std::wstring& text) override;
  // Both outputs are always written; before any SetPoint they become 0 and 0.
  void GetPoint(double& x, double& y) override {
    x = m_x;
    y = m_y;
  }
  void SetPoint(double x, double y) override {
    m_x = x;
    m_y = y;
  }
  zvapi::CheckStateEnum GetCheckState() override { return m_checkState; }
  void SetCheckState(zvapi::CheckStateEnum state) override { m_checkState = state; }
  void SetShowCheck(bool show) override { m_showCheck = show; }
  void SetHyperlink(bool hyperlink) override { m_hyperlink = hyperlink; }
  void SetPrompt(const std::wstring& prompt) override { m_prompt = prompt; }
  // The AddButton overloads are told apart by their arguments alone: tips and a font here, an int
  // position for the multi-button, and tips with a bool and an int for the edit list.
  bool AddButton(int id, int icon, const std::wstring& tips, const std::wstring& font) override;
  void SetHighlight(bool highlight) override { m_highlight = highlight; }
  void SetMissingObject(bool missing) override { m_missing = missing; }
  bool GetMissingObject() override { return m_missing; }
  // The preview of a text.
  zvapi::ITextPtr GetPreviewText() override;
  // Only counts the request. The text itself stays in m_preview and is not rebuilt here.
  void Refresh() override { ++m_previewRefreshes; }
  void SetNaturalSize(bool on) override { m_naturalSize = on; }
  void SetListOnly(bool listOnly) override { m_listOnly = listOnly; }
  void SetHistoryOption(bool on) override { m_historyOption = on; }
  // False only for a side button of this id that is disabled.
  bool SideButtonTakesPress(int id) const;
  // A row of the hit list ticked or unticked: checked and selected together.
  bool TickRow(int index, bool on);
  bool GetListOnly() override { return m_listOnly; }
  void Clear() override;
  int AddItem(const std::wstring& text) override;
  int AddValue(double value) override;
  // Counts the rows in m_items; buttons are counted separately by GetButtonCount.
  int GetCount() override { return int(m_items.size()); }
  std::wstring GetItem(int index) override;
  // Is -1 while no row is current, so test it before using it as an index.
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
  // Goes through GetItem, so both names read the same row and treat a bad index alike.
  std::wstring GetItemText(int index) override { return GetItem(index); }
  bool SetItemText(int index, const std::wstring& text) override;
  std::vector<std::wstring> GetItems() override;
  bool DeleteItem(int index) override;
  // Clear, RemoveAll and ClearRows are one operation under three names; a change to Clear reaches
  // lists and result lists together.
  void RemoveAll() override { Clear(); }
  bool IsItemSelected(int index) override;
  bool SelectItem(int index, bool select) override;
  bool IsItemChecked(int index) override;
  bool CheckItem(int index, bool check) override;
  bool SetItemMissing(int index, bool missing) override;
  bool GetItemMissing(int index) override;
  // Stores the mode and leaves the rows as they are: no sorting or selecting happens at this
  // point.
  void EndFill(int mode) override { m_endFill = mode; }
  // A button beside the list; the option pair is recorded with it, nothing more.
  bool AddButton(int id, int icon, const std::wstring& tips, bool option, int value) override;
  bool EnableButton(int id, bool enable) override;

  // Style list.
  int GetStyle() override { return m_style; }
  void SetStyle(int style) override { m_style = style; }

  // Picture list.
  int AddItem(const std::wstring& text, int icon) override;
  // Passes m_current on unchecked, so with no current row GetItem receives -1 and has to cope with
  // it.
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
  bool SetHeader(int column, const std::wstring& text, const std::wstring& second,
                 bool flag) override;
  std::wstring GetHeader(int column) override;
  bool SetColumnWidth(int column, int width) override;
  bool SetCellText(int row, int column, const std::wstring& text) override;
  std::wstring GetCellText(int row, int column) override;
  bool SetCellEditable(int row, int column, bool editable) override;
  bool GetCellEditable(int row, int column) override;
  int GetCurrentRow() override { return m_currentRow; }
  int GetCurrentColumn() override { return m_currentColumn; }
  // Moves the current cell that GetCurrentRow and GetCurrentColumn report; the two belong together
  // and are set in one call.
  bool SetCurrentCell(int row, int column);
  // The grid's headers, widths, cells and their editable flags row by row, the current cell.
  void DescribeGrid(JsonObject& o) const;

  // Result list: its rows are the items, each with the hit it shows.
  bool AddRow(const zvapi::IDocumentFramePtr& frame, const std::wstring& text,
              const std::wstring& pattern, int position, bool readOnly) override;
  void ClearRows() override { Clear(); }
  // Counts m_hitRows, not m_items. A result row is spread over both vectors under the same index,
  // so code that adds or clears rows must keep them at equal length.
  int GetRowsCount() override { return int(m_hitRows.size()); }
  std::vector<int> GetCheckedRows() override;
  void SetHasRecords(bool has) override { m_hasRecords = has; }

  // The user's entry of a value as text, by kind; false when the text does not fit the kind.
  bool SetFromUser(const std::wstring& text);
  // The control as the panel shows it.
  JsonObject Describe();
  std::wstring ValueText();
  bool IsTextKind() const;
  bool IsNumberKind() const;

  // A reference to the live vector: adding or clearing buttons can invalidate iterators and
  // element references taken from it.
  const std::vector<Button>& Buttons() const { return m_buttons; }
  const std::vector<Item>& Items() const { return m_items; }

 private:
  // The pointer leads into m_buttons, so do not keep it across a call that adds or removes
  // buttons.
  Button* FindButton(int id);
  // The size is cast to int so that a negative index is compared as signed. With 3 items, 0 to 2
  // pass, -1 and 3 fail; an empty list accepts nothing.
  bool ValidIndex(int index) const { return index >= 0 && index < int(m_items.size()); }
  // Rows and columns start at 0, so no cell is valid until both counts are set. With 2 rows and 3
  // columns, (1, 2) passes and (2, 0) fails.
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
  zvapi::CheckStateEnum m_checkState = zvapi::zvCheckUndefined;
  bool m_showCheck = false;
  bool m_hyperlink = false;
  std::wstring m_prompt;
  std::vector<SideButton> m_sideButtons;
  bool m_highlight = false;
  bool m_missing = false;
  bool m_listOnly = false;
  bool m_historyOption = false;
  std::vector<Item> m_items;
  // -1 means no current row, a value ValidIndex never accepts.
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
  // Each header's second text and flag, recorded and shown.
  std::vector<std::pair<std::wstring, bool>> m_headerExtras;
  std::vector<int> m_columnWidths;
  // Keyed by row, then column, with the text and the editable flag as value. The map holds only
  // cells that were stored, and its order is row by row: (0, 2) comes before (1, 0).
  std::map<std::pair<int, int>, std::pair<std::wstring, bool>> m_cells;
  // -1 in both means no current cell, which ValidCell rejects.
  int m_currentRow = -1, m_currentColumn = -1;
  // The hit behind a result row. It names its document by an int although AddRow takes a frame
  // pointer, so a row does not keep the frame alive.
  struct Row {
    int doc;
    std::wstring pattern;
    int position;
    bool readOnly;
  };
  std::vector<Row> m_hitRows;
  bool m_hasRecords = false;
  zvapi::SmartPtr<FreeText> m_preview;
  int m_previewRefreshes = 0;
  bool m_naturalSize = false;
};

class Controls : public Object<zvapi::IPropertyControls> {
 public:
  // Keeps a reference, not a copy: the Faults object must outlive this collection.
  explicit Controls(Faults& faults) : m_faults(faults) {}
  zvapi::IPropertyControlPtr Add(zvapi::ControlTypeEnum type) override;
  int GetCount() override { return int(m_controls.size()); }
  zvapi::IPropertyControlPtr GetItem(int index) override;
  bool Remove(int index) override;
  // The live list itself; do not hold iterators into it across Add or Remove.
  const std::vector<zvapi::SmartPtr<Control>>& All() const { return m_controls; }

 private:
  Faults& m_faults;
  std::vector<zvapi::SmartPtr<Control>> m_controls;
};

}  // namespace host
