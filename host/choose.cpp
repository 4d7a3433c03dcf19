#include "host/choose.h"

#include <algorithm>

#include "host/journal.h"

namespace host {

namespace {
zvapi::IAPIObject* IdentityOf(zvapi::IAPIObject* object) {
  return object ? static_cast<zvapi::IAPIObject*>(object->QueryInterface(zvapi::IAPIObject::IID))
                : nullptr;
}
}  // namespace

void ChooseManager::Note(const char* kind, const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  std::string ids = "[";
  for (const auto& object : objects) {
    if (ids.size() > 1) ids += ',';
    ids += object ? std::to_string(m_idOf(object.get())) : "null";
  }
  ids += ']';
  m_journal.Add(JournalEntry(kind).Set("doc", m_reference).Set("objects", Raw{ids}));
}

bool ChooseManager::Choose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  Note("choose", objects);
  for (const auto& object : objects)
    if (object && !IsChosen(object.get())) m_chosen.emplace_back(IdentityOf(object.get()));
  return true;
}

bool ChooseManager::Unchoose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  Note("unchoose", objects);
  for (const auto& object : objects) {
    zvapi::IAPIObject* identity = IdentityOf(object.get());
    std::erase_if(m_chosen,
                  [&](const zvapi::IAPIObjectPtr& p) { return identity && p.get() == identity; });
  }
  return true;
}

bool ChooseManager::UnchooseAll() {
  m_journal.Add(JournalEntry("unchoose-all").Set("doc", m_reference));
  m_chosen.clear();
  return true;
}

bool ChooseManager::IsChosen(zvapi::IAPIObject* object) const {
  zvapi::IAPIObject* identity = IdentityOf(object);
  return identity &&
         std::any_of(m_chosen.begin(), m_chosen.end(),
                     [&](const zvapi::IAPIObjectPtr& p) { return p.get() == identity; });
}

std::vector<int> ChooseManager::ChosenIds() const {
  std::vector<int> ids;
  for (const auto& p : m_chosen) ids.push_back(m_idOf(p.get()));
  return ids;
}

}  // namespace host
