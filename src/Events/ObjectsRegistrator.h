// What the 2D and the 3D object selectors share: the entries in pick order, the candidate, the
// toggle and set rules, and the one-object and list controls. Each dimension supplies its own
// highlighting (LightObj), clearing and entry text; the templates are written against those.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "LibFunctions.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

// The result of a toggle.
enum AddResult {
  addObject = 0,
  deleteObject = 1,
};

// The entries of a selector in pick order, each with its identity (the host's IAPIObject answer)
// kept beside it: finding an object among many entries then asks the host once, not once per
// entry. A null entry stands for a missing object. Each identity also has a count of its entries
// and the place where its entry was last seen, so that an object listed once is found near that
// place (entries shift by the changes before them) and one not listed is answered at once.
template <class ObjectPtr>
class SelectorEntries {
 public:
  using const_iterator = typename std::vector<ObjectPtr>::const_iterator;

  const std::vector<ObjectPtr>& Objects() const { return m_objects; }
  size_t size() const { return m_objects.size(); }
  bool empty() const { return m_objects.empty(); }
  const ObjectPtr& operator[](size_t index) const { return m_objects[index]; }
  const ObjectPtr& front() const { return m_objects.front(); }
  const_iterator begin() const { return m_objects.begin(); }
  const_iterator end() const { return m_objects.end(); }

  void push_back(const ObjectPtr& obj) { insert(size(), obj); }
  void insert(size_t index, const ObjectPtr& obj) {
    const void* identity = IdentityOf(obj.get());
    const auto at = std::ptrdiff_t(index);
    m_keys.insert(m_keys.begin() + at, KeyOf(identity));
    m_identities.insert(m_identities.begin() + at, identity);
    m_objects.insert(m_objects.begin() + at, obj);
    Count(identity, index);
  }
  void erase(size_t index) {
    Uncount(m_identities[index]);
    const auto at = std::ptrdiff_t(index);
    m_keys.erase(m_keys.begin() + at);
    m_identities.erase(m_identities.begin() + at);
    m_objects.erase(m_objects.begin() + at);
  }
  void set(size_t index, const ObjectPtr& obj) {
    Uncount(m_identities[index]);
    m_identities[index] = IdentityOf(obj.get());
    m_keys[index] = KeyOf(m_identities[index]);
    m_objects[index] = obj;
    Count(m_identities[index], index);
  }
  void clear() {
    m_keys.clear();
    m_identities.clear();
    m_objects.clear();
    m_seen.clear();
  }

  // The position of the first entry that is the same object as obj (a null obj: the first
  // missing entry), or -1.
  template <class T>
  int Find(const zvapi::SmartPtr<T>& obj) const {
    const void* identity = IdentityOf(obj.get());
    if (!identity) return Scan(identity, 0, size());
    const auto seen = m_seen.find(identity);
    if (seen == m_seen.end()) return -1;
    // Listed more than once: the first of them, from the start.
    if (seen->second.count > 1) return Scan(identity, 0, size());
    // Listed once: around the place it was last seen, in widening rings.
    const size_t count = size();
    size_t low = std::min(size_t(seen->second.place), count - 1), high = low + 1;
    if (m_identities[low] == identity) return int(low);
    for (size_t step = 16;; step *= 2) {
      const size_t newLow = low > step ? low - step : 0;
      const size_t newHigh = std::min(count, high + step);
      int found = Scan(identity, newLow, low);
      if (found < 0) found = Scan(identity, high, newHigh);
      if (found >= 0) {
        seen->second.place = uint32_t(found);
        return found;
      }
      if (newLow == 0 && newHigh == count) return -1;
      low = newLow;
      high = newHigh;
    }
  }

 private:
  // An object that does not answer for its identity is known by its own pointer.
  template <class T>
  static const void* IdentityOf(T* p) {
    if (!p) return nullptr;
    const void* identity = p->QueryInterface(zvapi::IAPIObject::IID);
    return identity ? identity : static_cast<const void*>(p);
  }
  static uint32_t KeyOf(const void* identity) {
    const auto bits = uint64_t(reinterpret_cast<uintptr_t>(identity));
    return uint32_t(bits ^ (bits >> 32));
  }

