/*
 * Keeps user data for drawing objects as keyed numbers and object lists. A call goes from the
 * manager, which turns an API object into its DrawingItem, to the storages hanging on that item
 * and then to the entries of one named storage. Storage names and entry keys become numbers in one
 * table of the drawing's manager, so a search is a scan over integers. Reading looks a text up
 * without adding it, while writing adds it when new. Once Detach has cleared the drawing pointer,
 * lookups find nothing and additions return false or null.
 */
#include "host/storages.h"

#include "host/drawing.h"
#include "host/faults.h"
#include "host/host.h"

namespace host {

int StorageKeys::Intern(const std::wstring& key) {
  // The number offered is the next index of m_names, and try_emplace ignores it when the key is
  // known. With two keys stored, a new one gets 2 and is pushed to index 2, so Name can index the
  // vector directly.
  const auto [it, added] = m_numbers.try_emplace(key, int(m_names.size()));
  if (added) m_names.push_back(key);
  return it->second;
}

int StorageKeys::Find(const std::wstring& key) const {
  const auto it = m_numbers.find(key);
  return it == m_numbers.end() ? -1 : it->second;
}

StorageKeys* StorageObject::Keys() const {
  return m_drawing ? &m_drawing->storages->keys : nullptr;
}

StorageObject::Entry* StorageObject::Find(const std::wstring& key) {
  const StorageKeys* keys = Keys();
  const int number = keys ? keys->Find(key) : -1;
  if (number < 0) return nullptr;
  for (Entry& e : m_entries)
    if (e.key == number) return &e;
  return nullptr;
}

// Null only when detached. The result points into m_entries, so it must be used before another
// entry is added or the entries are cleared.
StorageObject::Entry* StorageObject::FindOrAdd(const std::wstring& key) {
  StorageKeys* keys = Keys();
  if (!keys) return nullptr;
  const int number = keys->Intern(key);
  for (Entry& e : m_entries)
    if (e.key == number) return &e;
  m_entries.push_back({number, false, 0, {}});
  return &m_entries.back();
}

// The name is ignored and the whole storage is emptied; the numbers given to its keys stay in the
// drawing's table.
bool StorageObject::Clear(const std::wstring&) {
  m_entries.clear();
  return true;
}

// Replaces what the key held instead of appending to it. Objects the drawing can't identify are
// skipped and the call still succeeds, so the list may be shorter than the argument, or empty.
bool StorageObject::AddObjects(const std::wstring&,
                               const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                               const std::wstring& key) {
  Entry* entry = FindOrAdd(key);
  if (!entry) return false;
  entry->isList = true;
  entry->value = 0;
  entry->objects.clear();
  for (const auto& object : objects)
    if (DrawingItem* item = m_drawing->FindByIdentity(object.get()))
      entry->objects.push_back({zvapi::IAPIObjectPtr(item->ItemIdentity()), item});
  return true;
}

bool StorageObject::AddValue(const std::wstring&, const zvapi::StorageValue& value,
                             const std::wstring& key) {
  Entry* entry = FindOrAdd(key);
  if (!entry) return false;
  *entry = {entry->key, false, value.value, {}};
  return true;
}

bool StorageObject::SetValue(const std::wstring& name, const std::wstring& key,
                             const zvapi::StorageValue& value, const std::wstring& newKey) {
  Entry* old = Find(key);
  if (!old) return AddValue(name, value, newKey.empty() ? key : newKey);
  // Renaming changes the number in place, so the entry keeps its position in GetKeys. Keys() can't
  // be null here, because Find has just returned an entry.
  const int number = newKey.empty() ? old->key : Keys()->Intern(newKey);
  *old = {number, false, value.value, {}};
  return true;
}

bool StorageObject::StillThere(const Listed& listed) const {
  return m_drawing && listed.item->drawing == m_drawing && !listed.item->deleted;
}

// Deleted objects are filtered out on reading, not removed from the entry, so one whose deleted
// flag is cleared again would be listed again.
std::vector<zvapi::IZelvraAPIObjectPtr> StorageObject::GetObjects(const std::wstring& key) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  if (Entry* e = Find(key))
    for (const Listed& listed : e->objects)
      if (StillThere(listed)) out.push_back(m_drawing->ApiObject(*listed.item));
  return out;
}

