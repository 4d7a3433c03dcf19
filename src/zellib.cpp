// The library's front door: the exported entry points and the callbacks handed to the host.
#include "zellib.h"

#include <memory>

#include "LibCfgDlg.h"
#include "LibFunctions.h"
#include "LibObject.h"
#include "zellib_res.h"

#define ZELLIB_EXPORT extern "C" __attribute__((visibility("default")))

zvapi::IApplication* zelvraApp = nullptr;
int32_t currentCommandId = 0;
int32_t currentCommandDocument = 0;
FindAndReplaceManager* replaceManager = nullptr;

namespace {
// Present only in the host's automated-test mode: removes the configuration file now and again
// when the library's statics are destroyed. Declared before the register so that it is destroyed
// after it, as the entry unit's statics are torn down in reverse order.
std::unique_ptr<ConfigDeleter> cfgDeleter;
}  // namespace

std::map<int32_t, int32_t> runingCommands;

int32_t GetDocumentReference(zvapi::IAPIObject* document) {
  zvapi::ITransferService* transfer = GetTransferService();
  return transfer ? transfer->GetDocumentReference(document) : 0;
}

void GetApplicationVersion(int& major, int& minor, int& release, int& build) {
  major = 25;
  minor = 0;
  release = 0;
  build = 2693;
}

void RunCommand(unsigned int commandId, zvapi::zvRunCommandModeEnum mode) {}

void LibCommandState(int commandId, bool& enable, int& checked, std::wstring& fullReason) {}

ZELLIB_EXPORT bool LoadZelvraLibrary(zvapi::IApplication& app,
                                     zvapi::IZelvraLibraryActions& libraryActions) {
  zelvraApp = &app;

  libraryActions.SetRunCommand(RunCommand);
  libraryActions.SetCommandState(LibCommandState);
  libraryActions.SetMenuId([] { return IDR_LIBID; });
  libraryActions.SetHotPointsFactory(
      [](zvapi::IZelvraAPIObjectPtr object) -> zvapi::ILibraryHotPointsObject* {
        return LibObjInterfaceEntry(object);
      });
  libraryActions.SetPropertiesFactory(
      [](zvapi::IZelvraAPIObjectPtr object) -> zvapi::ILibraryPropertiesObject* {
        return AsPropertiesObject(LibObjInterfaceEntry(object));
      });
  libraryActions.SetCreateCopy(RunCreateCopyProcess);
  libraryActions.SetVersion(GetApplicationVersion);

  LoadResources(app);

  zvapi::ITestsService* tests = GetTestsService();
  if (tests && tests->IsTestMode()) {
    // The new deleter removes the file before the one from an earlier load is let go.
    auto deleter = std::make_unique<ConfigDeleter>();
    cfgDeleter.swap(deleter);
  }
  return true;
}

ZELLIB_EXPORT void UnloadZelvraLibrary() {}
