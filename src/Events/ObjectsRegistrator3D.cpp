#include "Events/ObjectsRegistrator3D.h"

#include <algorithm>

#include "LibFunctions.h"

namespace {

zvapi::IZelvraAPIObjectPtr AsApiObject(const zvapi::IModelObjectPtr& obj) {
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj);
}

std::vector<zvapi::IZelvraAPIObjectPtr> AsApiObjects(const std::vector<zvapi::IModelObjectPtr>& objs) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  for (const auto& obj : objs) out.push_back(AsApiObject(obj));
  return out;
}

}  // namespace

ObjectsRegistrator3D& ObjectsRegistrator3D::Create(PropertyManagerObject& parent,
                                                   zvapi::ControlTypeEnum controlType, int id) {
  switch (controlType) {
    case zvapi::zvControlEditList: return *new MultyObjectRegistrator3D(parent, id);
    case zvapi::zvControlEditCheckBox: return *new OneObjectRegistrator3D(parent, id);
    default: return *new ObjectsRegistrator3D(parent, id, true);
  }
}

int ObjectsRegistrator3D::Find(const zvapi::IAPIObject* obj) const {
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i)
    if (zvapi::IsSameObject(m_selectionObjArr[i].get(), const_cast<zvapi::IAPIObject*>(obj)))
      return int(i);
  return -1;
}

zvapi::IChooseManagerPtr ObjectsRegistrator3D::ChooseManager() {
  zvapi::IZelvraDocument3DPtr doc = zvapi::QueryPtr<zvapi::IZelvraDocument3D>(m_parent.GetZelvraDocument());
  return doc ? doc->GetChooseManager() : nullptr;
}

zvapi::ISelectionManagerPtr ObjectsRegistrator3D::SelectionManager() {
  zvapi::IZelvraDocument3DPtr doc = zvapi::QueryPtr<zvapi::IZelvraDocument3D>(m_parent.GetZelvraDocument());
  return doc ? doc->GetSelectionManager() : nullptr;
}

void ObjectsRegistrator3D::LightObj(const IModelObjectPtr& obj, bool light) {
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
    if (selection && !zvapi::IsSameObject(obj, m_curTmpSelectionObj)) selection->Unselect({AsApiObject(obj)});
  }
}

void ObjectsRegistrator3D::SetCurTmpSelectObject(const IModelObjectPtr& obj) {
  if (!obj || zvapi::IsSameObject(obj, m_curTmpSelectionObj) || IsSelectionObject(obj)) return;
  if (m_curTmpSelectionObj) LightObj(m_curTmpSelectionObj, false);
  LightObj(obj, true);
  m_curTmpSelectionObj = obj;
}

void ObjectsRegistrator3D::ClearCurTmpSelectObject() {
  if (!m_curTmpSelectionObj) return;
  if (!IsSelectionObject(m_curTmpSelectionObj)) LightObj(m_curTmpSelectionObj, false);
  m_curTmpSelectionObj.reset();
}

AddResult ObjectsRegistrator3D::AddOrDeleteObj(const IModelObjectPtr& obj, int& index) {
  const int found = Find(obj);
  if (found >= 0) {
    LightObj(obj, false);
    index = found;
    m_selectionObjArr.erase(m_selectionObjArr.begin() + found);
    return deleteObject;
  }
  m_selectionObjArr.push_back(obj);
  index = GetObjectsCount() - 1;
  if (zvapi::IsSameObject(obj, m_curTmpSelectionObj))
    m_curTmpSelectionObj.reset();
  else
    LightObj(obj, true);
  return addObject;
}

bool ObjectsRegistrator3D::SetObject(int& index, const IModelObjectPtr& obj) {
  if (index >= 0 && index < GetObjectsCount()) {
    IModelObjectPtr& entry = m_selectionObjArr[size_t(index)];
    if (entry) LightObj(entry, false);
    if (!zvapi::IsSameObject(entry, obj)) entry = obj;
  } else {
    m_selectionObjArr.push_back(obj);
    index = GetObjectsCount() - 1;
  }
  if (zvapi::IsSameObject(obj, m_curTmpSelectionObj) && obj)
    m_curTmpSelectionObj.reset();
  else if (obj)
    LightObj(obj, true);
  return true;
}

