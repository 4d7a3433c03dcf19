/*
 * Highlights picked drawing objects through the document's choose manager and Mark, and can take
 * them out of the document on clearing. Create chooses the kind of selector, CreateSelector fills
 * a new list from entries already held, and UpdateSelection later carries the list's item
 * selection back to the objects. That step reads item i as entry i, so the two orders must agree.
 */
#include "Events/ObjectsRegistrator2D.h"

#include "LibFunctions.h"

std::unique_ptr<ObjectsRegistrator2D> ObjectsRegistrator2D::Create(
    PropertyManagerObject& parent, zvapi::ControlTypeEnum controlType, int id, bool interactive) {
  // This wins over controlType. With false as its last argument the selector makes LightObj return
  // at once, so the document is not touched by highlighting.
  if (!interactive)
    return std::unique_ptr<ObjectsRegistrator2D>(new ObjectsRegistrator2D(parent, id, false));
  switch (controlType) {
    case zvapi::zvControlEditList: return std::make_unique<MultyObjectRegistrator2D>(parent, id);
    case zvapi::zvControlEditCheckBox: return std::make_unique<OneObjectRegistrator2D>(parent, id);
    default:
      // The constructor is protected, which make_unique cannot reach, hence the plain new.
      // Highlighting is on from the start here, while the two control kinds wait for
      // CreateSelector.
      return std::unique_ptr<ObjectsRegistrator2D>(new ObjectsRegistrator2D(parent, id, true));
  }
}

std::wstring ObjectsRegistrator2D::EntryText(const IDrawingObjectPtr& obj) {
  return GetObjectType(AsApiObject(obj));
}

void ObjectsRegistrator2D::LightObj(const IDrawingObjectPtr& obj, bool light) {
  if (!m_enableSelect || (!obj && light)) return;
  zvapi::IZelvraDocument2DPtr doc =
      zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_parent.GetZelvraDocument());
  zvapi::IChooseManagerPtr chooser = doc ? doc->GetChooseManager() : nullptr;
  if (!obj) {
    if (chooser) chooser->UnchooseAll();
  } else if (light) {
    if (chooser) chooser->Choose({AsApiObject(obj)});
  } else {
    if (chooser) chooser->Unchoose({AsApiObject(obj)});
    // Gives the object the same Mark value as an unselected list item gets in UpdateSelection; the
    // current candidate is left out.
    if (!zvapi::IsSameObject(obj, m_curTmpSelectionObj)) obj->Mark(true);
  }
}

void ObjectsRegistrator2D::ClearObjectsArray(bool deleteObjects) {
  if (m_enableSelect) {
    for (const IDrawingObjectPtr& entry : m_selectionObjArr)
      if (entry) entry->Mark(true);
    LightObj(nullptr, false);
  }
  // No separate unhighlighting is needed for the candidate, since UnchooseAll has just covered it.
  m_curTmpSelectionObj.reset();
  if (deleteObjects) {
    zvapi::IZelvraDocumentPtr doc = m_parent.GetZelvraDocument();
    zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
    zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
    // The entries go out of the document with a temporary group that takes them along.
    if (zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr) {
      group->CloseForDrawing();
      group->AddObjects(AsApiObjects(m_selectionObjArr));
      group->Remove();
    }
    if (doc2D) doc2D->Redraw(zvapi::zvRedrawFull);
  }
  // Comes last because the marks and the temporary group above are both taken from the entries.
  m_selectionObjArr.clear();
}

// ---- list -----------------------------------------------------------------------------------

zvapi::IPropertyControlPtr MultyObjectRegistrator2D::CreateSelector(int prompt,
                                                                    bool hyperLinkStyle) {
  zvapi::IPropertyEditListPtr list;
  zvapi::IPropertyControlPtr control = AddListControl(prompt, hyperLinkStyle, list);
  if (!control) return nullptr;
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i) {
    const IDrawingObjectPtr& entry = m_selectionObjArr[i];
    // Takes effect because AddListControl has already set m_enableSelect. LightObj skips a missing
    // entry, which still gets an item so that the positions match.
    LightObj(entry, true);
    list->AddItem(EntryText(entry));
    list->SetItemMissing(int(i), !entry);
  }
  return control;
}

void MultyObjectRegistrator2D::UpdateSelection() {
  zvapi::IPropertyEditListPtr list = List();
  if (!list) return;
  for (size_t i = 0; i < m_selectionObjArr.size(); ++i)
    if (const IDrawingObjectPtr& entry = m_selectionObjArr[i])
      entry->Mark(!list->IsItemSelected(int(i)));
}
