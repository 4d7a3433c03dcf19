// Macro objects and the user parameters a library stores in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"

namespace zvapi {

// What a library stores in one of its macro objects.
struct IUserParameters : IAPIObject {
  ZV_INTERFACE_ID(L"B7C2E95A-0D4F-4A18-8E36-F1A9C7D2B540");
  virtual int GetObjectType() = 0;
  virtual void SetObjectType(int type) = 0;
  virtual std::wstring GetLibraryIdentity() = 0;
  virtual void SetLibraryIdentity(const std::wstring& identity) = 0;
  virtual std::wstring GetRelativeLibraryPath() = 0;
  virtual void SetRelativeLibraryPath(const std::wstring& path) = 0;
  virtual std::vector<uint8_t> GetRecord() = 0;
  virtual void SetRecord(const std::vector<uint8_t>& record) = 0;
};
using IUserParametersPtr = SmartPtr<IUserParameters>;

// A macro object: a drawing object (IDrawingObject, type zvDrMacro) holding other objects in its
// own frame (IDrawingContainer), placed in its view at a point, an angle and a mirror flag.
struct IMacroObject : IAPIObject {
  ZV_INTERFACE_ID(L"5A0E3F71-92C6-4B8D-A4E1-6C3B8D0F27A9");
  virtual IUserParametersPtr GetUserParameters() = 0;
  virtual bool GetPlacement(double& x, double& y, double& angle, bool& mirror) = 0;
  virtual bool SetPlacement(double x, double y, double angle, bool mirror) = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // Deletes what the macro object holds and takes the given objects in its place (a group
  // stands for its objects), their coordinates now read in the macro object's frame.
  virtual bool ReplaceContents(const std::vector<IZelvraAPIObjectPtr>& objects) = 0;
  // The object inside it whose curves pass within the aperture of a point of its own frame (the
  // last made first); null for none.
  virtual IDrawingObjectPtr HitTest(double x, double y, double aperture) = 0;
  // The two flags a library sets on its objects once their parameters are stored; their meaning
  // is the host's.
  virtual void SetLibraryObject(bool on) = 0;
  virtual void SetLibraryEdit(bool on) = 0;
};
using IMacroObjectPtr = SmartPtr<IMacroObject>;

// A value kept in a user-data storage.
struct StorageValue {
  double value = 0;
  StorageValue() = default;
  StorageValue(double v) : value(v) {}
};

// A named storage of one object: values and object lists by key, in the order added. A listed
// object that was deleted from its document is not answered any more; a missing value reads 0.
struct IUserDataStorage : IAPIObject {
  ZV_INTERFACE_ID(L"0C6E9A41-3D27-4B85-9F16-A8E2D7B5C304");
  // Removes every entry (name: which part of the storage; empty for all of it).
  virtual bool Clear(const std::wstring& name) = 0;
  virtual bool AddObjects(const std::wstring& name, const std::vector<IZelvraAPIObjectPtr>& objects,
                          const std::wstring& key) = 0;
  virtual bool AddValue(const std::wstring& name, const StorageValue& value,
                        const std::wstring& key) = 0;
  // Replaces the value of key (added when missing); newKey renames the entry.
  virtual bool SetValue(const std::wstring& name, const std::wstring& key,
                        const StorageValue& value, const std::wstring& newKey) = 0;
  virtual std::vector<IZelvraAPIObjectPtr> GetObjects(const std::wstring& key) = 0;
  virtual StorageValue GetValue(const std::wstring& key) = 0;
  virtual std::vector<std::wstring> GetKeys() = 0;
};
using IUserDataStoragePtr = SmartPtr<IUserDataStorage>;

// The named storages of one object.
struct IUserDataStorages : IAPIObject {
  ZV_INTERFACE_ID(L"E7B3052D-61C8-4A9F-8D40-5F19C6A2E8B7");
  // Null when the object has no storage of that name.
  virtual IUserDataStoragePtr GetStorage(const std::wstring& name) = 0;
  virtual IUserDataStoragePtr GetOrCreateStorage(const std::wstring& name) = 0;
};
using IUserDataStoragesPtr = SmartPtr<IUserDataStorages>;

// The user-data storages of a document's objects.
struct IUserDataStoragesMng : IAPIObject {
  ZV_INTERFACE_ID(L"5B9F1E06-C3A4-4D72-B8E5-2A70D96F1C43");
  // Null when the object has none.
  virtual IUserDataStoragesPtr GetStorages(const IZelvraAPIObjectPtr& object) = 0;
  virtual IUserDataStoragesPtr GetOrCreateStorages(const IZelvraAPIObjectPtr& object) = 0;
  // Removes every storage of the object; false when it had none.
  virtual bool RemoveStorages(const IZelvraAPIObjectPtr& object) = 0;
};
using IUserDataStoragesMngPtr = SmartPtr<IUserDataStoragesMng>;

struct IMacroObjects : IAPIObject {
  ZV_INTERFACE_ID(L"48910900-D39F-49FB-B314-350DDD23A251");
  virtual int GetCount() = 0;
  virtual IMacroObjectPtr GetItem(int index) = 0;
  virtual IMacroObjectPtr Add() = 0;
};
using IMacroObjectsPtr = SmartPtr<IMacroObjects>;

}  // namespace zvapi
