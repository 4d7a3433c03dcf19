#include "host/storages.h"

#include "host/drawing.h"
#include "host/faults.h"
#include "host/host.h"

namespace host {

namespace {

// Names and keys are short and mostly differ in length or in their first characters: compared
// inline rather than by a library call per entry.
bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

StorageObject::Entry* StorageObject::Find(const std::wstring& key) {
  for (Entry& e : m_entries)
    if (SameName(e.key, key)) return &e;
  return nullptr;
}

bool StorageObject::Clear(const std::wstring&) {
  m_entries.clear();
  return true;
}

bool StorageObject::AddObjects(const std::wstring&,
                               const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                               const std::wstring& key) {
  Entry entry{key, true, 0, {}};
  for (const auto& object : objects)
    if (DrawingItem* item = m_drawing.FindByIdentity(object.get())) entry.ids.push_back(item->id);
  if (Entry* old = Find(key))
    *old = std::move(entry);
  else
    m_entries.push_back(std::move(entry));
  return true;
}

bool StorageObject::AddValue(const std::wstring&, const zvapi::StorageValue& value,
                             const std::wstring& key) {
  if (Entry* old = Find(key))
    *old = {key, false, value.value, {}};
  else
    m_entries.push_back({key, false, value.value, {}});
  return true;
}

bool StorageObject::SetValue(const std::wstring& name, const std::wstring& key,
                             const zvapi::StorageValue& value, const std::wstring& newKey) {
  Entry* old = Find(key);
  if (!old) return AddValue(name, value, newKey.empty() ? key : newKey);
  *old = {newKey.empty() ? key : newKey, false, value.value, {}};
  return true;
}

std::vector<zvapi::IZelvraAPIObjectPtr> StorageObject::GetObjects(const std::wstring& key) {
  std::vector<zvapi::IZelvraAPIObjectPtr> out;
  if (Entry* e = Find(key))
    for (int id : e->ids)
      if (DrawingItem* item = m_drawing.Find(id)) out.push_back(m_drawing.ApiObject(*item));
  return out;
}

zvapi::StorageValue StorageObject::GetValue(const std::wstring& key) {
  Entry* e = Find(key);
  return e && !e->isList ? zvapi::StorageValue(e->value) : zvapi::StorageValue(0.0);
}

std::vector<std::wstring> StorageObject::GetKeys() {
  std::vector<std::wstring> out;
  for (const Entry& e : m_entries) out.push_back(e.key);
  return out;
}

std::string StorageObject::ToJson() const {
  JsonObject out;
  for (const Entry& e : m_entries) {
    if (!e.isList) {
      out.Set(Utf8(e.key), DumpNumber(e.value));
      continue;
    }
    std::string ids = "[";
    for (int id : e.ids)
      if (m_drawing.Find(id)) ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
    out.Set(Utf8(e.key), Raw{ids + "]"});
  }
  return out.ToJson();
}

zvapi::IUserDataStoragePtr StoragesObject::GetStorage(const std::wstring& name) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetStorage")) return nullptr;
  for (auto& [n, storage] : m_storages)
    if (SameName(n, name)) return zvapi::IUserDataStoragePtr(storage.get());
  return nullptr;
}

zvapi::IUserDataStoragePtr StoragesObject::GetOrCreateStorage(const std::wstring& name) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetStorage")) return nullptr;
  for (auto& [n, storage] : m_storages)
    if (SameName(n, name)) return zvapi::IUserDataStoragePtr(storage.get());
  m_storages.emplace_back(name, zvapi::SmartPtr<StorageObject>(new StorageObject(m_drawing)));
  return zvapi::IUserDataStoragePtr(m_storages.back().second.get());
}

std::string StoragesObject::ToJson() const {
  JsonObject out;
  for (const auto& [name, storage] : m_storages) out.Set(Utf8(name), Raw{storage->ToJson()});
  return out.ToJson();
}

zvapi::IUserDataStoragesPtr StoragesManager::GetStorages(const zvapi::IZelvraAPIObjectPtr& object) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetObjectStorages")) return nullptr;
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  if (!item) return nullptr;
  auto it = m_objects.find(item->id);
  return it == m_objects.end() ? nullptr : zvapi::IUserDataStoragesPtr(it->second.get());
}

zvapi::IUserDataStoragesPtr StoragesManager::GetOrCreateStorages(
    const zvapi::IZelvraAPIObjectPtr& object) {
  if (Host* host = Host::Current(); host && host->faults.Fails("GetObjectStorages")) return nullptr;
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  if (!item) return nullptr;
  auto& slot = m_objects[item->id];
  if (!slot) slot = zvapi::SmartPtr<StoragesObject>(new StoragesObject(m_drawing));
  return zvapi::IUserDataStoragesPtr(slot.get());
}

bool StoragesManager::RemoveStorages(const zvapi::IZelvraAPIObjectPtr& object) {
  DrawingItem* item = m_drawing.FindByIdentity(object.get());
  return item && m_objects.erase(item->id) > 0;
}

std::string StoragesManager::ToJson(int id) const {
  auto it = m_objects.find(id);
  return it == m_objects.end() ? std::string() : it->second->ToJson();
}

}  // namespace host
