// The library's front door: the exported entry points and the callbacks handed to the host.
#include "zellib.h"

#include <memory>

#include "AlignObjects.h"
#include "Approximation.h"
#include "CalcProfileParam.h"
#include "ContourOperations.h"
#include "DecomposeSpecification.h"
#include "EvenObjects.h"
#include "Events/ABaseEvent.h"
#include "Events/BaseEvent.h"
#include "Events/LibraryMngEvent.h"
#include "ExportPointsCoordinates.h"
#include "FillAndHatchConvertor.h"
#include "FindAndReplaceManager.h"
#include "Hole/Holes.h"
#include "Hole/MaleThread.h"
#include "LayerHelper.h"
#include "LibCfgDlg.h"
#include "LibFunctions.h"
#include "LibObject.h"
#include "ObjSimilarity.h"
#include "OldElements.h"
#include "SelectDim.h"
#include "SpcColumnsHandling/SpcColumnsHandling.h"
#include "TestClose.h"
#include "TextOnCurve/TextOnCurve.h"
#include "TransformObjects.h"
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

constexpr int IDS_NO_DOC2D_ERROR = 586;
constexpr int IDS_NO_SKETCH_ERROR = 587;
constexpr int IDS_NO_DOC3D_ERROR = 588;
constexpr int IDS_NO_SELECT2 = 580;
constexpr int ONLY_SPC = 137;
constexpr int IDS_DISABLE_REASON = 664;

zvapi::IMacroObjectPtr EditedLibraryObject(const zvapi::IZelvraDocument2DPtr& doc2D) {
  return doc2D ? doc2D->GetEditedLibraryObject() : nullptr;
}

void Dispatch(unsigned int commandId, const zvapi::IZelvraDocument2DPtr& doc2D,
              const zvapi::IZelvraDocument3DPtr& doc3D) {
  const bool is2D = bool(doc2D);
  switch (commandId) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 49: case 50: case 51: case 52: case 53: case 55:
      if (is2D) HoleCommand(int(commandId));
      break;
    case 4: case 76:
      if (is2D) MaleThreadCommand(int(commandId));
      break;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
    case 29:
      if (is2D) ConvertOldMacroToFragment(EditedLibraryObject(doc2D));
      break;
    case 22:
      DecomposeSpecification();
      break;
    case 23: case 46:
      if (is2D) (new ApproximationContour(int(commandId)))->RunProcess();
      break;
    case 24: {
      if (!replaceManager) replaceManager = new FindAndReplaceManager;
      if (replaceManager->IsCreated()) {
        FindAndReplaceManager* manager = replaceManager;
        replaceManager = nullptr;
        delete manager;
      } else {
        replaceManager->MakeNewTab();
      }
      break;
    }
    case 25:
      CalcProfileParam();
      break;
    case 27:
      if (is2D) {
        SelectDim selectDim;
        selectDim.Generate(true, true);
      }
      break;
    case 34:
      SpcColumnsHandlingCommand();
      break;
    case 37:
      if (is2D) (new Evener())->RunProcess();
      break;
    case 38:
      if (is2D) (new ObjectSimilarity())->RunProcess();
      break;
    case 39:
      HideSelectedObjects();
      break;
    case 40:
      if (is2D) {
        SelectDim selectDim;
        selectDim.Associate(true);
      }
      break;
    case 41:
      AllDocument();
      break;
    case 42:
      SelectArea();
      break;
    case 43:
      AllStileBase();
      break;
    case 44: case 77:
      if (is2D)
        (new TextOnCurve(EditedLibraryObject(doc2D)))->RunProcess();
      else
        LibMessage(IDS_NO_DOC2D_ERROR, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
      break;
    case 45:
      if (is2D) {
        TextOnCurveRedrawer redrawer;
        redrawer.RunTextOnCurveRedrawer();
      } else {
        LibMessage(IDS_NO_DOC2D_ERROR, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
      }
      break;
    case 47:
      if (is2D) (new BooleanContour())->RunProcess();
      break;
    case 48:
      if (is2D) (new BoundaryContour())->RunProcess();
      break;
    case 56:
      if (is2D) UpdateHolesOnCurves(56);
      break;
    case 57: case 58:
      if (is2D) (new FillAndHatchConvertor(int(commandId)))->RunProcess();
      break;
    case 59: TransformObjects(ROTATE_LEFT); break;
    case 60: TransformObjects(ROTATE_RIGHT); break;
    case 61: TransformObjects(ROTATE_180); break;
    case 62: TransformObjects(GROUP_ROTATE_LEFT); break;
    case 63: TransformObjects(GROUP_ROTATE_RIGHT); break;
    case 64: TransformObjects(GROUP_ROTATE_180); break;
    case 65: TransformObjects(FLIP_VERTICAL); break;
    case 66: TransformObjects(FLIP_HORIZONTAL); break;
    case 67: TransformObjects(GROUP_FLIP_VERTICAL); break;
    case 68: TransformObjects(GROUP_FLIP_HORIZONTAL); break;
    case 69: AlignObjects(LEFT); break;
    case 70: AlignObjects(RIGHT); break;
    case 71: AlignObjects(TOP); break;
    case 72: AlignObjects(BOTTOM); break;
    case 73: AlignObjects(MIDDLE_VERTICAL); break;
    case 74: AlignObjects(MIDDLE_HORIZONTAL); break;
    case 75: AlignObjects(CENTER); break;
    case 80:
      if (doc3D) (new ExportPointsCoordinates())->RunProcess();
      break;
    case 100:
      OpenHelp(0);
      break;
    default:
      // 54 keys a record of the configuration file; the other numbers have no command.
      break;
  }
}

enum class Rule { Doc2D, Selection, Specification, Doc3D, Always, FindPanel, Host };

Rule RuleOf(int commandId) {
  switch (commandId) {
    case 23: case 25: case 27: case 37: case 38: case 40: case 41: case 43: case 44: case 45:
    case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55:
    case 56: case 57: case 58: case 76: case 77:
      return Rule::Doc2D;
    case 39: case 42:
      return Rule::Selection;
    case 34:
      return Rule::Specification;
    case 80:
      return Rule::Doc3D;
    case 22: case 100:
      return Rule::Always;
    case 24:
      return Rule::FindPanel;
    default:
      return commandId >= 59 && commandId <= 75 ? Rule::Selection : Rule::Host;
  }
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
  AdviseLibraryMngEvent(nullptr);

  zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument();
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc);
  zvapi::IZelvraDocument3DPtr doc3D = zvapi::QueryPtr<zvapi::IZelvraDocument3D>(doc);

  currentCommandId = int32_t(commandId);
  currentCommandDocument = GetDocumentReference(doc.get());
  Dispatch(commandId, doc2D, doc3D);
  currentCommandId = 0;
  currentCommandDocument = 0;
}

