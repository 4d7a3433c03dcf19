/*
 * Reads and writes a binary file of property definitions, and keeps a document's definitions
 * together with the values set on its objects. ReadPropertyLibrary loads a bounded number of
 * bytes, ParsePropertyLibrary turns them into plain definitions, and each definition then becomes
 * a PropertyObject. The parser and WritePropertyLibrary share one byte layout and the same name
 * and type checks, so a change to one must be made in the other. AddProperty copies a definition
 * into a set, and only after that does SetValue accept values for it. ValuesJson gives back the
 * values stored for one object.
 */
#include "host/properties.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "host/drawing.h"
#include "host/faults.h"
#include "host/files.h"
#include "host/host.h"
#include "host/json.h"

namespace host {

namespace {

constexpr char kMagic[4] = {'Z', 'V', 'P', 'L'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kReadOnlyFlag = 1;

// The file's type byte is cast straight to the interface's enum, so renumbering that enum would
// change the meaning of existing files; this stops the build if either end of the range moves.
static_assert(zvapi::PropertyValue::ptInt == 1 && zvapi::PropertyValue::ptString == 4,
              "the file's value types are the interface's");

bool KnownType(unsigned type) {
  return type >= zvapi::PropertyValue::ptInt && type <= zvapi::PropertyValue::ptString;
}

// A name is text of at most kPropertyNameMaxBytes bytes of UTF-8, without control characters.
bool ValidName(const std::wstring& name) {
  // Surrogates are refused one by one, so where wchar_t has 16 bits a character above U+FFFF
  // cannot be part of a name. The limit counts UTF-8 bytes, not characters.
  if (name.empty()) return false;
  for (wchar_t c : name)
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || uint32_t(c) > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
  return Utf8(name).size() <= kPropertyNameMaxBytes;
}

// Little-endian: the loop starts at the highest byte, so 02 01 followed by six zeros gives 1 * 256
// + 2 = 258. The caller must have checked that eight bytes are left.
uint64_t ReadU64(std::string_view bytes, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
  return v;
}

// Counts from 1 for the reader: index 0 is reported as "property 1".
std::string EntryError(size_t index, const std::string& what) {
  return "property " + std::to_string(index + 1) + ": " + what;
}

}  // namespace

std::vector<PropertyDefinition> ShippedProperties() {
  return {{246705993156ULL, L"Thread marking", zvapi::PropertyValue::ptString, false}};
}

bool ParsePropertyLibrary(std::string_view bytes, std::vector<PropertyDefinition>& out,
                          std::string& error) {
  out.clear();
  // Each failure goes through here, so entries already parsed are dropped and the caller gets the
  // whole library or nothing.
  auto refuse = [&](std::string why) {
    out.clear();
    error = std::move(why);
    return false;
  };
  if (bytes.size() > kPropertyLibraryMaxBytes) return refuse("file too large");
  // Must come before the header bytes are indexed below, since a shorter input would be read past
  // its end.
  if (bytes.size() < kPropertyLibraryHeaderBytes || !std::equal(kMagic, kMagic + 4, bytes.begin()))
    return refuse("not a property library");
  if (static_cast<unsigned char>(bytes[4]) != kVersion)
    return refuse("version " + std::to_string(static_cast<unsigned char>(bytes[4])) + " not known");
  if (bytes[5] != 0) return refuse("reserved byte not 0");
  // The low byte comes first: 2C 01 is 44 + 256 = 300.
  const size_t count =
      static_cast<unsigned char>(bytes[6]) | size_t(static_cast<unsigned char>(bytes[7])) << 8;
  if (count > kPropertyLibraryMaxProperties) return refuse("too many properties");
  size_t at = kPropertyLibraryHeaderBytes;
  for (size_t i = 0; i < count; ++i) {
    // Written as a subtraction because at never passes the size, so it cannot wrap; the same holds
    // for the name's check below.
    if (bytes.size() - at < kPropertyEntryFixedBytes) return refuse(EntryError(i, "cut short"));
    PropertyDefinition d;
    d.id = ReadU64(bytes, at);
    const unsigned type = static_cast<unsigned char>(bytes[at + 8]);
    const unsigned flags = static_cast<unsigned char>(bytes[at + 9]);
    const size_t length = static_cast<unsigned char>(bytes[at + 10]);
    at += kPropertyEntryFixedBytes;
    if (d.id == 0) return refuse(EntryError(i, "number 0"));
    if (!KnownType(type))
      return refuse(EntryError(i, "value type " + std::to_string(type) + " not known"));
    // Any bit besides read-only is refused: flags of 3 leave 2 after the mask.
    if (flags & ~unsigned(kReadOnlyFlag)) return refuse(EntryError(i, "unknown flags"));
    if (bytes.size() - at < length) return refuse(EntryError(i, "cut short"));
    const std::string name(bytes.substr(at, length));
    at += length;
    d.name = Wide(name);
    // Wide marks what is no UTF-8 with a replacement character, so a faulty name reads back
    // different.
    if (!ValidName(d.name) || Utf8(d.name) != name) return refuse(EntryError(i, "bad name"));
    d.type = static_cast<zvapi::PropertyValue::Type>(type);
    d.readOnly = (flags & kReadOnlyFlag) != 0;
    for (const PropertyDefinition& earlier : out)
      if (earlier.id == d.id) return refuse(EntryError(i, "number repeated"));
    out.push_back(std::move(d));
  }
  // The count must account for the whole file: a count of 1 followed by two entries ends here.
  if (at != bytes.size()) return refuse("bytes after the last property");
  error.clear();
  return true;
}

// Builds the file in a local string and assigns out only at the end, so a refused list leaves out
// as it was. It refuses a zero or repeated number, an unknown type and a bad name, as the parser
// does.
bool WritePropertyLibrary(const std::vector<PropertyDefinition>& properties, std::string& out) {
  if (properties.size() > kPropertyLibraryMaxProperties) return false;
  std::string bytes(kMagic, 4);
  bytes += char(kVersion);
  bytes += '\0';
  bytes += char(properties.size() & 0xFF);
  bytes += char(properties.size() >> 8);
  for (size_t i = 0; i < properties.size(); ++i) {
    const PropertyDefinition& d = properties[i];
    if (d.id == 0 || !KnownType(unsigned(d.type)) || !ValidName(d.name)) return false;
    for (size_t k = 0; k < i; ++k)
      if (properties[k].id == d.id) return false;
    // Lowest byte first, the order ReadU64 expects.
    for (int b = 0; b < 8; ++b) bytes += char((d.id >> (8 * b)) & 0xFF);
    bytes += char(d.type);
    bytes += char(d.readOnly ? kReadOnlyFlag : 0);
    const std::string name = Utf8(d.name);
    // The length has a single byte, which is enough only while kPropertyNameMaxBytes is at most
    // 255.
    bytes += char(name.size());
    bytes += name;
  }
  out = std::move(bytes);
  return true;
}

zvapi::SmartPtr<PropertyDefinitions> ReadPropertyLibrary(const std::wstring& path,
                                                         std::string& error) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) {
    error = "no file";
    return nullptr;
  }
  // Never more than a file within the limits, and one byte to tell a larger one.
  std::string bytes(kPropertyLibraryMaxBytes + 1, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  // A file shorter than the buffer makes the read end in a failed state, which is normal here;
  // gcount tells how much arrived. A larger file fills the extra byte, and the parser then answers
  // "file too large".
  bytes.resize(size_t(in.gcount()));
  std::vector<PropertyDefinition> definitions;
  if (!ParsePropertyLibrary(bytes, definitions, error)) return nullptr;
  zvapi::SmartPtr<PropertyDefinitions> manager(new PropertyDefinitions(false));
  for (PropertyDefinition& d : definitions)
    manager->properties.emplace_back(new PropertyObject(std::move(d)));
  return manager;
}

// The pointer is borrowed from the properties list, which keeps the object alive; null when no
// definition has the number.
PropertyObject* PropertyDefinitions::Find(zvapi::NumericId id) const {
  for (const auto& p : properties)
    if (p->definition.id == id) return p.get();
  return nullptr;
}

zvapi::IPropertyPtr PropertyDefinitions::GetProperty(zvapi::NumericId id) {
  return zvapi::IPropertyPtr(Find(id));
}

zvapi::IPropertyPtr PropertyDefinitions::AddProperty(const zvapi::IPropertyPtr& source) {
  if (Host* host = Host::Current(); host && host->faults.Fails("AddProperty")) return nullptr;
  // A number already present answers null, not the existing property.
  if (!m_takesCopies || !source || Find(source->GetNumericId())) return nullptr;
  // The definition is copied, so the source and the new property are separate objects with the
  // same number. SetValue takes only the one returned here.
  PropertyDefinition d{source->GetNumericId(), source->GetName(), source->GetValueType(),
                       source->GetReadOnly()};
  if (!KnownType(unsigned(d.type))) return nullptr;
  properties.emplace_back(new PropertyObject(std::move(d)));
  return zvapi::IPropertyPtr(properties.back().get());
}

bool PropertyDefinitions::SetValue(int object, const zvapi::IPropertyPtr& property,
                                   const zvapi::PropertyValue& value) {
  if (Host* host = Host::Current(); host && host->faults.Fails("SetPropertyValue")) return false;
  // Only this document's own definitions, and only values of their type.
  PropertyObject* own = property ? Find(property->GetNumericId()) : nullptr;
  // An equal number is not enough: the source once given to AddProperty is found by number but is
  // another object, so it is refused.
  if (!own || !zvapi::IsSameObject(zvapi::IPropertyPtr(own), property) ||
      value.GetType() != own->definition.type)
    return false;
  auto& values = m_values[object];
  // A second value for the same property replaces the first in place, so properties stay in the
  // order they were first set.
  for (auto& [id, v] : values)
    if (id == own->definition.id) {
      v = value;
      return true;
    }
  values.emplace_back(own->definition.id, value);
  return true;
}

std::string PropertyDefinitions::ValuesJson(int object) const {
  auto it = m_values.find(object);
  // An object without values gives an empty string, not an empty JSON object.
  if (it == m_values.end() || it->second.empty()) return {};
  JsonObject out;
  for (const auto& [id, v] : it->second) {
    const std::string key = std::to_string(id);
    switch (v.GetType()) {
      case zvapi::PropertyValue::ptInt: out.Set(key, v.AsInt()); break;
      case zvapi::PropertyValue::ptDouble: out.Set(key, DumpNumber(v.AsDouble())); break;
      case zvapi::PropertyValue::ptBool: out.Set(key, v.AsBool()); break;
      case zvapi::PropertyValue::ptString: out.Set(key, v.AsString()); break;
      case zvapi::PropertyValue::ptNone: out.Set(key, nullptr); break;
    }
  }
  return out.ToJson();
}

}  // namespace host
