/*
 * Models the controls of a property panel with one class for all kinds: the kind decides which
 * interfaces a control answers to, which fields hold its value and what input it accepts. Program
 * calls set fields directly, while SetFromUser applies the limits on typed input, and Describe
 * turns the state into JSON. Items, rows, buttons and grid cells live in the same object, and a
 * kind uses those it needs. Controls holds the list of a tab, creates its members and hands them
 * out by index.
 */
#include "host/controls.h"

#include "host/drawing.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <sstream>

namespace host {

namespace {

// Writes at most 12 significant digits without trailing zeros: 0.5 gives "0.5" and 1234567890123
// gives "1.23456789012e+12".
std::wstring NumberText(double value) {
  std::wostringstream out;
  out.precision(12);
  out << value;
  return out.str();
}

// A numeric edit of the host takes a finite number only: "nan" or "inf" typed is no value.
bool ParseNumber(const std::wstring& text, double& value) {
  // wcstod reads nothing from an empty text and would leave 0 with no error, so it is refused
  // first.
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  // The whole text must be used up, so "12 mm" is no number; value is written only on success.
  if (!end || *end != L'\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string Joined(const std::vector<std::wstring>& texts) {
  std::string out = "[";
  for (size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + QuoteJson(Utf8(texts[i]));
  return out + "]";
}

}  // namespace

// The table is indexed by the enum's number, so its order must follow the enum. The blank entry at
// 39 is a number without a kind and gives "unknown", as does anything outside the table.
const char* ControlKindName(zvapi::ControlTypeEnum kind) {
  // clang-format off
  static const char* const names[] = {
      "unknown",      "separator",   "editint",     "editreal",     "editstr",
      "listint",      "listreal",    "liststr",     "checkbox",     "multibutton",
      "grid",         "slidebox",    "user",        "textbutton",   "spinint",
      "spinreal",     "filename",    "color",       "editlist",     "editlength",
      "editangle",    "editpoint",   "listlength",  "listangle",    "bmplist",
      "libexplorer",  "listscale",   "linestyle",   "opticalprops", "editcheckbox",
      "pointstyle",   "pointstyle3d", "linestyle3d", "hatchstyle",  "groupbegin",
      "groupend",     "twinswitcher", "point3d",    "previewtext",  "",
      "aggregatetriple", "basepoint", "linkbutton", "marking",      "replacelist",
      "tree",         "paramgrid",   "userwindow",  "uvedit",       "rapointedit",
      "azpointedit",  "abpointedit", "slider"};
  // clang-format on
  const int i = int(kind);
  return i >= 0 && i < int(std::size(names)) && names[i][0] ? names[i] : "unknown";
}

// ---- Control --------------------------------------------------------------------------------

bool Control::Exists(zvapi::ControlTypeEnum kind) {
  const int k = int(kind);
  // Matches the name table: 1 to 52 are kinds, with 39 left out. Add refuses the rest, so
  // extending one means extending the other.
  return k >= 1 && k <= 52 && k != 39;
}

// One class stands for all kinds, so the interface asked for is checked against the control's own
// kind before the base class looks it up; a mismatch gives null. Kinds with no case below, such as
// the slider, offer just the two common interfaces.
void* Control::QueryInterface(zvapi::IAPIObjectIID iid) {
  using namespace zvapi;
  if (SameIID(iid, IAPIObject::IID)) return Identity();
  if (SameIID(iid, IPropertyControl::IID)) return AsControl();
  // The null pointers passed in carry only a type, from which the IID is taken; they are never
  // followed.
  auto is = [&](auto* interface) {
    using I = std::remove_pointer_t<decltype(interface)>;
    return SameIID(iid, I::IID);
  };
  bool allowed = false;
  switch (m_kind) {
    case zvControlSeparator: allowed = is((IPropertySeparator*)nullptr); break;
    case zvControlEditInt:
    case zvControlEditReal:
    case zvControlEditStr:
    case zvControlFileName:
    case zvControlColor:
    case zvControlEditLength:
    case zvControlEditAngle:
    case zvControlEditPoint:
    case zvControlPoint3D: allowed = is((IPropertyEdit*)nullptr); break;
    case zvControlEditCheckBox:
      allowed = is((IPropertyEdit*)nullptr) || is((IPropertyEditCheckBox*)nullptr);
      break;
    case zvControlListInt:
    case zvControlListReal:
    case zvControlListStr:
    case zvControlListLength:
    case zvControlListAngle:
    case zvControlListScale: allowed = is((IPropertyList*)nullptr); break;
    case zvControlCheckBox: allowed = is((IPropertyCheckBox*)nullptr); break;
    case zvControlMultiButton: allowed = is((IPropertyMultiButton*)nullptr); break;
    case zvControlSpinInt:
    case zvControlSpinReal: allowed = is((IPropertySpinEdit*)nullptr); break;
    case zvControlEditList: allowed = is((IPropertyEditList*)nullptr); break;
    case zvControlReplaceList: allowed = is((IPropertyReplaceList*)nullptr); break;
    case zvControlPreviewText: allowed = is((IPropertyPreviewText*)nullptr); break;
    case zvControlLineStyle:
    case zvControlPointStyle:
    case zvControlPointStyle3D:
    case zvControlLineStyle3D:
    case zvControlHatchStyle: allowed = is((IPropertyStyleList*)nullptr); break;
    case zvControlBmpList: allowed = is((IPropertyBmpList*)nullptr); break;
    case zvControlTwinSwitcher: allowed = is((IPropertyTwinSwitcher*)nullptr); break;
    case zvControlGroupBegin: allowed = is((IPropertyGroup*)nullptr); break;
    case zvControlGrid:
    case zvControlParamGrid: allowed = is((IPropertyParamGrid*)nullptr); break;
    default: break;
  }
  return allowed ? Object::QueryInterface(iid) : nullptr;
}

// The text is made on first use and then shared by later calls. Describe reads m_preview directly,
// so describing a control does not create it.
zvapi::ITextPtr Control::GetPreviewText() {
  if (!m_preview) m_preview = zvapi::SmartPtr<FreeText>(new FreeText);
  return zvapi::ITextPtr(m_preview.get());
}

bool Control::SetRange(double minValue, double maxValue) {
  // Equal bounds are allowed; reversed ones are refused and leave the earlier range in force. The
  // present value is not tested against the new range.
  if (minValue > maxValue) return false;
  m_hasRange = true;
  m_min = minValue;
  m_max = maxValue;
  return true;
}

void Control::SetValue(double value) {
  m_value = value;
  // A text list selects by text, in SetText, so a number must not disturb its selection.
  if (m_kind == zvapi::zvControlListStr) return;
  // A list shows the value as its text and selects the item that holds it.
  m_current = -1;
  // Items are compared as numbers, so 5 finds "5.0". Without a break the last of several equal
  // items wins.
  for (size_t i = 0; i < m_items.size(); ++i) {
    double v = 0;
    if (ParseNumber(m_items[i].text, v) && v == value) m_current = int(i);
  }
}

// For a number kind, text set on its own wins over the number, as after SetCurrentIndex, which
// keeps the item's own spelling; ValueText ignores it and formats m_value.
std::wstring Control::GetText() {
  if (IsNumberKind() && m_text.empty()) return NumberText(m_value);
  return m_text;
}

// Only the two kinds that pick by text move the selection: the last equal item is chosen, or -1
// when none is equal. m_value is not touched for any kind.
void Control::SetText(const std::wstring& text) {
  m_text = text;
  if (m_kind == zvapi::zvControlListStr || m_kind == zvapi::zvControlBmpList) {
    m_current = -1;
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i].text == text) m_current = int(i);
  }
}

bool Control::AddButton(int id, int icon, const std::wstring& tips, const std::wstring& font) {
  for (const auto& b : m_sideButtons)
    if (b.id == id) return false;
  m_sideButtons.push_back({id, icon, tips, font});
  return true;
}

void Control::Clear() {
  m_items.clear();
  // Rows pair with items by index, so both lists are emptied together. The value and text stay as
  // they were.
  m_hitRows.clear();
  m_current = -1;
}

bool Control::AddRow(const zvapi::IDocumentFramePtr& frame, const std::wstring& text,
                     const std::wstring& pattern, int position, bool readOnly) {
  // A frame that is null or of another class gives document number 0. The item and its row are
  // pushed together so that they share an index.
  auto* documentFrame = dynamic_cast<DocumentFrame*>(frame.get());
  m_items.push_back({text, 0, false, false, false});
  m_hitRows.push_back({documentFrame ? documentFrame->doc : 0, pattern, position, readOnly});
  return true;
}

std::vector<int> Control::GetCheckedRows() {
  std::vector<int> rows;
  // The shorter length is the limit, as AddItem adds an item without a row.
  for (size_t i = 0; i < m_hitRows.size() && i < m_items.size(); ++i)
    if (m_items[i].checked) rows.push_back(int(i));
  return rows;
}

int Control::AddItem(const std::wstring& text) {
  m_items.push_back({text, 0, false, false, false});
  return int(m_items.size()) - 1;
}

// Numbers are kept as text; SetValue and SetFromUser read them back to compare.
int Control::AddValue(double value) { return AddItem(NumberText(value)); }

std::wstring Control::GetItem(int index) { return ValidIndex(index) ? m_items[index].text : L""; }

// Picking an item brings m_text and, where the text is a number, m_value into line with it; an
// item like "auto" leaves m_value alone.
bool Control::SetCurrentIndex(int index) {
  if (!ValidIndex(index)) return false;
  m_current = index;
  m_text = m_items[index].text;
  double v = 0;
  if (ParseNumber(m_text, v)) m_value = v;
  return true;
}

bool Control::AddButton(int id, int icon, int position) {
  if (FindButton(id)) return false;
  Button b{id, icon, true, false, {}, {}};
  // With three buttons, position 1 puts the new one second, while -1 or 3 puts it last.
  if (position < 0 || position >= int(m_buttons.size()))
    m_buttons.push_back(b);
  else
    m_buttons.insert(m_buttons.begin() + position, b);
  return true;
}

int Control::GetButtonId(int index) {
  return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index].id : 0;
}