void ObjectsRegistrator3D::AddMissingObject() { m_selectionObjArr.push_back(nullptr); }

zvapi::IPropertyControlPtr ObjectsRegistrator3D::CreateSelector(int prompt, bool hyperLinkStyle) {
  return nullptr;
}

void ObjectsRegistrator3D::RemoveObject(int index) {
  if (index < 0 || index >= GetObjectsCount()) return;
  const IModelObjectPtr entry = m_selectionObjArr[size_t(index)];
  if (!entry) {
    m_selectionObjArr.erase(m_selectionObjArr.begin() + index);
    return;
  }
  int removedAt = index;
  AddOrDeleteObj(entry, removedAt);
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
      doc->DeleteObjects(AsApiObjects(m_selectionObjArr));
      doc->Redraw(zvapi::zvRedrawFull);
    }
  }
  m_selectionObjArr.clear();
}

// ---- one object -----------------------------------------------------------------------------

void OneObjectRegistrator3D::ShowInControl(const std::wstring& text, zvapi::CheckStateEnum state,
                                           bool missing) {
  zvapi::IPropertyControlPtr control = GetSelector();
  zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
  zvapi::IPropertyEditCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(control);
  if (!edit || !check) return;
  edit->SetText(text);
  edit->SetCheckState(state);
  check->SetMissingObject(missing);
}

AddResult OneObjectRegistrator3D::AddOrDeleteObj(const IModelObjectPtr& obj, int& index) {
  const AddResult result = ObjectsRegistrator3D::AddOrDeleteObj(obj, index);
  if (index == 0) {
    if (result == addObject && obj)
      ShowInControl(GetObjectName(obj), zvapi::zvCheckFixed, false);
    else
      ShowInControl(L"", zvapi::zvCheckCurrent, false);
  }
  return result;
}

bool OneObjectRegistrator3D::SetObject(int& index, const IModelObjectPtr& obj) {
  ObjectsRegistrator3D::SetObject(index, obj);
  if (index == 0) ShowInControl(GetObjectName(obj), zvapi::zvCheckFixed, !obj);
  return true;
}

void OneObjectRegistrator3D::ClearObjectsArray(bool deleteObjects) {
  ObjectsRegistrator3D::ClearObjectsArray(deleteObjects);
  ShowInControl(L"", zvapi::zvCheckCurrent, false);
}

zvapi::IPropertyControlPtr OneObjectRegistrator3D::CreateSelector(int prompt, bool hyperLinkStyle) {
  zvapi::IPropertyControlsPtr controls = m_parent.GetPropertyControls();
  zvapi::IPropertyControlPtr control = controls ? controls->Add(zvapi::zvControlEditCheckBox) : nullptr;
  zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
  if (!edit) return nullptr;
  m_parent.InitPropertyControl(control, m_id, true, true);
  edit->SetOption(1);
  edit->SetCheckState(zvapi::zvCheckCurrent);
  edit->SetHyperlink(hyperLinkStyle);
  zvapi::IPropertyEditCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(control);
  if (check) {
    check->SetPrompt(LoadStr(prompt ? prompt : IDS_BASE_OBJECT_PROMPT));
    check->SetHighlight(true);
  }
  m_enableSelect = true;
  if (!m_selectionObjArr.empty()) {
    const IModelObjectPtr& first = m_selectionObjArr.front();
    LightObj(first, true);
    edit->SetText(GetObjectName(first));
    if (check) check->SetMissingObject(!first);
  }
  return control;
}

// ---- list -----------------------------------------------------------------------------------

zvapi::IPropertyControlPtr MultyObjectRegistrator3D::CreateSelector(int prompt, bool hyperLinkStyle) {
  zvapi::IPropertyControlsPtr controls = m_parent.GetPropertyControls();
  zvapi::IPropertyControlPtr control = controls ? controls->Add(zvapi::zvControlEditList) : nullptr;
  zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(control);
  if (!list) return nullptr;
  m_parent.InitPropertyControl(control, m_id, true, true);
  list->SetMultiSelect(true);
  list->SetAllowDelete(true);
  list->SetListOption(true);
  list->SetPrompt(LoadStr(prompt ? prompt : IDS_MULTY_OBJECT_PROMPT));
  list->SetHyperlink(hyperLinkStyle);
  m_enableSelect = true;
  UpdateLight();
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i) {
    list->AddItem(GetObjectName(m_selectionObjArr[i]));
    list->SetItemMissing(int(i), !m_selectionObjArr[i]);
  }
  return control;
}

