// The drawing objects a command has picked in a 2D document: kept in pick order, highlighted in
// the document and shown in one control of the command's panel. Beside them at most one
// candidate: highlighted, not picked (as a rule the object under the cursor).
#pragma once

#include <memory>

#include <string>

#include "Events/ObjectsRegistrator.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

class ObjectsRegistrator2D
    : public ObjectsRegistratorBase<ObjectsRegistrator2D, zvapi::IDrawingObjectPtr> {
 public:
  using IDrawingObjectPtr = zvapi::IDrawingObjectPtr;

  // zvControlEditList: the list kind; zvControlEditCheckBox: the one-object kind; else the plain
  // kind. Not interactive: the plain kind that only keeps its objects, highlighting none. The
  // command that makes the selector owns it.
  static std::unique_ptr<ObjectsRegistrator2D> Create(PropertyManagerObject& parent,
                                                      zvapi::ControlTypeEnum controlType, int id,
                                                      bool interactive = true);
  virtual ~ObjectsRegistrator2D() = default;

  // Appends obj, or removes it when it is an entry already; index is its position.
  virtual AddResult AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) {
    return ToggleEntry(obj, index);
  }
  virtual void ClearObjectsArray(bool deleteObjects);
  // Replaces entry index, or appends (index then is the new position); always true.
  virtual bool SetObject(int& index, const IDrawingObjectPtr& obj) { return SetEntry(index, obj); }
  // A placeholder for an object that is missing.
  virtual void AddMissingObject() { m_selectionObjArr.push_back(nullptr); }
  virtual zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) {
    return nullptr;
  }
  virtual void UpdateSelection() {}

  using ObjectsRegistratorBase::AddOrDeleteObj;
  // Highlights or unhighlights obj; null with false unhighlights everything.
  void LightObj(const IDrawingObjectPtr& obj, bool light);

 protected:
  ObjectsRegistrator2D(PropertyManagerObject& parent, int id, bool enableSelect)
      : ObjectsRegistratorBase(parent, id, enableSelect) {}
  static std::wstring EntryText(const IDrawingObjectPtr& obj);
};

class OneObjectRegistrator2D : public OneObjectRegistratorT<ObjectsRegistrator2D> {
 public:
  OneObjectRegistrator2D(PropertyManagerObject& parent, int selectorId)
      : OneObjectRegistratorT(parent, selectorId) {}
};

// The objects of selected items are marked.
class MultyObjectRegistrator2D : public MultyObjectRegistratorT<ObjectsRegistrator2D> {
 public:
  MultyObjectRegistrator2D(PropertyManagerObject& parent, int selectorId)
      : MultyObjectRegistratorT(parent, selectorId) {}
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;
  void UpdateSelection() override;
};
