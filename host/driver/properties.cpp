// The host's object-properties panel on a library object: listing its properties, the user's
// values and the markers of properties.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/driver/driver.h"
#include "host/texts.h"
#include "zvapi/libobjects.h"

namespace host {

namespace {

// The user's text read as a value of the type the panel shows; nullopt when it is none.
std::optional<zvapi::PropertyValue> ReadAs(zvapi::PropertyValue::Type type,
                                           const std::wstring& text) {
  const std::string narrow = Utf8(text);
  char* end = nullptr;
  switch (type) {
    case zvapi::PropertyValue::ptInt: {
      errno = 0;
      const long v = std::strtol(narrow.c_str(), &end, 10);
      if (narrow.empty() || *end || errno || v < INT_MIN || v > INT_MAX) return std::nullopt;
      return zvapi::PropertyValue(int(v));
    }
    case zvapi::PropertyValue::ptDouble: {
      const double v = std::strtod(narrow.c_str(), &end);
      if (narrow.empty() || *end || !std::isfinite(v)) return std::nullopt;
      return zvapi::PropertyValue(v);
    }
    case zvapi::PropertyValue::ptBool:
      if (narrow == "1" || narrow == "true") return zvapi::PropertyValue(true);
      if (narrow == "0" || narrow == "false") return zvapi::PropertyValue(false);
      return std::nullopt;
    default: return zvapi::PropertyValue(text);
  }
}

// The panel's listing through an adapter: the group, GetProperty from 0 until false, then
// UpdateProperty for each; captions the library did not set come from its dictionary.
Driver::PropertiesView List(zvapi::ILibraryPropertiesObject& adapter,
                            const zvapi::IZelvraDictionaryPtr& dictionary) {
  Driver::PropertiesView view;
  view.group = adapter.GetGroupName();
  for (int index = 0; index < 256; ++index) {
    zvapi::SmartPtr<PropertyParam> param(new PropertyParam);
    if (!adapter.GetProperty(index, zvapi::IPropertyParamPtr(param.get()))) break;
    view.properties.push_back(param);
  }
  for (const zvapi::SmartPtr<PropertyParam>& param : view.properties) {
    adapter.UpdateProperty(zvapi::IPropertyParamPtr(param.get()));
    if (!param->caption && param->module && dictionary)
      param->caption = dictionary->GetText(param->module, param->id);
  }
  return view;
}

}  // namespace

zvapi::IZelvraDictionaryPtr Driver::LibraryDictionary() {
  const zvapi::IProceduresLibraryPtr library =
      m_host->Libraries().GetProceduresLibraries()->GetItem(m_options.key);
  return library ? library->GetDictionary() : nullptr;
}

std::optional<Driver::PropertiesView> Driver::Properties(int id) {
  zvapi::ILibraryPropertiesObjectPtr adapter(Doc2D() ? PropertiesFactory(id) : nullptr);
  if (!adapter) return std::nullopt;
  return List(*adapter, LibraryDictionary());
}

std::optional<int> Driver::ApplyProperty(int id, int propertyId, const std::wstring& value) {
  zvapi::ILibraryPropertiesObjectPtr adapter(Doc2D() ? PropertiesFactory(id) : nullptr);
  if (!adapter) return std::nullopt;
  // The panel is listed first; the user then changes one of its properties.
  const PropertiesView view = List(*adapter, LibraryDictionary());
  for (const zvapi::SmartPtr<PropertyParam>& param : view.properties) {
    if (param->id != propertyId) continue;
    const std::optional<zvapi::PropertyValue> typed = ReadAs(param->value.GetType(), value);
    if (!typed) return std::nullopt;
    // The panel takes no number outside the property's limits.
    const bool number = typed->GetType() == zvapi::PropertyValue::ptInt ||
                        typed->GetType() == zvapi::PropertyValue::ptDouble;
    if (number && ((param->minimum && typed->AsDouble() < *param->minimum) ||
                   (param->maximum && typed->AsDouble() > *param->maximum)))
      return std::nullopt;
    param->value = *typed;
    if (typed->GetType() == zvapi::PropertyValue::ptString)
      param->groupText = Serialize(FromPlain(typed->AsString()));
    return adapter->ApplyProperty(zvapi::IPropertyParamPtr(param.get()));
  }
  return std::nullopt;
}

std::optional<Driver::MarkerPoint> Driver::PropertyMarker(int id, int propertyId, int point) {
  zvapi::ILibraryPropertiesObjectPtr adapter(Doc2D() ? PropertiesFactory(id) : nullptr);
  if (!adapter) return std::nullopt;
  zvapi::SmartPtr<MouseEnterLeaveParameters> parameters(new MouseEnterLeaveParameters);
  MarkerPoint out;
  out.result = adapter->GetMouseEnterLeavePoint(
      propertyId, point, zvapi::IMouseEnterLeaveParametersPtr(parameters.get()));
  out.x = parameters->GetX();
  out.y = parameters->GetY();
  out.valid = parameters->GetValid();
  return out;
}

}  // namespace host
