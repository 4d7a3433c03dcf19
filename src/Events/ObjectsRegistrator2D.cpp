#include "Events/ObjectsRegistrator2D.h"

#include "LibFunctions.h"

namespace {

zvapi::IZelvraAPIObjectPtr AsApiObject(const zvapi::IDrawingObjectPtr& obj) {
  return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj);
}

}  // namespace

ObjectsRegistrator2D& ObjectsRegistrator2D::Create(PropertyManagerObject& parent,
                                                   zvapi::ControlTypeEnum controlType, int id) {
  switch (controlType) {
    case zvapi::zvControlEditList: return *new MultyObjectRegistrator2D(parent, id);
    case zvapi::zvControlEditCheckBox: return *new OneObjectRegistrator2D(parent, id);
    default: return *new ObjectsRegistrator2D(parent, id, true);
  }
}

int ObjectsRegistrator2D::Find(const IDrawingObjectPtr& obj) const {
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i)
    if (zvapi::IsSameObject(m_selectionObjArr[i], obj)) return int(i);
  return -1;
}

void ObjectsRegistrator2D::LightObj(const IDrawingObjectPtr& obj, bool light) {
  if (!m_enableSelect || (!obj && light)) return;
  zvapi::IZelvraDocument2DPtr doc = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_parent.GetZelvraDocument());
  zvapi::IChooseManagerPtr chooser = doc ? doc->GetChooseManager() : nullptr;
  if (!obj) {
    if (chooser) chooser->UnchooseAll();
  } else if (light) {
    if (chooser) chooser->Choose({AsApiObject(obj)});
  } else {
    if (chooser) chooser->Unchoose({AsApiObject(obj)});
    if (!zvapi::IsSameObject(obj, m_curTmpSelectionObj)) obj->Mark(true);
  }
}

void ObjectsRegistrator2D::SetCurTmpSelectObject(const IDrawingObjectPtr& obj) {
  if (!obj || zvapi::IsSameObject(obj, m_curTmpSelectionObj) || IsSelectionObject(obj)) return;
  if (m_curTmpSelectionObj) LightObj(m_curTmpSelectionObj, false);
  LightObj(obj, true);
  m_curTmpSelectionObj = obj;
}

void ObjectsRegistrator2D::ClearCurTmpSelectObject() {
  if (!m_curTmpSelectionObj) return;
  if (!IsSelectionObject(m_curTmpSelectionObj)) LightObj(m_curTmpSelectionObj, false);
  m_curTmpSelectionObj.reset();
}

