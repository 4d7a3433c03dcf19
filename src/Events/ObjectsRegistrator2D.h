// The drawing objects a command has picked in a 2D document: kept in pick order, highlighted in
// the document and shown in one control of the command's panel. Beside them at most one
// candidate: highlighted, not picked (as a rule the object under the cursor).
#pragma once

#include <vector>

#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

// The result of a toggle.
enum AddResult {
  addObject = 0,
  deleteObject = 1,
};

constexpr int IDS_BASE_OBJECT_PROMPT = 5139;
constexpr int IDS_MULTY_OBJECT_PROMPT = 5141;

class ObjectsRegistrator2D {
 public:
  using IDrawingObjectPtr = zvapi::IDrawingObjectPtr;

  // zvControlEditList: the list kind; zvControlEditCheckBox: the one-object kind; else the plain
  // kind. The command owns the selector and deletes it through this class.
  static ObjectsRegistrator2D& Create(PropertyManagerObject& parent,
                                      zvapi::ControlTypeEnum controlType, int id);
  virtual ~ObjectsRegistrator2D() = default;
  ObjectsRegistrator2D(const ObjectsRegistrator2D&) = delete;
  ObjectsRegistrator2D& operator=(const ObjectsRegistrator2D&) = delete;

  // Appends obj, or removes it when it is an entry already; index is its position.
  virtual AddResult AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index);
  virtual void ClearObjectsArray(bool deleteObjects);
  // Replaces entry index, or appends (index then is the new position); always true.
  virtual bool SetObject(int& index, const IDrawingObjectPtr& obj);
  // A placeholder for an object that is missing.
  virtual void AddMissingObject();
  virtual zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle);
  virtual void UpdateSelection() {}

  AddResult AddOrDeleteObj(const IDrawingObjectPtr& obj) {
    int index = 0;
    return AddOrDeleteObj(obj, index);
  }
  void SetCurTmpSelectObject(const IDrawingObjectPtr& obj);
  void ClearCurTmpSelectObject();
  // Highlights or unhighlights obj; null with false unhighlights everything.
  void LightObj(const IDrawingObjectPtr& obj, bool light);
  void RemoveObject(int index);

  int GetId() const { return m_id; }
  const std::vector<IDrawingObjectPtr>& GetSelectionObjArr() const { return m_selectionObjArr; }
  const IDrawingObjectPtr& GetCurTmpSelectObject() const { return m_curTmpSelectionObj; }
  int GetObjectsCount() const { return int(m_selectionObjArr.size()); }
  bool IsSelectionObject(const IDrawingObjectPtr& obj) const { return Find(obj) >= 0; }
  // False also for an index that is no entry.
  bool IsMissing(int index) const {
    return index >= 0 && size_t(index) < m_selectionObjArr.size() && !m_selectionObjArr[size_t(index)];
  }
  IDrawingObjectPtr GetObject(size_t index) const {
    return index < m_selectionObjArr.size() ? m_selectionObjArr[index] : nullptr;
  }
  zvapi::IPropertyControlPtr GetSelector() { return m_parent.GetPropertyControl(m_id); }

 protected:
  ObjectsRegistrator2D(PropertyManagerObject& parent, int id, bool enableSelect)
      : m_id(id), m_enableSelect(enableSelect), m_parent(parent) {}
  // The position of the first entry that is the same object, or -1.
  int Find(const IDrawingObjectPtr& obj) const;

  int32_t m_id;
  bool m_enableSelect;
  PropertyManagerObject& m_parent;
  IDrawingObjectPtr m_curTmpSelectionObj;
  std::vector<IDrawingObjectPtr> m_selectionObjArr;
};

// Shows entry 0 in an edit with a check box.
class OneObjectRegistrator2D : public ObjectsRegistrator2D {
 public:
  OneObjectRegistrator2D(PropertyManagerObject& parent, int selectorId)
      : ObjectsRegistrator2D(parent, selectorId, false) {}
  using ObjectsRegistrator2D::AddOrDeleteObj;
  AddResult AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) override;
  void ClearObjectsArray(bool deleteObjects) override;
  bool SetObject(int& index, const IDrawingObjectPtr& obj) override;
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;

 private:
  void ShowInControl(const std::wstring& text, zvapi::CheckStateEnum state, bool missing);
};

// Shows every entry as an item of an edit list; the objects of selected items are marked.
class MultyObjectRegistrator2D : public ObjectsRegistrator2D {
 public:
  MultyObjectRegistrator2D(PropertyManagerObject& parent, int selectorId)
      : ObjectsRegistrator2D(parent, selectorId, false) {}
  using ObjectsRegistrator2D::AddOrDeleteObj;
  AddResult AddOrDeleteObj(const IDrawingObjectPtr& obj, int& index) override;
  void ClearObjectsArray(bool deleteObjects) override;
  bool SetObject(int& index, const IDrawingObjectPtr& obj) override;
  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override;
  void UpdateSelection() override;
};