void LibCommandState(int commandId, bool& enable, int& checked, std::wstring& fullReason) {
  if (!zelvraApp) return;
  zvapi::IZelvraDocumentPtr doc = zelvraApp->GetActiveDocument();
  checked = IsRuningLibCommand(commandId, doc) ? 1 : 0;
  if (commandId <= 0) return;

  int reason = 0;
  switch (RuleOf(commandId)) {
    case Rule::Doc2D:
      enable = bool(zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc));
      if (!enable) reason = No2DReason(doc);
      break;
    case Rule::Selection:
      if (!zvapi::QueryPtr<zvapi::IZelvraDocument2D>(doc)) {
        enable = false;
        reason = No2DReason(doc);
      } else {
        enable = AnySelectedObjs();
        if (!enable) reason = IDS_NO_SELECT2;
      }
      break;
    case Rule::Specification: {
      enable = bool(zvapi::QueryPtr<zvapi::ISpecificationDocument>(doc));
      if (!enable && doc)
        if (zvapi::ISpecificationDescriptionsPtr descriptions = doc->GetSpecificationDescriptions())
          enable = descriptions->GetState() == zvapi::zvSlaveActive;
      if (!enable) reason = ONLY_SPC;
      break;
    }
    case Rule::Doc3D:
      enable = bool(zvapi::QueryPtr<zvapi::IZelvraDocument3D>(doc));
      if (!enable) reason = IDS_NO_DOC3D_ERROR;
      checked = 0;
      break;
    case Rule::Always:
      enable = true;
      break;
    case Rule::FindPanel:
      enable = true;
      checked = replaceManager && replaceManager->IsCreated() ? 1 : 0;
      break;
    case Rule::Host:
      break;
  }
  if (reason == 0) return;
  const std::wstring text = LoadStr(reason);
  if (!text.empty()) fullReason = LoadStr(IDS_DISABLE_REASON) + L"\n" + text;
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
  if (!zelvraApp) return false;
  zvapi::IZelvraDocument2DPtr doc2D =
      zvapi::QueryPtr<zvapi::IZelvraDocument2D>(zelvraApp->GetActiveDocument());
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
