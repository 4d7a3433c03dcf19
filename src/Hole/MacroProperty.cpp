#include "Hole/MacroProperty.h"

#include "LibFiles.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

// The definition of a property from the property library in the host's system-files folder.
zvapi::IPropertyPtr LibraryProperty(zvapi::NumericId id) {
  const zvapi::ISystemSettingsPtr settings = GetSystemSettings();
  if (!settings || !zelvraApp) return nullptr;
  const std::wstring folder = settings->GetSystemPath(zvapi::zvSystemFiles);
  const std::filesystem::path path = zl::HostPath(folder);
  // A folder name without a file-system form names no file of ours.
  if (path.empty() && !folder.empty()) return nullptr;
  const zvapi::IPropertyMngPtr library =
      zelvraApp->OpenPropertyLibrary(zl::HostName(path / "properties.wqm"));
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