  void Count(const void* identity, size_t index) {
    if (!identity) return;
    Seen& seen = m_seen[identity];
    ++seen.count;
    seen.place = uint32_t(index);
  }
  void Uncount(const void* identity) {
    if (!identity) return;
    const auto seen = m_seen.find(identity);
    if (seen != m_seen.end() && --seen->second.count == 0) m_seen.erase(seen);
  }

  // The first position in [from, to) holding identity, or -1.
  int Scan(const void* identity, size_t from, size_t to) const {
    const uint32_t key = KeyOf(identity);
    const uint32_t* keys = m_keys.data();
    constexpr size_t block = 64;
    for (size_t i = from;;) {
      // Whole blocks of keys without a branch per key, which the compiler compares as vectors,
      // up to the first block holding the key.
      for (; i + block <= to; i += block) {
        uint32_t any = 0;
        for (size_t k = 0; k < block; ++k) any |= uint32_t(keys[i + k] == key);
        if (any) break;
      }
      if (i >= to) return -1;
      // That block (or the last, partial one), entry by entry against the whole identity.
      for (const size_t end = std::min(to, i + block); i < end; ++i)
        if (keys[i] == key && m_identities[i] == identity) return int(i);
    }
  }

  std::vector<ObjectPtr> m_objects;
  std::vector<const void*> m_identities;
  // A 32-bit digest of each identity, scanned first.
  std::vector<uint32_t> m_keys;
  struct Seen {
    uint32_t count = 0;
    // Where an entry of it was put or last found; entries shift, so only a place to start from.
    uint32_t place = 0;
  };
  // Every listed identity.
  mutable std::unordered_map<const void*, Seen> m_seen;
};

// Self is the selector class of one dimension: it declares the virtual operations and provides
// LightObj(const ObjectPtr&, bool) and the virtual AddOrDeleteObj(const ObjectPtr&, int&).
template <class Self, class ObjectPtr>
class ObjectsRegistratorBase {
 public:
  using EntryPtr = ObjectPtr;

  ObjectsRegistratorBase(const ObjectsRegistratorBase&) = delete;
  ObjectsRegistratorBase& operator=(const ObjectsRegistratorBase&) = delete;

  AddResult AddOrDeleteObj(const ObjectPtr& obj) {
    int index = 0;
    return self().AddOrDeleteObj(obj, index);
  }

  void SetCurTmpSelectObject(const ObjectPtr& obj) {
    if (!obj || zvapi::IsSameObject(obj, m_curTmpSelectionObj) || IsSelectionObject(obj)) return;
    if (m_curTmpSelectionObj) self().LightObj(m_curTmpSelectionObj, false);
    self().LightObj(obj, true);
    m_curTmpSelectionObj = obj;
  }

  void ClearCurTmpSelectObject() {
    if (!m_curTmpSelectionObj) return;
    if (!IsSelectionObject(m_curTmpSelectionObj)) self().LightObj(m_curTmpSelectionObj, false);
    m_curTmpSelectionObj.reset();
  }

  // A placeholder goes without a host call; a present entry through the kind's own toggle, so
  // that its control follows.
  void RemoveObject(int index) {
    if (index < 0 || index >= GetObjectsCount()) return;
    const ObjectPtr entry = m_selectionObjArr[size_t(index)];
    if (!entry) {
      m_selectionObjArr.erase(size_t(index));
      return;
    }
    int removedAt = index;
    self().AddOrDeleteObj(entry, removedAt);
  }

  int GetId() const { return m_id; }
  const std::vector<ObjectPtr>& GetSelectionObjArr() const { return m_selectionObjArr.Objects(); }
  const ObjectPtr& GetCurTmpSelectObject() const { return m_curTmpSelectionObj; }
  int GetObjectsCount() const { return int(m_selectionObjArr.size()); }
  bool IsSelectionObject(const ObjectPtr& obj) const { return Find(obj) >= 0; }
  // False also for an index that is no entry.
  bool IsMissing(int index) const {
    return index >= 0 && size_t(index) < m_selectionObjArr.size() &&
           !m_selectionObjArr[size_t(index)];
  }
  // Null for an index that is no entry.
  ObjectPtr GetObject(size_t index) const {
    return index < m_selectionObjArr.size() ? m_selectionObjArr[index] : nullptr;
  }
  zvapi::IPropertyControlPtr GetSelector() { return m_parent.GetPropertyControl(m_id); }

