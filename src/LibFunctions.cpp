// The library's identity, folders and help in the host; resource texts and message boxes.
#include "LibFunctions.h"

#include <filesystem>
#include <system_error>

#include "LibPaths.h"
#include "zellib.h"
#include "zellib_res.h"

namespace fs = std::filesystem;

zvapi::IProceduresLibraryPtr GetLibrary() {
  static zvapi::IProceduresLibraryPtr res;
  if (!res && zelvraApp) {
    if (zvapi::ILibraryManagerPtr manager = zelvraApp->GetLibraryManager())
      if (zvapi::IProceduresLibrariesPtr libraries = manager->GetProceduresLibraries())
        res = libraries->GetItem(libName);
  }
  return res;
}

zvapi::ISystemSettingsPtr GetSystemSettings() {
  static zvapi::ISystemSettingsPtr settings;
  if (!settings && zelvraApp) settings = zelvraApp->GetSystemSettings();
  return settings;
}

const std::wstring& GetLibraryIconFont() {
  static std::wstring font;
  if (font.empty())
    if (zvapi::IProceduresLibraryPtr library = GetLibrary()) font = library->GetIconFontName();
  return font;
}

void OpenHelp(int helpId) {
  if (zvapi::IProceduresLibraryPtr library = GetLibrary()) library->OpenHelp(helpId);
}

const std::wstring& GetRelativeLibraryPath() {
  static std::wstring relativeLibraryPath;
  if (relativeLibraryPath.empty()) {
    zvapi::IProceduresLibraryPtr library = GetLibrary();
    zvapi::ISystemSettingsPtr settings = GetSystemSettings();
    if (library && settings)
      relativeLibraryPath = zl::RelativeLibraryPath(
          library->GetFilePath(), settings->GetSystemPath(zvapi::zvApplications));
  }
  return relativeLibraryPath;
}

namespace {

// The test mode's data root: a folder of our own under the temporary folder.
fs::path GetTempApi() {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path() : zl::PrivateTempFolder(temp, L"API");
}

}  // namespace

bool GetFullFileNameFromLibraryDir(const std::wstring& inFileName, std::wstring& outFileName) {
  zvapi::ITestsService* tests = GetTestsService();
  const bool testMode = tests && tests->IsTestMode();
  fs::path candidate;
  if (testMode) {
    const fs::path root = GetTempApi();
    if (!root.empty()) candidate = zl::DataFileCandidate(true, root / L"ShapesAndFigs", {}, inFileName);
  } else if (zvapi::IProceduresLibraryPtr library = GetLibrary()) {
    candidate = zl::DataFileCandidate(false, {}, library->GetFilePath(), inFileName);
  }
  std::error_code ec;
  if (candidate.empty() || !fs::exists(candidate, ec)) return false;
  outFileName = candidate.wstring();
  return true;
}

int IsZellibObj(const zvapi::IMacroObjectPtr& obj) {
  if (!obj) return 0;
  zvapi::IUserParametersPtr parameters = obj->GetUserParameters();
  zvapi::IProceduresLibraryPtr library = GetLibrary();
  if (!parameters || !library) return 0;
  // An empty identity names no library, so it never matches.
  const std::wstring identity = library->GetIdentityString();
  if (identity.empty() || parameters->GetLibraryIdentity() != identity) return 0;
  return parameters->GetObjectType();
}

void ActivateLibToolbarSet() {
  if (!zelvraApp) return;
  if (zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument())
    doc->ActivateToolbarSet(L"ZelLib_toolBarSet");
}

void* GetModule() { return &resourceModule; }

std::wstring LoadStr(int strId) {
  zvapi::IProceduresLibraryPtr library = GetLibrary();
  if (!library) return {};
  zvapi::IZelvraDictionaryPtr dictionary = library->GetDictionary();
  if (!dictionary) return {};
  return dictionary->GetText(GetModule(), strId);
}

int LibMessageWithCaption(const std::wstring& text, const std::wstring& caption,
                          zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  if (!zelvraApp) return zvapi::zvButtonCancel;
  return zelvraApp->MessageBox(text, caption, dialogType, dialogButtons, showModal);
}

int LibMessageWithCaption(int textId, int captionId, zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessageWithCaption(LoadStr(textId), LoadStr(captionId), dialogType, dialogButtons,
                               showModal);
}

int LibMessage(const std::wstring& str, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessageWithCaption(str, LoadStr(IDR_LIBID_DISPLAY), dialogType, dialogButtons,
                               showModal);
}

int LibMessage(int strId, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal) {
  return LibMessage(LoadStr(strId), dialogType, dialogButtons, showModal);
}

int ShowMessageDialog(zvapi::WindowHandle parent, int textId, int captionId, int explanationId,
                      int positiveButtonId, int negativeButtonId, int cancelButtonId, int helpId,
                      zvapi::zvMessageButtonSetEnum dialogButtons,
                      zvapi::zvMessageTypeEnum dialogType, bool showModal) {
  if (!zelvraApp) return zvapi::zvButtonCancel;
  return zelvraApp->MessageDialog(parent, LoadStr(textId), LoadStr(captionId),
                                  LoadStr(explanationId), dialogType, dialogButtons, showModal,
                                  LoadStr(positiveButtonId), LoadStr(negativeButtonId),
                                  LoadStr(cancelButtonId), helpId, std::wstring());
}

void CheckForError(zvapi::ErrorType errorType, const std::wstring& errorMessage) {
  if (!zelvraApp) return;
  zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError();
  if (!error || error->GetErrorType() != errorType) return;
  LibMessage(errorMessage, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  error->ClearError();
}

void CheckForError(zvapi::ErrorType errorType, int errorMessageId) {
  CheckForError(errorType, LoadStr(errorMessageId));
}
