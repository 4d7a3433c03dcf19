// The library's front door: the exported entry points and the callbacks handed to the host.
#include "zellib.h"

#include <cstdint>
#include <memory>

#include "Commands.h"
#include "Events/ABaseEvent.h"
#include "Events/BaseEvent.h"
#include "Events/LibraryMngEvent.h"
#include "FindAndReplaceManager.h"
#include "HostEdge.h"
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

int RunCurrentDoc() { return currentCommandDocument; }

bool OldHoleCommand(int command) { return command >= 1 && command <= 11; }

namespace {

// Calls a command's entry when the active document is the kind it needs.
void Dispatch(const CommandRow* row, const CommandCall& call) {
  if (!row || !row->entry) return;
  switch (row->needs) {
    case Needs::Anything: break;
    case Needs::Doc2D:
      if (!call.doc2D) return;
      break;
    case Needs::Doc2DOrWarn:
      if (!call.doc2D) {
        LibMessage(IDS_NO_DOC2D_ERROR, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
        return;
      }
      break;
    case Needs::Doc3D:
      if (!call.doc3D) return;
      break;
  }
  row->entry(call);
}

// The reason of a command of the 2D rules without a 2D document.
int No2DReason(const zvapi::IZelvraDocumentPtr& doc) {
  return zvapi::QueryPtr<zvapi::IZelvraDocument3D>(doc) ? IDS_NO_SKETCH_ERROR : IDS_NO_DOC2D_ERROR;
}

bool IsRuningNoModalCommand(int comm, int docReference) {
  if (docReference == 0) return false;
  auto it = runingCommands.find(docReference);
  return it != runingCommands.end() && it->second == comm;
}

}  // namespace

void RunCommand(unsigned int commandId, zvapi::zvRunCommandModeEnum mode) {
  if (!zelvraApp) return;
  FromHostVoid([&] {
    AdviseLibraryMngEvent(nullptr);
    zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument();
    const CommandCall call{int(commandId), zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc),
                           zvapi::QueryPtr<zvapi::IZelvraDocument3D>(doc)};
    currentCommandId = int32_t(commandId);
    currentCommandDocument = GetDocumentReference(doc.get());
    Dispatch(commandId <= unsigned(INT32_MAX) ? FindCommand(int(commandId)) : nullptr, call);
  });
  currentCommandId = 0;
  currentCommandDocument = 0;
}

namespace {

void CommandState(int commandId, bool& enable, int& checked, std::wstring& fullReason) {
  if (!zelvraApp) return;
  zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument();
  checked = IsRuningLibCommand(commandId, doc) ? 1 : 0;
  if (commandId <= 0) return;

  const CommandRow* row = FindCommand(commandId);
  if (!row) return;
  int reason = 0;
  switch (row->menu) {
    case MenuRule::Doc2D:
      enable = bool(zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc));
      if (!enable) reason = No2DReason(doc);
      break;
    case MenuRule::Selection:
      if (!zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc)) {
        enable = false;
        reason = No2DReason(doc);
      } else {
        enable = AnySelectedObjs();
        if (!enable) reason = IDS_NO_SELECT2;
      }
      break;
    case MenuRule::Specification: {
      enable = bool(zvapi::QueryPtr<zvapi::ISpecificationDocument>(doc));
      if (!enable && doc)
        if (zvapi::ISpecificationDescriptionsPtr descriptions = doc->GetSpecificationDescriptions())
          enable = descriptions->GetState() == zvapi::zvSlaveActive;
      if (!enable) reason = ONLY_SPC;
      break;
    }
    case MenuRule::Doc3D:
      enable = bool(zvapi::QueryPtr<zvapi::IZelvraDocument3D>(doc));
      if (!enable) reason = IDS_NO_DOC3D_ERROR;
      checked = 0;
      break;
    case MenuRule::Always: enable = true; break;
    case MenuRule::FindPanel:
      enable = true;
      checked = replaceManager && replaceManager->IsCreated() ? 1 : 0;
      break;
    case MenuRule::Host: break;
  }
  if (reason == 0) return;
  const std::wstring text = LoadStr(reason);
  if (!text.empty()) fullReason = LoadStr(IDS_DISABLE_REASON) + L"\n" + text;
}

}  // namespace

void LibCommandState(int commandId, bool& enable, int& checked, std::wstring& fullReason) {
  FromHostVoid([&] { CommandState(commandId, enable, checked, fullReason); });
}

bool IsRuningLibCommand(int comm, const zvapi::IZelvraDocumentPtr& doc) {
  const int32_t reference = GetDocumentReference(doc.get());
  if (comm <= 0) return false;
  if (reference > 0 && currentCommandId == comm && currentCommandDocument == reference) return true;
  return IsRuningNoModalCommand(comm, reference);
}

void OnRunNoModalCommand(const zvapi::IZelvraDocumentPtr& doc, int commandId) {
  if (!doc) return;
  runingCommands[GetDocumentReference(doc.get())] = commandId;
}

void OnStopNoModalCommand(const zvapi::IZelvraDocumentPtr& doc) {
  if (!doc) return;
  runingCommands[GetDocumentReference(doc.get())] = 0;
}

bool AnySelectedObjs() {
  zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  if (!doc2D) return false;
  zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager();
  return selection && !selection->GetSelectedObjects().empty();
}

ZELLIB_EXPORT bool LoadZelvraLibrary(zvapi::IApplication& app,
                                     zvapi::IZelvraLibraryActions& libraryActions) {
  zelvraApp = &app;

  libraryActions.SetRunCommand(RunCommand);
  libraryActions.SetCommandState(LibCommandState);
  libraryActions.SetMenuId([] { return IDR_LIBID; });
  libraryActions.SetHotPointsFactory(
      [](zvapi::IZelvraAPIObjectPtr object) -> zvapi::ILibraryHotPointsObject* {
        return FromHost<zvapi::ILibraryHotPointsObject*>(
            nullptr, [&] { return LibObjInterfaceEntry(object); });
      });
  libraryActions.SetPropertiesFactory(
      [](zvapi::IZelvraAPIObjectPtr object) -> zvapi::ILibraryPropertiesObject* {
        return FromHost<zvapi::ILibraryPropertiesObject*>(
            nullptr, [&] { return AsPropertiesObject(LibObjInterfaceEntry(object)); });
      });
  libraryActions.SetCreateCopy([](zvapi::IZelvraAPIObjectPtr object) {
    FromHostVoid([&] { RunCreateCopyProcess(object); });
  });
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

// The host may unmap the library right after this: nothing of ours may stay subscribed to a
// host event source.
ZELLIB_EXPORT void UnloadZelvraLibrary() {
  if (replaceManager) {
    FindAndReplaceManager* manager = replaceManager;
    replaceManager = nullptr;
    delete manager;
  }
  // The library-manager sink is also listed with the other sinks; let its owner end it first.
  libEvent.reset();
  ABaseEvent::TerminateEvents();
  // The application adapter keeps its subscription through a registry-wide disconnect.
  for (BaseEvent* adapter : BaseEvent::m_eventList) adapter->Unadvise();
  BaseEvent::TerminateEvents();
}
