// Document properties: the definitions a document or a property library file holds, and the
// values objects keep of them.
#pragma once

#include <cstdint>
#include <string>

#include "zvapi/core.h"
#include "zvapi/libobjects.h"

namespace zvapi {

// The number a document property is known by.
using NumericId = uint64_t;

// The definition of a document property: its number, its name, the type of its values and
// whether the user may change them.
struct IProperty : IAPIObject {
  ZV_INTERFACE_ID(L"D42F7B19-6E03-4C8A-B5D1-08E9A3C6F274");
  virtual NumericId GetNumericId() = 0;
  virtual std::wstring GetName() = 0;
  virtual PropertyValue::Type GetValueType() = 0;
  virtual bool GetReadOnly() = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // Makes the changes of the definition take effect in its document.
  virtual bool Apply() = 0;
};
using IPropertyPtr = SmartPtr<IProperty>;

// The property definitions of a document or of a property library file.
struct IPropertyMng : IAPIObject {
  ZV_INTERFACE_ID(L"7A1C5E83-2B9F-4D06-8E47-C3F0B6A19D52");
  // Null when there is no property of that number.
  virtual IPropertyPtr GetProperty(NumericId id) = 0;
  // Adds a copy of a definition taken from another manager; the added property, null when none
  // was added.
  virtual IPropertyPtr AddProperty(const IPropertyPtr& source) = 0;
};
using IPropertyMngPtr = SmartPtr<IPropertyMng>;

// The values of document properties an object keeps.
struct IPropertyKeeper : IAPIObject {
  ZV_INTERFACE_ID(L"0E6B94D2-F1A7-4358-9C2E-5D8A71B3F60C");
  // Sets the object's value of a property of its document; the flag is the host's. False when
  // the value was not set.
  virtual bool SetPropertyValue(const IPropertyPtr& property, const PropertyValue& value,
                                bool flag) = 0;
};
using IPropertyKeeperPtr = SmartPtr<IPropertyKeeper>;

}  // namespace zvapi