// The pointer leads into m_buttons and is good only until a button is added.
Control::Button* Control::FindButton(int id) {
  for (auto& b : m_buttons)
    if (b.id == id) return &b;
  return nullptr;
}

// A multi-button's buttons, else a list's or an edit's side buttons.
bool Control::GetButtonEnable(int id) {
  if (Button* b = FindButton(id)) return b->enable;
  for (const auto& side : m_sideButtons)
    if (side.id == id) return side.enable;
  return false;
}
void Control::SetButtonEnable(int id, bool enable) {
  if (Button* b = FindButton(id)) {
    b->enable = enable;
    return;
  }
  for (auto& side : m_sideButtons)
    if (side.id == id) side.enable = enable;
}
// This form also makes a side button, through the overload that takes a font; the last two
// arguments have no effect.
bool Control::AddButton(int id, int icon, const std::wstring& tips, bool, int) {
  return AddButton(id, icon, tips, std::wstring());
}
bool Control::EnableButton(int id, bool enable) {
  for (auto& side : m_sideButtons)
    if (side.id == id) {
      side.enable = enable;
      return true;
    }
  return false;
}
// Tells whether a press on the side button gets through. With no item selected the move buttons
// fall back to their stored state, and an id with no entry here is let through.
bool Control::SideButtonTakesPress(int id) const {
  // An edit list's move buttons work while items are selected, whatever they were set to.
  if (m_kind == zvapi::zvControlEditList &&
      (id == zvapi::zvEditListMoveUp || id == zvapi::zvEditListMoveDown))
    for (const Item& item : m_items)
      if (item.selected) return true;
  for (const auto& side : m_sideButtons)
    if (side.id == id) return side.enable;
  return true;
}
bool Control::GetButtonChecked(int id) {
  Button* b = FindButton(id);
  return b && b->checked;
}
void Control::SetButtonChecked(int id, bool checked) {
  if (Button* b = FindButton(id)) b->checked = checked;
}
std::wstring Control::GetButtonTips(int id) {
  Button* b = FindButton(id);
  return b ? b->tips : L"";
}
void Control::SetButtonTips(int id, const std::wstring& tips) {
  if (Button* b = FindButton(id)) b->tips = tips;
}
std::wstring Control::GetButtonIconFont(int id) {
  Button* b = FindButton(id);
  return b ? b->font : L"";
}
void Control::SetButtonIconFont(int id, const std::wstring& font) {
  if (Button* b = FindButton(id)) b->font = font;
}

