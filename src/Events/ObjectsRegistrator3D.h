// The model objects a command has picked in a 3D document: kept in pick order, highlighted in
// the document and shown in one control of the command's panel.
#pragma once

#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "Events/ObjectsRegistrator.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

class ObjectsRegistrator3D
    : public ObjectsRegistratorBase<ObjectsRegistrator3D, zvapi::IModelObjectPtr> {
 public:
  using IModelObjectPtr = zvapi::IModelObjectPtr;

  // zvControlEditList: the list kind; zvControlEditCheckBox: the one-object kind; else the plain
  // kind. The command that makes the selector owns it.
  static std::unique_ptr<ObjectsRegistrator3D> Create(PropertyManagerObject& parent,
                                                      zvapi::ControlTypeEnum controlType, int id);
  virtual ~ObjectsRegistrator3D() = default;

  virtual AddResult AddOrDeleteObj(const IModelObjectPtr& obj, int& index) {
    return ToggleEntry(obj, index);
  }
  // Toggles a batch (the list kind only).
  virtual void AddOrDeleteObjs(const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) {}
  virtual void ClearObjectsArray(bool deleteObjects);
  virtual bool SetObject(int& index, const IModelObjectPtr& obj) { return SetEntry(index, obj); }
  virtual void AddMissingObject() { m_selectionObjArr.push_back(nullptr); }
  virtual zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) {
    return nullptr;
  }
  virtual void SelectItem(int index, bool select) {}
  virtual void UpdateLight() {}
  virtual void MoveSelected(bool moveUp) {}
  virtual void RemoveSelected() {}

  using ObjectsRegistratorBase::AddOrDeleteObj;
  // Highlights or unhighlights obj (and unselects it); null with false clears every highlight and
  // the selection.
  void LightObj(const IModelObjectPtr& obj, bool light);

 protected:
  ObjectsRegistrator3D(PropertyManagerObject& parent, int id, bool enableSelect)
      : ObjectsRegistratorBase(parent, id, enableSelect) {}
  static std::wstring EntryText(const IModelObjectPtr& obj);
  zvapi::IChooseManagerPtr ChooseManager();
  zvapi::ISelectionManagerPtr SelectionManager();
};

class OneObjectRegistrator3D : public OneObjectRegistratorT<ObjectsRegistrator3D> {
 public:
  OneObjectRegistrator3D(PropertyManagerObject& parent, int selectorId)
      : OneObjectRegistratorT(parent, selectorId) {}
};

// Every entry as an item of an edit list whose items the user selects, moves and removes.
class MultyObjectRegistrator3D : public MultyObjectRegistratorT<ObjectsRegistrator3D> {
 public:
  MultyObjectRegistrator3D(PropertyManagerObject& parent, int selectorId)
      : MultyObjectRegistratorT(parent, selectorId) {}
  void AddOrDeleteObjs(const std::vector<zvapi::IZelvraAPIObjectPtr>& objs) override;
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;
  void SelectItem(int index, bool select) override;
  void UpdateLight() override;
  void MoveSelected(bool moveUp) override;
  void RemoveSelected() override;

  // The maximal runs of selected items (first, last), ascending.
  std::vector<std::pair<int, int>> GetSelectionGroups(const zvapi::IPropertyEditListPtr& selector);
};