zvapi::StorageValue StorageObject::GetValue(const std::wstring& key) {
  Entry* e = Find(key);
  return e && !e->isList ? zvapi::StorageValue(e->value) : zvapi::StorageValue(0.0);
}

std::vector<std::wstring> StorageObject::GetKeys() {
  std::vector<std::wstring> out;
  if (const StorageKeys* keys = Keys())
    for (const Entry& e : m_entries) out.push_back(keys->Name(e.key));
  return out;
}

std::string StorageObject::ToJson() const {
  JsonObject out;
  const StorageKeys* keys = Keys();
  if (!keys) return out.ToJson();
  for (const Entry& e : m_entries) {
    const std::string key = Utf8(keys->Name(e.key));
    if (!e.isList) {
      out.Set(key, DumpNumber(e.value));
      continue;
    }
    std::string ids = "[";
    // The text is longer than 1 once an id follows the bracket, which puts commas only between
    // ids: 4 and 7 give [4,7].
    for (const Listed& listed : e.objects)
      if (StillThere(listed)) ids += (ids.size() > 1 ? "," : "") + std::to_string(listed.item->id);
    out.Set(key, Raw{ids + "]"});
  }
  return out.ToJson();
}

zvapi::IUserDataStoragePtr StoragesObject::GetStorage(const std::wstring& name) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetStorage")) return nullptr;
  const int number = m_drawing ? m_drawing->storages->keys.Find(name) : -1;
  if (number < 0) return nullptr;
  for (auto& [n, storage] : m_storages)
    if (n == number) return zvapi::IUserDataStoragePtr(storage.get());
  return nullptr;
}

zvapi::IUserDataStoragePtr StoragesObject::GetOrCreateStorage(const std::wstring& name) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetStorage")) return nullptr;
  if (!m_drawing) return nullptr;
  const int number = m_drawing->storages->keys.Intern(name);
  for (auto& [n, storage] : m_storages)
    if (n == number) return zvapi::IUserDataStoragePtr(storage.get());
  m_storages.emplace_back(number, zvapi::SmartPtr<StorageObject>(new StorageObject(*m_drawing)));
  return zvapi::IUserDataStoragePtr(m_storages.back().second.get());
}

std::string StoragesObject::ToJson() const {
  JsonObject out;
  if (!m_drawing) return out.ToJson();
  for (const auto& [name, storage] : m_storages)
    out.Set(Utf8(m_drawing->storages->keys.Name(name)), Raw{storage->ToJson()});
  return out.ToJson();
}

// Passed on to each storage, because a caller may still hold a pointer to one after the drawing
// has gone.
void StoragesObject::Detach() {
  m_drawing = nullptr;
  for (auto& [name, storage] : m_storages) storage->Detach();
}

zvapi::IUserDataStoragesPtr StoragesManager::GetStorages(const zvapi::IZelvraAPIObjectPtr& object) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetObjectStorages")) return nullptr;
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  return item ? zvapi::IUserDataStoragesPtr(item->storages.get()) : nullptr;
}

zvapi::IUserDataStoragesPtr StoragesManager::GetOrCreateStorages(
    const zvapi::IZelvraAPIObjectPtr& object) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetObjectStorages")) return nullptr;
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  if (!item) return nullptr;
  // Made on the first request and kept on the item, so later calls return the same storages.
  if (!item->storages) item->storages = zvapi::SmartPtr<StoragesObject>(new StoragesObject(m_drawing));
  return zvapi::IUserDataStoragesPtr(item->storages.get());
}

bool StoragesManager::RemoveStorages(const zvapi::IZelvraAPIObjectPtr& object) {
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  if (!item || !item->storages) return false;
  item->storages = nullptr;
  return true;
}

std::string StoragesManager::ToJson(int id) const {
  const DrawingItem* item = m_drawing.Find(id);
  return item && item->storages ? item->storages->ToJson() : std::string();
}

}  // namespace host
