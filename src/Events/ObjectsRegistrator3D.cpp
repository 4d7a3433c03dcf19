/*
 * Highlights picked model objects through the choose manager, and mirrors selected list items
 * through the selection manager. The list kind can also move entries and toggle many at once: both
 * work on the entries and a copy of the list's texts in step, then refill the list, because item i
 * is read as entry i throughout. Bulk changes end in UpdateLight, which rebuilds the highlighting
 * from the entries.
 */
#include "Events/ObjectsRegistrator3D.h"

#include <algorithm>

#include "LibFunctions.h"

std::unique_ptr<ObjectsRegistrator3D> ObjectsRegistrator3D::Create(
    PropertyManagerObject& parent, zvapi::ControlTypeEnum controlType, int id) {
  switch (controlType) {
    case zvapi::zvControlEditList: return std::make_unique<MultyObjectRegistrator3D>(parent, id);
    case zvapi::zvControlEditCheckBox: return std::make_unique<OneObjectRegistrator3D>(parent, id);
    default:
      return std::unique_ptr<ObjectsRegistrator3D>(new ObjectsRegistrator3D(parent, id, true));
  }
}

std::wstring ObjectsRegistrator3D::EntryText(const IModelObjectPtr& obj) {
  return GetObjectName(obj);
}

zvapi::IChooseManagerPtr ObjectsRegistrator3D::ChooseManager() {
  zvapi::IZelvraDocument3DPtr doc =
      zvapi::QueryPtr<zvapi::IZelvraDocument3D>(m_parent.GetZelvraDocument());
  return doc ? doc->GetChooseManager() : nullptr;
}

zvapi::ISelectionManagerPtr ObjectsRegistrator3D::SelectionManager() {
  zvapi::IZelvraDocument3DPtr doc =
      zvapi::QueryPtr<zvapi::IZelvraDocument3D>(m_parent.GetZelvraDocument());
  return doc ? doc->GetSelectionManager() : nullptr;
}

void ObjectsRegistrator3D::LightObj(const IModelObjectPtr& obj, bool light) {
  // Null with true asks for nothing and is ignored; null with false goes on to clear both
  // managers.
  if (!m_enableSelect || (!obj && light)) return;
  zvapi::IChooseManagerPtr chooser = ChooseManager();
  zvapi::ISelectionManagerPtr selection = SelectionManager();
  if (!obj) {
    if (chooser) chooser->UnchooseAll();
    if (selection) selection->UnselectAll();
  } else if (light) {
    if (chooser) chooser->Choose({AsApiObject(obj)});
  } else {
    if (chooser) chooser->Unchoose({AsApiObject(obj)});
    // The candidate is only unchosen; its state in the selection manager stays as it is.
    if (selection && !zvapi::IsSameObject(obj, m_curTmpSelectionObj))
      selection->Unselect({AsApiObject(obj)});
  }
}

void ObjectsRegistrator3D::ClearObjectsArray(bool deleteObjects) {
  if (m_enableSelect) {
    zvapi::IChooseManagerPtr chooser = ChooseManager();
    if (chooser && !m_selectionObjArr.empty()) chooser->Choose(AsApiObjects(m_selectionObjArr));
    LightObj(nullptr, false);
  }
  m_curTmpSelectionObj.reset();
  if (deleteObjects) {
    if (zvapi::IZelvraDocumentPtr doc = m_parent.GetZelvraDocument()) {
      // Has to run before the entries are cleared below, as they are the list of what to delete.
      doc->DeleteObjects(AsApiObjects(m_selectionObjArr));
      doc->Redraw(zvapi::zvRedrawFull);
    }
  }
  m_selectionObjArr.clear();
}

// ---- list -----------------------------------------------------------------------------------

zvapi::IPropertyControlPtr MultyObjectRegistrator3D::CreateSelector(int prompt,
                                                                    bool hyperLinkStyle) {
  zvapi::IPropertyEditListPtr list;
  zvapi::IPropertyControlPtr control = AddListControl(prompt, hyperLinkStyle, list);
  if (!control) return nullptr;
  // Highlights the whole list in one host call instead of one per entry. It must follow
  // AddListControl, which sets the m_enableSelect that UpdateLight checks.
  UpdateLight();
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i) {
    list->AddItem(EntryText(m_selectionObjArr[i]));
    list->SetItemMissing(int(i), !m_selectionObjArr[i]);
  }
  return control;
}

void MultyObjectRegistrator3D::UpdateLight() {
  if (!m_enableSelect) return;
  if (zvapi::IChooseManagerPtr chooser = ChooseManager()) {
    // Starting from an empty choice keeps entries removed since the last call from staying
    // highlighted.
    chooser->UnchooseAll();
    chooser->Choose(AsApiObjects(m_selectionObjArr));
  }
}

void MultyObjectRegistrator3D::SelectItem(int index, bool select) {
  if (index < 0 || index >= GetObjectsCount()) return;
  zvapi::ISelectionManagerPtr selection = SelectionManager();
  if (!selection) return;
  if (select)
    selection->Select({AsApiObject(m_selectionObjArr[size_t(index)])});
  else
    selection->Unselect({AsApiObject(m_selectionObjArr[size_t(index)])});
}

