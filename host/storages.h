// User-data storages of a 2D document's objects: per object, named storages of values and
// object lists by key. Objects are kept by their ids, so a deleted one drops out of every list.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/json.h"
#include "host/object.h"
#include "zvapi/macro.h"

namespace host {

class Drawing;

class StorageObject : public Object<zvapi::IUserDataStorage> {
 public:
  explicit StorageObject(Drawing& drawing) : m_drawing(drawing) {}
  bool Clear(const std::wstring& name) override;
  bool AddObjects(const std::wstring& name, const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                  const std::wstring& key) override;
  bool AddValue(const std::wstring& name, const zvapi::StorageValue& value,
                const std::wstring& key) override;
  bool SetValue(const std::wstring& name, const std::wstring& key, const zvapi::StorageValue& value,
                const std::wstring& newKey) override;
  std::vector<zvapi::IZelvraAPIObjectPtr> GetObjects(const std::wstring& key) override;
  zvapi::StorageValue GetValue(const std::wstring& key) override;
  std::vector<std::wstring> GetKeys() override;
  // The entries as a dump object: values as numbers, object lists as the ids still there.
  std::string ToJson() const;

 private:
  struct Entry {
    std::wstring key;
    bool isList = false;
    double value = 0;
    std::vector<int> ids;
  };
  Entry* Find(const std::wstring& key);
  Drawing& m_drawing;
  std::vector<Entry> m_entries;
};

class StoragesObject : public Object<zvapi::IUserDataStorages> {
 public:
  explicit StoragesObject(Drawing& drawing) : m_drawing(drawing) {}
  zvapi::IUserDataStoragePtr GetStorage(const std::wstring& name) override;
  zvapi::IUserDataStoragePtr GetOrCreateStorage(const std::wstring& name) override;
  std::string ToJson() const;

 private:
  Drawing& m_drawing;
  std::vector<std::pair<std::wstring, zvapi::SmartPtr<StorageObject>>> m_storages;
};

class StoragesManager : public Object<zvapi::IUserDataStoragesMng> {
 public:
  explicit StoragesManager(Drawing& drawing) : m_drawing(drawing) {}
  zvapi::IUserDataStoragesPtr GetStorages(const zvapi::IZelvraAPIObjectPtr& object) override;
  zvapi::IUserDataStoragesPtr GetOrCreateStorages(
      const zvapi::IZelvraAPIObjectPtr& object) override;
  bool RemoveStorages(const zvapi::IZelvraAPIObjectPtr& object) override;
  // The storages of an object by its id as a dump value; empty when it has none.
  std::string ToJson(int id) const;

 private:
  Drawing& m_drawing;
  // By object id; looked up for every storage call of the library.
  std::unordered_map<int, zvapi::SmartPtr<StoragesObject>> m_objects;
};

}  // namespace host
