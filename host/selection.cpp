#include "host/selection.h"

#include <algorithm>

namespace host {

namespace {
const void* IdentityOf(zvapi::IAPIObject* object) {
  return object ? object->QueryInterface(zvapi::IAPIObject::IID) : nullptr;
}
}  // namespace

bool SelectionManager::IsSelected(zvapi::IAPIObject* object) const {
  return object && m_identities.count(IdentityOf(object)) > 0;
}

void SelectionManager::Select(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects)
    if (object && m_identities.insert(IdentityOf(object.get())).second) m_selected.push_back(object);
}

void SelectionManager::Unselect(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects) {
    if (!object || !m_identities.erase(IdentityOf(object.get()))) continue;
    std::erase_if(m_selected, [&](const auto& selected) {
      return zvapi::IsSameObject(selected.get(), object.get());
    });
  }
}

}  // namespace host
