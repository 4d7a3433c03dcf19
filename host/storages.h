// User-data storages of a 2D document's objects: per object, named storages of values and
// object lists by key. A deleted object drops out of every list.
// An object's storages hang on the object itself, so that finding the object finds them.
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
class DrawingItem;

// The storage names and keys a drawing has met, each kept once: storages compare them as
// numbers rather than as texts in memory of their own.
class StorageKeys {
 public:
  // The number of a key, taken into the list when new.
  int Intern(const std::wstring& key);
  // The number of a key already met; -1 for one never met (no storage has it).
  int Find(const std::wstring& key) const;
  const std::wstring& Name(int number) const { return m_names[size_t(number)]; }

 private:
  std::unordered_map<std::wstring, int> m_numbers;
  std::vector<std::wstring> m_names;
};

class StorageObject : public Object<zvapi::IUserDataStorage> {
 public:
  explicit StorageObject(Drawing& drawing) : m_drawing(&drawing) {}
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
  // The drawing is gone (or the object): every call answers as for an empty storage, and the
  // objects listed are let go.
  void Detach() {
    m_drawing = nullptr;
    m_entries.clear();
  }

 private:
  // An object of a list, held so that it is reached without a lookup; one deleted since, or
  // of a drawing gone, is no longer listed.
  struct Listed {
    zvapi::IAPIObjectPtr keep;
    DrawingItem* item = nullptr;
  };
  struct Entry {
    int key = 0;
    bool isList = false;
    double value = 0;
    std::vector<Listed> objects;
  };
  bool StillThere(const Listed& listed) const;
  Entry* Find(const std::wstring& key);
  Entry* FindOrAdd(const std::wstring& key);
  StorageKeys* Keys() const;
  Drawing* m_drawing;
  std::vector<Entry> m_entries;
};

class StoragesObject : public Object<zvapi::IUserDataStorages> {
 public:
  explicit StoragesObject(Drawing& drawing) : m_drawing(&drawing) {}
  zvapi::IUserDataStoragePtr GetStorage(const std::wstring& name) override;
  zvapi::IUserDataStoragePtr GetOrCreateStorage(const std::wstring& name) override;
  std::string ToJson() const;
  void Detach();

 private:
  Drawing* m_drawing;
  // By the number of the name.
  std::vector<std::pair<int, zvapi::SmartPtr<StorageObject>>> m_storages;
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

  StorageKeys keys;

 private:
  Drawing& m_drawing;
};

}  // namespace host