AddResult ObjectsRegistrator2D::AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) {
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

bool ObjectsRegistrator2D::SetObject(int& index, const IDrawingObjectPtr& obj) {
  if (index >= 0 && index < GetObjectsCount()) {
    IDrawingObjectPtr& entry = m_selectionObjArr[size_t(index)];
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

void ObjectsRegistrator2D::AddMissingObject() { m_selectionObjArr.push_back(nullptr); }

zvapi::IPropertyControlPtr ObjectsRegistrator2D::CreateSelector(int prompt, bool hyperLinkStyle) {
  return nullptr;
}

void ObjectsRegistrator2D::RemoveObject(int index) {
  if (index < 0 || index >= GetObjectsCount()) return;
  const IDrawingObjectPtr entry = m_selectionObjArr[size_t(index)];
  if (!entry) {
    m_selectionObjArr.erase(m_selectionObjArr.begin() + index);
    return;
  }
  int removedAt = index;
  AddOrDeleteObj(entry, removedAt);
}

void ObjectsRegistrator2D::ClearObjectsArray(bool deleteObjects) {
  if (m_enableSelect) {
    for (const IDrawingObjectPtr& entry : m_selectionObjArr)
      if (entry) entry->Mark(true);
    LightObj(nullptr, false);
  }
  m_curTmpSelectionObj.reset();
  if (deleteObjects) {
    zvapi::IZelvraDocumentPtr doc = m_parent.GetZelvraDocument();
    zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
    zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
    // The entries go out of the document with a temporary group that takes them along.
    if (zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr) {
      group->CloseForDrawing();
      std::vector<zvapi::IZelvraAPIObjectPtr> objects;
      for (const IDrawingObjectPtr& entry : m_selectionObjArr) objects.push_back(AsApiObject(entry));
      group->AddObjects(objects);
      group->Remove();
    }
    if (doc2D) doc2D->Redraw(zvapi::zvRedrawFull);
  }
  m_selectionObjArr.clear();
}

// ---- one object -----------------------------------------------------------------------------

void OneObjectRegistrator2D::ShowInControl(const std::wstring& text, zvapi::CheckStateEnum state,
                                           bool missing) {
  zvapi::IPropertyControlPtr control = GetSelector();
  zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
  zvapi::IPropertyEditCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(control);
  if (!edit || !check) return;
  edit->SetText(text);
  edit->SetCheckState(state);
  check->SetMissingObject(missing);
}

AddResult OneObjectRegistrator2D::AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) {
  const AddResult result = ObjectsRegistrator2D::AddOrDeleteObj(obj, index);
  if (index == 0) {
    if (result == addObject && obj)
      ShowInControl(GetObjectType(AsApiObject(obj)), zvapi::zvCheckFixed, false);
    else
      ShowInControl(L"", zvapi::zvCheckCurrent, false);
  }
  return result;
}

bool OneObjectRegistrator2D::SetObject(int& index, const IDrawingObjectPtr& obj) {
  ObjectsRegistrator2D::SetObject(index, obj);
  if (index == 0) ShowInControl(GetObjectType(AsApiObject(obj)), zvapi::zvCheckFixed, !obj);
  return true;
}

void OneObjectRegistrator2D::ClearObjectsArray(bool deleteObjects) {
  ObjectsRegistrator2D::ClearObjectsArray(deleteObjects);
  ShowInControl(L"", zvapi::zvCheckCurrent, false);
}

zvapi::IPropertyControlPtr OneObjectRegistrator2D::CreateSelector(int prompt, bool hyperLinkStyle) {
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
    const IDrawingObjectPtr& first = m_selectionObjArr.front();
    LightObj(first, true);
    edit->SetText(GetObjectType(AsApiObject(first)));
    if (check) check->SetMissingObject(!first);
  }
  return control;
}

// ---- list -----------------------------------------------------------------------------------

AddResult MultyObjectRegistrator2D::AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) {
  const AddResult result = ObjectsRegistrator2D::AddOrDeleteObj(obj, index);
  if (zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(GetSelector())) {
    if (result == addObject)
      list->AddItem(GetObjectType(AsApiObject(obj)));
    else
      list->DeleteItem(index);
  }
  return result;
}

bool MultyObjectRegistrator2D::SetObject(int& index, const IDrawingObjectPtr& obj) {
  ObjectsRegistrator2D::SetObject(index, obj);
  if (zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(GetSelector())) {
    const std::wstring text = GetObjectType(AsApiObject(obj));
    if (index < list->GetCount())
      list->SetItemText(index, text);
    else
      list->AddItem(text);
  }
  return true;
}

void MultyObjectRegistrator2D::ClearObjectsArray(bool deleteObjects) {
  ObjectsRegistrator2D::ClearObjectsArray(deleteObjects);
  if (zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(GetSelector()))
    list->RemoveAll();
}

zvapi::IPropertyControlPtr MultyObjectRegistrator2D::CreateSelector(int prompt, bool hyperLinkStyle) {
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
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i) {
    const IDrawingObjectPtr& entry = m_selectionObjArr[i];
    LightObj(entry, true);
    list->AddItem(GetObjectType(AsApiObject(entry)));
    list->SetItemMissing(int(i), !entry);
  }
  return control;
}

void MultyObjectRegistrator2D::UpdateSelection() {
  zvapi::IPropertyEditListPtr list = zvapi::QueryPtr<zvapi::IPropertyEditList>(GetSelector());
  if (!list) return;
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i)
    if (const IDrawingObjectPtr& entry = m_selectionObjArr[i]) entry->Mark(!list->IsItemSelected(int(i)));
}
