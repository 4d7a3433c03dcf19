/*
 * Keeps a document's highlighted objects in order, one slot each, with a map from object to slot
 * so that lookup and removal need no scan. Objects are compared by the pointer QueryInterface
 * gives for IAPIObject, as one object may be reached through different interface pointers. Each
 * call to highlight or clear is journaled first, even when it turns out to change nothing.
 */
#include "host/choose.h"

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
  // m_slotOf takes the identity first, with the index the new entry is about to get; a refused
  // emplace means it is highlighted already.
  for (const auto& object : objects)
    if (zvapi::IAPIObject* identity = IdentityOf(object.get());
        identity && m_slotOf.emplace(identity, m_chosen.size()).second)
      m_chosen.emplace_back(identity);
  return true;
}

bool ChooseManager::Unchoose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) {
  Note("unchoose", objects);
  for (const auto& object : objects) {
    const auto slot = m_slotOf.find(IdentityOf(object.get()));
    if (slot == m_slotOf.end()) continue;
    m_chosen[slot->second].reset();
    m_slotOf.erase(slot);
    ++m_emptySlots;
  }
  // With 129 slots, 65 of them empty, both tests hold and 64 objects are left; packing moves them,
  // so each slot number is written anew.
  if (m_emptySlots > 64 && m_emptySlots > m_chosen.size() / 2) {
    std::erase_if(m_chosen, [](const zvapi::IAPIObjectPtr& p) { return !p; });
    for (size_t i = 0; i < m_chosen.size(); ++i) m_slotOf[m_chosen[i].get()] = i;
    m_emptySlots = 0;
  }
  return true;
}

bool ChooseManager::UnchooseAll() {
  m_journal.Add(JournalEntry("unchoose-all").Set("doc", m_reference));
  m_chosen.clear();
  m_slotOf.clear();
  m_emptySlots = 0;
  return true;
}

bool ChooseManager::IsChosen(zvapi::IAPIObject* object) const {
  zvapi::IAPIObject* identity = IdentityOf(object);
  return identity && m_slotOf.count(identity) > 0;
}

std::vector<int> ChooseManager::ChosenIds() const {
  std::vector<int> ids;
  for (const auto& p : m_chosen)
    if (p) ids.push_back(m_idOf(p.get()));
  return ids;
}

}  // namespace host