bool Control::PressButton(int id) {
  Button* pressed = FindButton(id);
  if (!pressed || !pressed->enable) return false;
  // Radio buttons leave exactly the pressed one checked, so pressing it again changes nothing;
  // check buttons flip. Any other type accepts the press and keeps no state.
  if (m_buttonType == zvapi::zvRadioButton)
    for (auto& b : m_buttons) b.checked = &b == pressed;
  else if (m_buttonType == zvapi::zvCheckButton)
    pressed->checked = !pressed->checked;
  return true;
}

void Control::AddItems(const std::vector<std::wstring>& texts) {
  for (const auto& t : texts) AddItem(t);
}

bool Control::SetItemText(int index, const std::wstring& text) {
  if (!ValidIndex(index)) return false;
  m_items[index].text = text;
  return true;
}

std::vector<std::wstring> Control::GetItems() {
  std::vector<std::wstring> out;
  for (const auto& i : m_items) out.push_back(i.text);
  return out;
}

bool Control::DeleteItem(int index) {
  if (!ValidIndex(index)) return false;
  m_items.erase(m_items.begin() + index);
  if (m_current >= int(m_items.size())) m_current = -1;
  return true;
}

bool Control::IsItemSelected(int index) { return ValidIndex(index) && m_items[index].selected; }

