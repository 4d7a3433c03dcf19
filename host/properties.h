// Document properties: the definitions of a document or of a property library file, the values
// a document's objects keep of them, and the property library file format (host/README.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/object.h"
#include "zvapi/properties.h"

namespace host {

struct PropertyDefinition {
  uint64_t id = 0;
  std::wstring name;
  zvapi::PropertyValue::Type type = zvapi::PropertyValue::ptString;
  bool readOnly = false;
  bool operator==(const PropertyDefinition&) const = default;
};

// Limits of a property library file: a reader never holds more than this.
inline constexpr size_t kPropertyLibraryMaxProperties = 256;
inline constexpr size_t kPropertyNameMaxBytes = 255;
inline constexpr size_t kPropertyLibraryHeaderBytes = 8;
inline constexpr size_t kPropertyEntryFixedBytes = 11;
inline constexpr size_t kPropertyLibraryMaxBytes =
    kPropertyLibraryHeaderBytes +
    kPropertyLibraryMaxProperties * (kPropertyEntryFixedBytes + kPropertyNameMaxBytes);

// The property library file the host ships in its system-files folder.
inline constexpr const char* kPropertyLibraryFileName = "properties.wqm";
std::vector<PropertyDefinition> ShippedProperties();

// Reads a property library file. Anything but a whole file of version 1 within its limits is
// refused with the reason, and out is left empty.
bool ParsePropertyLibrary(std::string_view bytes, std::vector<PropertyDefinition>& out,
                          std::string& error);
// The bytes of a property library file; false, writing nothing, for definitions it cannot hold.
bool WritePropertyLibrary(const std::vector<PropertyDefinition>& properties, std::string& out);

class PropertyObject : public Object<zvapi::IProperty> {
 public:
  explicit PropertyObject(PropertyDefinition d) : definition(std::move(d)) {}
  zvapi::NumericId GetNumericId() override { return definition.id; }
  std::wstring GetName() override { return definition.name; }
  zvapi::PropertyValue::Type GetValueType() override { return definition.type; }
  bool GetReadOnly() override { return definition.readOnly; }
  void SetReadOnly(bool readOnly) override { definition.readOnly = readOnly; }
  // Counted: the stand-in has nothing else to bring up to date.
  bool Apply() override {
    ++applied;
    return true;
  }
  PropertyDefinition definition;
  int applied = 0;
};

// The definitions of a document (which takes copies) or of a library file (which does not), and
// the values the document's objects keep, by object id.
class PropertyDefinitions : public Object<zvapi::IPropertyMng> {
 public:
  explicit PropertyDefinitions(bool takesCopies) : m_takesCopies(takesCopies) {}
  zvapi::IPropertyPtr GetProperty(zvapi::NumericId id) override;
  // A copy of a definition the manager does not hold yet; null for a library file's manager, a
  // null source or a number it holds.
  zvapi::IPropertyPtr AddProperty(const zvapi::IPropertyPtr& source) override;
  // An object's value of one of these properties, of the property's type.
  bool SetValue(int object, const zvapi::IPropertyPtr& property, const zvapi::PropertyValue& value);
  // The values of an object as a dump object by property number; empty when it has none.
  std::string ValuesJson(int object) const;

  std::vector<zvapi::SmartPtr<PropertyObject>> properties;

 private:
  PropertyObject* Find(zvapi::NumericId id) const;
  bool m_takesCopies;
  std::map<int, std::vector<std::pair<zvapi::NumericId, zvapi::PropertyValue>>> m_values;
};

// The manager of a property library file's definitions; null, with the reason, when the file is
// missing or refused.
zvapi::SmartPtr<PropertyDefinitions> ReadPropertyLibrary(const std::wstring& path,
                                                         std::string& error);

}  // namespace host
