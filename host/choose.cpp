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
    if (zvapi::IAPIObject* identity = IdentityOf(object.get());
        identity && m_chosenSet.insert(identity).second)
      m_chosen.emplace_back(identity);
  return true;
}

bool ChooseManager::Unchoose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  Note("unchoose", objects);
  for (const auto& object : objects) {
    zvapi::IAPIObject* identity = IdentityOf(object.get());
    if (!identity || m_chosenSet.erase(identity) == 0) continue;
    const auto chosen =
        std::find_if(m_chosen.begin(), m_chosen.end(),
                     [&](const zvapi::IAPIObjectPtr& p) { return p.get() == identity; });
    if (chosen != m_chosen.end()) m_chosen.erase(chosen);
  }
  return true;
}

bool ChooseManager::UnchooseAll() {
  m_journal.Add(JournalEntry("unchoose-all").Set("doc", m_reference));
  m_chosen.clear();
  m_chosenSet.clear();
  return true;
}

bool ChooseManager::IsChosen(zvapi::IAPIObject* object) const {
  zvapi::IAPIObject* identity = IdentityOf(object);
  return identity && m_chosenSet.count(identity) > 0;
}

std::vector<int> ChooseManager::ChosenIds() const {
  std::vector<int> ids;
  for (const auto& p : m_chosen) ids.push_back(m_idOf(p.get()));
  return ids;
}

}  // namespace host