bool Control::SelectItem(int index, bool select) {
  if (!ValidIndex(index)) return false;
  // Without multiple selection one item at most is selected.
  if (select && !m_multiSelect)
    for (auto& i : m_items) i.selected = false;
  m_items[index].selected = select;
  return true;
}

bool Control::IsItemChecked(int index) { return ValidIndex(index) && m_items[index].checked; }

// Sets both marks of one row and leaves the other rows alone, whatever the selection mode or list
// type, unlike SelectItem and CheckItem.
bool Control::TickRow(int index, bool on) {
  if (!ValidIndex(index)) return false;
  m_items[index].checked = m_items[index].selected = on;
  return true;
}

bool Control::CheckItem(int index, bool check) {
  if (!ValidIndex(index)) return false;
  // In a radio list a new check clears the old one. Clearing a check picks no other, so none may
  // be left checked.
  if (check && m_listType == zvapi::zvRadioList)
    for (auto& i : m_items) i.checked = false;
  m_items[index].checked = check;
  return true;
}

bool Control::SetItemMissing(int index, bool missing) {
  if (!ValidIndex(index)) return false;
  m_items[index].missing = missing;
  return true;
}

bool Control::GetItemMissing(int index) { return ValidIndex(index) && m_items[index].missing; }

int Control::AddItem(const std::wstring& text, int icon) {
  m_items.push_back({text, icon, false, false, false});
  return int(m_items.size()) - 1;
}

// The first equal item wins, and SetCurrentIndex updates text and value with it. With no match the
// selection stays.
bool Control::SelectText(const std::wstring& text) {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].text == text) return SetCurrentIndex(int(i));
  return false;
}

// The header, extra and width lists are resized along with m_columns, which the column checks
// below rely on. Columns that remain keep their contents; a negative count becomes 0.
void Control::SetColumnCount(int count) {
  m_columns = std::max(0, count);
  m_headers.resize(m_columns);
  m_headerExtras.resize(m_columns);
  m_columnWidths.resize(m_columns);
}

void Control::SetRowCount(int count) { m_rows = std::max(0, count); }

bool Control::SetHeader(int column, const std::wstring& text, const std::wstring& second,
                        bool flag) {
  if (column < 0 || column >= m_columns) return false;
  m_headers[column] = text;
  m_headerExtras[column] = {second, flag};
  return true;
}

std::wstring Control::GetHeader(int column) {
  return column >= 0 && column < m_columns ? m_headers[column] : L"";
}

bool Control::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= m_columns) return false;
  m_columnWidths[column] = width;
  return true;
}

