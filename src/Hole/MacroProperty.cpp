#include "Hole/MacroProperty.h"

#include <filesystem>

#include "LibFunctions.h"
#include "zellib.h"

namespace {

// The definition of a property from the property library in the host's system-files folder.
zvapi::IPropertyPtr LibraryProperty(zvapi::NumericId id) {
  const zvapi::ISystemSettingsPtr settings = GetSystemSettings();
  if (!settings || !zelvraApp) return nullptr;
  const std::filesystem::path path =
      std::filesystem::path(settings->GetSystemPath(zvapi::zvSystemFiles)) / "properties.wqm";
  const zvapi::IPropertyMngPtr library = zelvraApp->OpenPropertyLibrary(path.wstring());
  return library ? library->GetProperty(id) : nullptr;
}

}  // namespace

bool SetMacroProperty(const zvapi::IZelvraDocument2DPtr& doc2D, const zvapi::IMacroObjectPtr& macro,
                      zvapi::NumericId id, const zvapi::PropertyValue& data, bool readOnly) {
  if (!macro || !zelvraApp || !doc2D) return false;
  const zvapi::IPropertyMngPtr properties = doc2D->GetPropertyMng();
  if (!properties) return false;
  zvapi::IPropertyPtr property = properties->GetProperty(id);
  if (!property) {
    if (const zvapi::IPropertyPtr source = LibraryProperty(id))
      property = properties->AddProperty(source);
    if (!property) return false;
    // Only a definition copied here takes the flag: one the drawing had keeps its own.
    property->SetReadOnly(readOnly);
    property->Apply();
  }
  const zvapi::IPropertyKeeperPtr keeper = zvapi::QueryPtr<zvapi::IPropertyKeeper>(macro);
  return keeper && keeper->SetPropertyValue(property, data, false);
}
