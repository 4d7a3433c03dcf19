#include "host/selection.h"

#include <algorithm>

namespace host {

bool SelectionManager::IsSelected(zvapi::IAPIObject* object) const {
  return std::any_of(m_selected.begin(), m_selected.end(), [&](const auto& selected) {
    return zvapi::IsSameObject(selected.get(), object);
  });
}

void SelectionManager::Select(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects)
    if (object && !IsSelected(object.get())) m_selected.push_back(object);
}

void SelectionManager::Unselect(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  for (const auto& object : objects)
    std::erase_if(m_selected, [&](const auto& selected) {
      return object && zvapi::IsSameObject(selected.get(), object.get());
    });
}

}  // namespace host