bool Control::SetCellText(int row, int column, const std::wstring& text) {
  if (!ValidCell(row, column)) return false;
  // Cells are stored sparsely: an entry appears on the first write, and writing text leaves the
  // editable flag as it was.
  m_cells[{row, column}].first = text;
  return true;
}

// A cell never written reads as empty text, with no entry made for it.
std::wstring Control::GetCellText(int row, int column) {
  auto it = m_cells.find({row, column});
  return it == m_cells.end() ? L"" : it->second.first;
}

bool Control::SetCellEditable(int row, int column, bool editable) {
  if (!ValidCell(row, column)) return false;
  m_cells[{row, column}].second = editable;
  return true;
}

bool Control::GetCellEditable(int row, int column) {
  auto it = m_cells.find({row, column});
  return it != m_cells.end() && it->second.second;
}

bool Control::SetCurrentCell(int row, int column) {
  if (!ValidCell(row, column)) return false;
  m_currentRow = row;
  m_currentColumn = column;
  return true;
}

bool Control::IsTextKind() const {
  using namespace zvapi;
  return m_kind == zvControlEditStr || m_kind == zvControlFileName ||
         m_kind == zvControlEditCheckBox || m_kind == zvControlListStr ||
         m_kind == zvControlBmpList || m_kind == zvControlPreviewText;
}

// These kinds keep their value in m_value; GetText, ValueText and SetFromUser branch on this. A
// kind added here also gets the range and listed-only checks on typed input.
bool Control::IsNumberKind() const {
  using namespace zvapi;
  switch (m_kind) {
    case zvControlEditInt:
    case zvControlEditReal:
    case zvControlEditLength:
    case zvControlEditAngle:
    case zvControlListInt:
    case zvControlListReal:
    case zvControlListLength:
    case zvControlListAngle:
    case zvControlListScale:
    case zvControlSpinInt:
    case zvControlSpinReal:
    case zvControlSlider:
    case zvControlColor: return true;
    default: return false;
  }
}

// Applies typed input under the rules a user is held to, which SetValue and SetText do not test.
// Every refusal comes before a field is written, so false means that the control is unchanged.
bool Control::SetFromUser(const std::wstring& text) {
  using namespace zvapi;
  if (!m_enable) return false;
  double v = 0;
  if (IsNumberKind()) {
    if (!ParseNumber(text, v)) return false;
    // The host keeps a typed value inside the control's range.
    if (m_hasRange && (v < m_min || v > m_max)) return false;
    if (m_listOnly) {
      bool listed = false;
      // The match is by value: "5.0" is accepted when an item reads "5".
      for (const auto& i : m_items) {
        double item = 0;
        listed = listed || (ParseNumber(i.text, item) && item == v);
      }
      if (!listed) return false;
    }
    // Old text would hide the new number in GetText, so it goes first.
    m_text.clear();
    SetValue(v);
    return true;
  }
  switch (m_kind) {
    case zvControlCheckBox:
      if (text != L"0" && text != L"1") return false;
      m_checked = text == L"1";
      return true;
    case zvControlTwinSwitcher:
      if (text != L"1" && text != L"2") return false;
      m_position = text == L"1" ? zvTwinSwitcherPos1 : zvTwinSwitcherPos2;
      return true;
    case zvControlLineStyle:
    case zvControlPointStyle:
    case zvControlPointStyle3D:
    case zvControlLineStyle3D:
    case zvControlHatchStyle:
      if (!ParseNumber(text, v)) return false;
      // A fraction is dropped: 2.7 sets style 2.
      m_style = int(v);
      return true;
    case zvControlEditPoint: {
      // Both halves are read into locals first, so "3," fails on its empty second half and leaves
      // the old point whole. "3,4.5" sets 3 and 4.5.
      const size_t comma = text.find(L',');
      double x = 0, y = 0;
      if (comma == std::wstring::npos || !ParseNumber(text.substr(0, comma), x) ||
          !ParseNumber(text.substr(comma + 1), y))
        return false;
      m_x = x;
      m_y = y;
      return true;
    }
    case zvControlBmpList: return SelectText(text);
    case zvControlListStr:
      // Unless the list is closed, free text is taken, and SetText then leaves no item selected
      // when none matches.
      if (m_listOnly) {
        bool listed = false;
        for (const auto& i : m_items) listed = listed || i.text == text;
        if (!listed) return false;
      }
      SetText(text);
      return true;
    // These have no typed value: a multi-button is worked through PressButton and an edit list
    // through its item calls.
    case zvControlSeparator:
    case zvControlGroupBegin:
    case zvControlGroupEnd:
    case zvControlMultiButton:
    case zvControlEditList: return false;
    default: m_text = text; return true;
  }
}