 protected:
  ObjectsRegistratorBase(PropertyManagerObject& parent, int id, bool enableSelect)
      : m_id(id), m_enableSelect(enableSelect), m_parent(parent) {}
  ~ObjectsRegistratorBase() = default;

  static zvapi::IZelvraAPIObjectPtr AsApiObject(const ObjectPtr& obj) {
    return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj);
  }
  // Placeholders go in as null elements.
  static std::vector<zvapi::IZelvraAPIObjectPtr> AsApiObjects(const std::vector<ObjectPtr>& objs) {
    std::vector<zvapi::IZelvraAPIObjectPtr> out;
    for (const ObjectPtr& obj : objs) out.push_back(AsApiObject(obj));
    return out;
  }
  static std::vector<zvapi::IZelvraAPIObjectPtr> AsApiObjects(
      const SelectorEntries<ObjectPtr>& entries) {
    return AsApiObjects(entries.Objects());
  }

  // The position of the first entry that is the same object, or -1.
  template <class T>
  int Find(const zvapi::SmartPtr<T>& obj) const {
    return m_selectionObjArr.Find(obj);
  }

  // The toggle every kind does first.
  AddResult ToggleEntry(const ObjectPtr& obj, int& index) {
    const int found = Find(obj);
    if (found >= 0) {
      self().LightObj(obj, false);
      index = found;
      m_selectionObjArr.erase(size_t(found));
      return deleteObject;
    }
    m_selectionObjArr.push_back(obj);
    index = GetObjectsCount() - 1;
    if (zvapi::IsSameObject(obj, m_curTmpSelectionObj))
      m_curTmpSelectionObj.reset();
    else
      self().LightObj(obj, true);
    return addObject;
  }

  // The set every kind does first: replaces entry index, or appends (index then is the new
  // position).
  bool SetEntry(int& index, const ObjectPtr& obj) {
    if (index >= 0 && index < GetObjectsCount()) {
      const ObjectPtr& entry = m_selectionObjArr[size_t(index)];
      if (entry) self().LightObj(entry, false);
      if (!zvapi::IsSameObject(entry, obj)) m_selectionObjArr.set(size_t(index), obj);
    } else {
      m_selectionObjArr.push_back(obj);
      index = GetObjectsCount() - 1;
    }
    if (zvapi::IsSameObject(obj, m_curTmpSelectionObj) && obj)
      m_curTmpSelectionObj.reset();
    else if (obj)
      self().LightObj(obj, true);
    return true;
  }

  int32_t m_id;
  bool m_enableSelect;
  PropertyManagerObject& m_parent;
  ObjectPtr m_curTmpSelectionObj;
  SelectorEntries<ObjectPtr> m_selectionObjArr;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// Shows entry 0 in an edit with a check box. Root is the selector class of one dimension, with
// a static EntryText(entry).
template <class Root>
class OneObjectRegistratorT : public Root {
 public:
  using Entry = typename Root::EntryPtr;
  using Root::AddOrDeleteObj;

  AddResult AddOrDeleteObj(const Entry& obj, int& index) override {
    const AddResult result = Root::AddOrDeleteObj(obj, index);
    if (index == 0) {
      if (result == addObject && obj)
        ShowInControl(Root::EntryText(obj), zvapi::zvCheckFixed, false);
      else
        ShowInControl(L"", zvapi::zvCheckCurrent, false);
    }
    return result;
  }

  void ClearObjectsArray(bool deleteObjects) override {
    Root::ClearObjectsArray(deleteObjects);
    ShowInControl(L"", zvapi::zvCheckCurrent, false);
  }

  bool SetObject(int& index, const Entry& obj) override {
    Root::SetObject(index, obj);
    if (index == 0) ShowInControl(Root::EntryText(obj), zvapi::zvCheckFixed, !obj);
    return true;
  }