AddResult MultyObjectRegistrator3D::AddOrDeleteObj(const IModelObjectPtr& obj, int& index) {
  const AddResult result = ObjectsRegistrator3D::AddOrDeleteObj(obj, index);
  if (zvapi::IPropertyEditListPtr list = List()) {
    if (result == addObject)
      list->AddItem(GetObjectName(obj));
    else
      list->DeleteItem(index);
  }
  return result;
}

bool MultyObjectRegistrator3D::SetObject(int& index, const IModelObjectPtr& obj) {
  ObjectsRegistrator3D::SetObject(index, obj);
  if (zvapi::IPropertyEditListPtr list = List()) {
    const std::wstring text = GetObjectName(obj);
    if (index < list->GetCount())
      list->SetItemText(index, text);
    else
      list->AddItem(text);
  }
  return true;
}

void MultyObjectRegistrator3D::ClearObjectsArray(bool deleteObjects) {
  ObjectsRegistrator3D::ClearObjectsArray(deleteObjects);
  if (zvapi::IPropertyEditListPtr list = List()) list->RemoveAll();
}

void MultyObjectRegistrator3D::UpdateLight() {
  if (!m_enableSelect) return;
  if (zvapi::IChooseManagerPtr chooser = ChooseManager()) {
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
  if (open >= 0) runs.emplace_back(open, count - 1);
  return runs;
}

void MultyObjectRegistrator3D::MoveSelected(bool moveUp) {
  zvapi::IPropertyEditListPtr list = List();
  if (!list) return;
  std::vector<std::pair<int, int>> runs = GetSelectionGroups(list);
  std::vector<std::wstring> texts = list->GetItems();
  const int count = GetObjectsCount();
  // Moves element from to position to in both the entries and the texts.
  auto move = [&](int from, int to) {
    IModelObjectPtr entry = m_selectionObjArr[size_t(from)];
    m_selectionObjArr.erase(m_selectionObjArr.begin() + from);
    m_selectionObjArr.insert(m_selectionObjArr.begin() + to, entry);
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
  if (!moved) return;
  list->RemoveAll();
  list->AddItems(texts);
  for (const auto& [first, last] : runs)
    for (int i = first; i <= last; ++i) list->SelectItem(i, true);
}

void MultyObjectRegistrator3D::RemoveSelected() {
  zvapi::IPropertyEditListPtr list = List();
  if (!list) return;
  std::vector<zvapi::IZelvraAPIObjectPtr> chosen;
  for (int i = 0; i < GetObjectsCount(); ++i)
    if (list->IsItemSelected(i)) chosen.push_back(AsApiObject(m_selectionObjArr[size_t(i)]));
  AddOrDeleteObjs(chosen);
  if (zvapi::ISelectionManagerPtr selection = SelectionManager()) selection->UnselectAll();
}

void MultyObjectRegistrator3D::AddOrDeleteObjs(const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) {
  std::vector<int> removals;
  std::vector<IModelObjectPtr> additions;
  for (const auto& obj : objs) {
    const int found = Find(obj.get());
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
    removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
    std::vector<std::wstring> texts = list->GetItems();
    for (int index : removals) {
      m_selectionObjArr.erase(m_selectionObjArr.begin() + index);
      if (size_t(index) < texts.size()) texts.erase(texts.begin() + index);
    }
    list->RemoveAll();
    list->AddItems(texts);
  }
  for (const auto& obj : additions) m_selectionObjArr.push_back(obj);
  if (list && !additions.empty()) {
    std::vector<std::wstring> texts;
    for (const auto& obj : additions) texts.push_back(GetObjectName(obj));
    list->AddItems(texts);
  }
  UpdateLight();
}