// Gives the value as text in the form Describe reports, and for a point in the form SetFromUser
// reads: "3,4.5".
std::wstring Control::ValueText() {
  using namespace zvapi;
  if (IsNumberKind()) return NumberText(m_value);
  switch (m_kind) {
    case zvControlCheckBox: return m_checked ? L"1" : L"0";
    case zvControlTwinSwitcher: return NumberText(int(m_position));
    case zvControlLineStyle:
    case zvControlPointStyle:
    case zvControlPointStyle3D:
    case zvControlLineStyle3D:
    case zvControlHatchStyle: return NumberText(m_style);
    case zvControlEditPoint: return NumberText(m_x) + L"," + NumberText(m_y);
    case zvControlBmpList: return GetItem(m_current);
    default: return m_text;
  }
}

// Builds the arrays by hand as JSON text. cells and editable hold one inner array per row, with
// empty text and false for cells never written, so their shape follows m_rows and m_columns: two
// rows of two with one cell filled give [["a",""],["",""]].
void Control::DescribeGrid(JsonObject& o) const {
  std::string headers = "[", widths = "[", cells = "[", editable = "[", extras = "[";
  for (int c = 0; c < m_columns; ++c) {
    headers += (c ? "," : "") + QuoteJson(Utf8(m_headers[size_t(c)]));
    const auto& [second, flag] = m_headerExtras[size_t(c)];
    extras += std::string(c ? "," : "") + "[" + QuoteJson(Utf8(second)) + "," +
              (flag ? "true" : "false") + "]";
    widths += (c ? "," : "") + std::to_string(m_columnWidths[size_t(c)]);
  }
  for (int r = 0; r < m_rows; ++r) {
    cells += r ? ",[" : "[";
    editable += r ? ",[" : "[";
    for (int c = 0; c < m_columns; ++c) {
      const auto it = m_cells.find({r, c});
      cells += (c ? "," : "") + QuoteJson(Utf8(it == m_cells.end() ? L"" : it->second.first));
      editable += std::string(c ? "," : "") +
                  (it != m_cells.end() && it->second.second ? "true" : "false");
    }
    cells += "]";
    editable += "]";
  }
  o.Set("headers", Raw{headers + "]"})
      .Set("headerExtras", Raw{extras + "]"})
      .Set("widths", Raw{widths + "]"})
      .Set("cells", Raw{cells + "]"})
      .Set("editable", Raw{editable + "]"})
      .Set("current", Raw{"[" + std::to_string(m_currentRow) + "," +
                          std::to_string(m_currentColumn) + "]"});
  if (m_endFill) o.Set("endFill", m_endFill);
}