  zvapi::IPropertyControlPtr CreateSelector(int prompt, bool hyperLinkStyle) override {
    zvapi::IPropertyControlsPtr controls = this->m_parent.GetPropertyControls();
    zvapi::IPropertyControlPtr control =
        controls ? controls->Add(zvapi::zvControlEditCheckBox) : nullptr;
    zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
    if (!edit) return nullptr;
    this->m_parent.InitPropertyControl(control, this->m_id, true, true);
    edit->SetOption(1);
    edit->SetCheckState(zvapi::zvCheckCurrent);
    edit->SetHyperlink(hyperLinkStyle);
    zvapi::IPropertyEditCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(control);
    if (check) {
      check->SetPrompt(LoadStr(prompt ? prompt : IDS_BASE_OBJECT_PROMPT));
      check->SetHighlight(true);
    }
    this->m_enableSelect = true;
    if (!this->m_selectionObjArr.empty()) {
      const Entry& first = this->m_selectionObjArr.front();
      this->LightObj(first, true);
      edit->SetText(Root::EntryText(first));
      if (check) check->SetMissingObject(!first);
    }
    return control;
  }

 protected:
  OneObjectRegistratorT(PropertyManagerObject& parent, int selectorId)
      : Root(parent, selectorId, false) {}

 private:
  void ShowInControl(const std::wstring& text, zvapi::CheckStateEnum state, bool missing) {
    zvapi::IPropertyControlPtr control = this->GetSelector();
    zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
    zvapi::IPropertyEditCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyEditCheckBox>(control);
    if (!edit || !check) return;
    edit->SetText(text);
    edit->SetCheckState(state);
    check->SetMissingObject(missing);
  }
};

// Shows every entry as an item of an edit list. Each dimension fills the new list itself
// (CreateSelector), because the two highlight the entries differently.
template <class Root>
class MultyObjectRegistratorT : public Root {
 public:
  using Entry = typename Root::EntryPtr;
  using Root::AddOrDeleteObj;

  AddResult AddOrDeleteObj(const Entry& obj, int& index) override {
    const AddResult result = Root::AddOrDeleteObj(obj, index);
    if (zvapi::IPropertyEditListPtr list = List()) {
      if (result == addObject)
        list->AddItem(Root::EntryText(obj));
      else
        list->DeleteItem(index);
    }
    return result;
  }

  void ClearObjectsArray(bool deleteObjects) override {
    Root::ClearObjectsArray(deleteObjects);
    if (zvapi::IPropertyEditListPtr list = List()) list->RemoveAll();
  }

  bool SetObject(int& index, const Entry& obj) override {
    Root::SetObject(index, obj);
    if (zvapi::IPropertyEditListPtr list = List()) {
      const std::wstring text = Root::EntryText(obj);
      if (index < list->GetCount())
        list->SetItemText(index, text);
      else
        list->AddItem(text);
    }
    return true;
  }

 protected:
  MultyObjectRegistratorT(PropertyManagerObject& parent, int selectorId)
      : Root(parent, selectorId, false) {}

  zvapi::IPropertyEditListPtr List() {
    return zvapi::QueryPtr<zvapi::IPropertyEditList>(this->GetSelector());
  }

  // Adds and sets up the (still empty) list control and turns highlighting on; null, with
  // highlighting left off, when no list results.
  zvapi::IPropertyControlPtr AddListControl(int prompt, bool hyperLinkStyle,
                                            zvapi::IPropertyEditListPtr& list) {
    zvapi::IPropertyControlsPtr controls = this->m_parent.GetPropertyControls();
    zvapi::IPropertyControlPtr control =
        controls ? controls->Add(zvapi::zvControlEditList) : nullptr;
    list = zvapi::QueryPtr<zvapi::IPropertyEditList>(control);
    if (!list) return nullptr;
    this->m_parent.InitPropertyControl(control, this->m_id, true, true);
    list->SetMultiSelect(true);
    list->SetAllowDelete(true);
    list->SetListOption(true);
    list->SetPrompt(LoadStr(prompt ? prompt : IDS_MULTY_OBJECT_PROMPT));
    list->SetHyperlink(hyperLinkStyle);
    this->m_enableSelect = true;
    return control;
  }
};
