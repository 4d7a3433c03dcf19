// The model objects a command has picked in a 3D document: kept in pick order, highlighted in
// the document and shown in one control of the command's panel.
#pragma once

#include <utility>
#include <vector>

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

class ObjectsRegistrator3D {
 public:
  using IModelObjectPtr = zvapi::IModelObjectPtr;

  // zvControlEditList: the list kind; zvControlEditCheckBox: the one-object kind; else the plain
  // kind. The command owns the selector and deletes it through this class.
  static ObjectsRegistrator3D& Create(PropertyManagerObject& parent,
                                      zvapi::ControlTypeEnum controlType, int id);
  virtual ~ObjectsRegistrator3D() = default;
  ObjectsRegistrator3D(const ObjectsRegistrator3D&) = delete;
  ObjectsRegistrator3D& operator=(const ObjectsRegistrator3D&) = delete;

  virtual AddResult AddOrDeleteObj(const IModelObjectPtr& obj, int& index);
  // Toggles a batch (the list kind only).
  virtual void AddOrDeleteObjs(const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) {}
  virtual void ClearObjectsArray(bool deleteObjects);
  virtual bool SetObject(int& index, const IModelObjectPtr& obj);
  virtual void AddMissingObject();
  virtual zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle);
  virtual void SelectItem(int index, bool select) {}
  virtual void UpdateLight() {}
  virtual void MoveSelected(bool moveUp) {}
  virtual void RemoveSelected() {}

  AddResult AddOrDeleteObj(const IModelObjectPtr& obj) {
    int index = 0;
    return AddOrDeleteObj(obj, index);
  }
  void SetCurTmpSelectObject(const IModelObjectPtr& obj);
  void ClearCurTmpSelectObject();
  // Highlights or unhighlights obj (and unselects it); null with false clears every highlight and
  // the selection.
  void LightObj(const IModelObjectPtr& obj, bool light);
  void RemoveObject(int index);

  int GetId() const { return m_id; }
  const std::vector<IModelObjectPtr>& GetSelectionObjArr() const { return m_selectionObjArr; }
  const IModelObjectPtr& GetCurTmpSelectObject() const { return m_curTmpSelectionObj; }
  int GetObjectsCount() const { return int(m_selectionObjArr.size()); }
  bool IsSelectionObject(const IModelObjectPtr& obj) const { return Find(obj) >= 0; }
  // False also for an index that is no entry.
  bool IsMissing(int index) const {
    return index >= 0 && size_t(index) < m_selectionObjArr.size() && !m_selectionObjArr[size_t(index)];
  }
  // Null for an index that is no entry.
  IModelObjectPtr GetObject(size_t index) const {
    return index < m_selectionObjArr.size() ? m_selectionObjArr[index] : nullptr;
  }
  zvapi::IPropertyControlPtr GetSelector() { return m_parent.GetPropertyControl(m_id); }

 protected:
  ObjectsRegistrator3D(PropertyManagerObject& parent, int id, bool enableSelect)
      : m_id(id), m_enableSelect(enableSelect), m_parent(parent) {}
  int Find(const zvapi::IAPIObject* obj) const;
  int Find(const IModelObjectPtr& obj) const { return Find(obj.get()); }
  zvapi::IChooseManagerPtr ChooseManager();
  zvapi::ISelectionManagerPtr SelectionManager();

  int32_t m_id;
  bool m_enableSelect;
  PropertyManagerObject& m_parent;
  IModelObjectPtr m_curTmpSelectionObj;
  std::vector<IModelObjectPtr> m_selectionObjArr;
};

class OneObjectRegistrator3D : public ObjectsRegistrator3D {
 public:
  OneObjectRegistrator3D(PropertyManagerObject& parent, int selectorId)
      : ObjectsRegistrator3D(parent, selectorId, false) {}
  using ObjectsRegistrator3D::AddOrDeleteObj;
  AddResult AddOrDeleteObj(const IModelObjectPtr& obj, int& index) override;
  void ClearObjectsArray(bool deleteObjects) override;
  bool SetObject(int& index, const IModelObjectPtr& obj) override;
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;

 private:
  void ShowInControl(const std::wstring& text, zvapi::CheckStateEnum state, bool missing);
};

// Every entry as an item of an edit list whose items the user selects, moves and removes.
class MultyObjectRegistrator3D : public ObjectsRegistrator3D {
 public:
  MultyObjectRegistrator3D(PropertyManagerObject& parent, int selectorId)
      : ObjectsRegistrator3D(parent, selectorId, false) {}
  using ObjectsRegistrator3D::AddOrDeleteObj;
  AddResult AddOrDeleteObj(const IModelObjectPtr& obj, int& index) override;
  void AddOrDeleteObjs(const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) override;
  void ClearObjectsArray(bool deleteObjects) override;
  bool SetObject(int& index, const IModelObjectPtr& obj) override;
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;
  void SelectItem(int index, bool select) override;
  void UpdateLight() override;
  void MoveSelected(bool moveUp) override;
  void RemoveSelected() override;

  // The maximal runs of selected items (first, last), ascending.
  std::vector<std::pair<int, int>> GetSelectionGroups(const zvapi::IPropertyEditListPtr& selector);

 private:
  zvapi::IPropertyEditListPtr List() { return zvapi::QueryPtr<zvapi::IPropertyEditList>(GetSelector()); }
};
