/*
 * Keeps a document's selection as an ordered list and a set of identities that change together.
 * Select and Unselect first ask the current host for an armed fault, then hand over to Add and
 * Remove, which do the work without that check.
 */
#include "host/selection.h"

#include <algorithm>

#include "host/host.h"

namespace host {

namespace {
const void* IdentityOf(zvapi::IAPIObject* object) {
  // One object can be reached through several interface pointers, so its IAPIObject pointer stands
  // for it in the set.
  return object ? object->QueryInterface(zvapi::IAPIObject::IID) : nullptr;
}
}  // namespace

bool SelectionManager::IsSelected(zvapi::IAPIObject* object) const {
  return object && m_identities.count(IdentityOf(object)) > 0;
}

bool SelectionManager::Select(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  if (Host* host = Host::Current(); host && host->faults.Fails("Select")) return false;
  Add(objects);
  return true;
}

bool SelectionManager::Unselect(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  if (Host* host = Host::Current(); host && host->faults.Fails("Unselect")) return false;
  Remove(objects);
  return true;
}

void SelectionManager::Add(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects)
    if (object && m_identities.insert(IdentityOf(object.get())).second) m_selected.push_back(object);
}

void SelectionManager::Remove(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects) {
    // The set is asked first, so an unselected object costs no scan of the list.
    if (!object || !m_identities.erase(IdentityOf(object.get()))) continue;
    std::erase_if(m_selected, [&](const auto& selected) {
      return zvapi::IsSameObject(selected.get(), object.get());
    });
  }
}

}  // namespace host
