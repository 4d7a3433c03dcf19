// A document's selection: the objects the user has selected, in the order they were selected.
#pragma once

#include <unordered_set>
#include <vector>

#include "host/object.h"
#include "zvapi/documents.h"

namespace host {

class SelectionManager : public Object<zvapi::ISelectionManager> {
 public:
  std::vector<zvapi::IZelvraAPIObjectPtr> GetSelectedObjects() override { return m_selected; }
  // An object already selected is not selected twice; null entries are skipped. A fault armed
  // for the call refuses it (false) and leaves the selection as it was.
  bool Select(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  bool Unselect(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  // The user's own selection and unselection, which no fault of the programming interface
  // reaches.
  void Add(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);
  void Remove(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);
  void UnselectAll() override {
    m_selected.clear();
    m_identities.clear();
  }

  bool IsSelected(zvapi::IAPIObject* object) const;
  size_t Count() const { return m_selected.size(); }

 private:
  std::vector<zvapi::IZelvraAPIObjectPtr> m_selected;
  // The identities of the selected objects, so that a test of one costs nothing like the size of
  // the selection.
  std::unordered_set<const void*> m_identities;
};

// A plain host object of no particular kind, for selections made before a document holds
// objects of its own kind.
class GenericObject : public Object<zvapi::IZelvraAPIObject> {};

}  // namespace host