// Returns the selected items as runs of neighbours, in ascending order with both ends included.
// With five entries and items 0, 1 and 3 selected, item 2 closes (0, 1) and item 4 closes (3, 3).
std::vector<std::pair<int, int>> MultyObjectRegistrator3D::GetSelectionGroups(
    const zvapi::IPropertyEditListPtr& selector) {
  std::vector<std::pair<int, int>> runs;
  if (!selector) return runs;
  int open = -1;
  const int count = GetObjectsCount();
  for (int i = 0; i < count; ++i) {
    if (selector->IsItemSelected(i)) {
      if (open < 0) open = i;
    } else if (open >= 0) {
      runs.emplace_back(open, i - 1);
      open = -1;
    }
  }
  // A run that reaches the last entry has no unselected item after it to close it.
  if (open >= 0) runs.emplace_back(open, count - 1);
  return runs;
}

// Shifts each selected run one place by carrying its unselected neighbour to the other side. For A
// B C D with B and C selected, moving up calls move(0, 2), giving B C A D, and the run (1, 2)
// becomes (0, 1). At least one unselected item lies between runs, so no move disturbs another
// run's positions. A run already at the edge stays put.
void MultyObjectRegistrator3D::MoveSelected(bool moveUp) {
  zvapi::IPropertyEditListPtr list = List();
  if (!list) return;
  std::vector<std::pair<int, int>> runs = GetSelectionGroups(list);
  std::vector<std::wstring> texts = list->GetItems();
  const int count = GetObjectsCount();
  // Moves element from to position to in both the entries and the texts.
  auto move = [&](int from, int to) {
    // A copy, not a reference, because the erase on the next line destroys the element.
    IModelObjectPtr entry = m_selectionObjArr[size_t(from)];
    // Erasing first means that to counts positions in the shortened array, so the element ends up
    // exactly at to.
    m_selectionObjArr.erase(size_t(from));
    m_selectionObjArr.insert(size_t(to), entry);
    if (size_t(from) < texts.size() && size_t(to) < texts.size()) {
      std::wstring text = texts[size_t(from)];
      texts.erase(texts.begin() + from);
      texts.insert(texts.begin() + to, text);
    }
  };
  bool moved = false;
  for (auto& [first, last] : runs) {
    if (moveUp) {
      if (first == 0) continue;
      move(first - 1, last);
      --first;
      --last;
    } else {
      if (last == count - 1) continue;
      move(last + 1, first);
      ++first;
      ++last;
    }
    moved = true;
  }
  // Leaves the list and its selection untouched when every run was at the edge.
  if (!moved) return;
  list->RemoveAll();
  list->AddItems(texts);
  // The refilled items are new, so the selection is set again, at the shifted positions.
  for (const auto& [first, last] : runs)
    for (int i = first; i <= last; ++i) list->SelectItem(i, true);
}

void MultyObjectRegistrator3D::RemoveSelected() {
  zvapi::IPropertyEditListPtr list = List();
  if (!list) return;
  // Collected in full before anything is removed, so that the item indexes keep matching the
  // entries during the loop.
  std::vector<zvapi::IZelvraAPIObjectPtr> chosen;
  for (int i = 0; i < GetObjectsCount(); ++i)
    if (list->IsItemSelected(i)) chosen.push_back(AsApiObject(m_selectionObjArr[size_t(i)]));
  AddOrDeleteObjs(chosen);
  if (zvapi::ISelectionManagerPtr selection = SelectionManager()) selection->UnselectAll();
}

void MultyObjectRegistrator3D::AddOrDeleteObjs(
    const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) {
  std::vector<int> removals;
  std::vector<IModelObjectPtr> additions;
  // All lookups come before the first change, so the positions in removals refer to the same
  // unchanged array.
  for (const auto& obj : objs) {
    const int found = Find(obj);
    if (found >= 0)
      removals.push_back(found);
    else
      additions.push_back(zvapi::QueryPtr<zvapi::IModelObject>(obj));
  }
  zvapi::IPropertyEditListPtr list = List();
  if (list && !removals.empty()) {
    // From the highest index down, so that the lower ones stay valid; an entry named twice goes
    // once.
    std::sort(removals.begin(), removals.end(), std::greater<int>());
    // Unique drops only adjacent repeats and so relies on the sort: positions 1, 3, 1 become 3, 1,
    // 1 and then 3, 1.
    removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
    std::vector<std::wstring> texts = list->GetItems();
    for (int index : removals) {
      m_selectionObjArr.erase(size_t(index));
      if (size_t(index) < texts.size()) texts.erase(texts.begin() + index);
    }
    list->RemoveAll();
    list->AddItems(texts);
  }
  // Appended after the removals, whose positions would not cover them, and in the same order as
  // their texts below.
  for (const auto& obj : additions) m_selectionObjArr.push_back(obj);
  if (list && !additions.empty()) {
    std::vector<std::wstring> texts;
    for (const auto& obj : additions) texts.push_back(EntryText(obj));
    list->AddItems(texts);
  }
  UpdateLight();
}