// Common fields come first; the others appear only when they are set or the kind has them, so a
// missing key means unset or not applicable.
JsonObject Control::Describe() {
  using namespace zvapi;
  JsonObject o;
  o.Set("id", m_id)
      .Set("kind", ControlKindName(m_kind))
      .Set("caption", m_name)
      .Set("value", ValueText())
      .Set("enabled", m_enable)
      .Set("visible", m_visible);
  if (m_hasRange) o.Set("min", m_min).Set("max", m_max);
  if (m_checkState != zvCheckUndefined) o.Set("mark", int(m_checkState));
  if (m_option) o.Set("option", m_option);
  if (m_kind == zvControlCheckBox) o.Set("style", int(m_visualStyle));
  if (m_kind == zvControlGroupBegin) o.Set("expanding", m_expanding);
  if (m_kind == zvControlParamGrid || m_kind == zvControlGrid) DescribeGrid(o);
  if (m_kind == zvControlListReal || m_kind == zvControlListStr || m_kind == zvControlSpinInt ||
      m_kind == zvControlSpinReal || m_kind == zvControlListInt)
    o.Set("listOnly", m_listOnly);
  if (m_kind == zvControlReplaceList) {
    std::string rows = "[";
    // Each row joins the item and the m_hitRows entry of the same index.
    for (size_t i = 0; i < m_hitRows.size() && i < m_items.size(); ++i) {
      const Row& r = m_hitRows[i];
      rows += (i ? "," : "") + JsonObject()
                                   .Set("doc", r.doc)
                                   .Set("text", m_items[i].text)
                                   .Set("pattern", r.pattern)
                                   .Set("pos", r.position)
                                   .Set("readOnly", r.readOnly)
                                   .Set("checked", m_items[i].checked)
                                   .Set("selected", m_items[i].selected)
                                   .ToJson();
    }
    o.Set("rows", Raw{rows + "]"}).Set("records", m_hasRecords);
  } else if (!m_items.empty()) {
    o.Set("items", Raw{Joined(GetItems())});
    if (m_kind == zvControlEditList) {
      std::string checked = "[", selected = "[";
      // Both flag lists run parallel to items: with three items and the second ticked, checked is
      // [0,1,0].
      for (size_t i = 0; i < m_items.size(); ++i) {
        checked += std::string(i ? "," : "") + (m_items[i].checked ? "1" : "0");
        selected += std::string(i ? "," : "") + (m_items[i].selected ? "1" : "0");
      }
      o.Set("checked", Raw{checked + "]"}).Set("selected", Raw{selected + "]"});
    }
  }
  if (m_kind == zvControlEditList) o.Set("listType", int(m_listType));
  if (!m_buttons.empty()) {
    std::string buttons = "[";
    for (size_t i = 0; i < m_buttons.size(); ++i) {
      const Button& b = m_buttons[i];
      buttons += (i ? "," : "") + JsonObject()
                                      .Set("id", b.id)
                                      .Set("icon", b.icon)
                                      .Set("enabled", b.enable)
                                      .Set("checked", b.checked)
                                      .Set("tips", b.tips)
                                      .Set("font", b.font)
                                      .ToJson();
    }
    o.Set("buttonType", int(m_buttonType)).Set("buttons", Raw{buttons + "]"});
  }
  // An id may occur in both button lists, so they are reported under separate keys.
  if (!m_sideButtons.empty()) {
    std::string buttons = "[";
    for (size_t i = 0; i < m_sideButtons.size(); ++i) {
      const SideButton& b = m_sideButtons[i];
      buttons += (i ? "," : "") + JsonObject()
                                      .Set("id", b.id)
                                      .Set("icon", b.icon)
                                      .Set("enabled", b.enable)
                                      .Set("tips", b.tips)
                                      .ToJson();
    }
    o.Set("sideButtons", Raw{buttons + "]"});
  }
  if (m_historyOption) o.Set("history", true);
  if (m_width) o.Set("width", m_width);
  if (m_kind == zvControlPreviewText) {
    // What the preview showed at its last refresh is not kept apart: the text as it now is.
    o.Set("text", m_preview ? ToMarkup(m_preview->Value()) : std::wstring());
    o.Set("refreshes", m_previewRefreshes).Set("hyperlink", m_hyperlink);
    o.Set("naturalSize", m_naturalSize);
  }
  return o;
}

// ---- The collection of a tab ----------------------------------------------------------------

zvapi::IPropertyControlPtr Controls::Add(zvapi::ControlTypeEnum type) {
  // When m_faults reports a failure for AddControl, the caller gets null, just as for a number
  // that is no kind, and nothing is added.
  if (m_faults.Fails("AddControl") || !Control::Exists(type)) return nullptr;
  m_controls.push_back(zvapi::SmartPtr<Control>(new Control(type)));
  return zvapi::IPropertyControlPtr(m_controls.back()->AsControl());
}

zvapi::IPropertyControlPtr Controls::GetItem(int index) {
  if (index < 0 || index >= int(m_controls.size())) return nullptr;
  return zvapi::IPropertyControlPtr(m_controls[index]->AsControl());
}

bool Controls::Remove(int index) {
  if (index < 0 || index >= int(m_controls.size())) return false;
  // Later controls move down by one, so indexes kept by a caller no longer fit.
  m_controls.erase(m_controls.begin() + index);
  return true;
}

}  // namespace host
