// Enumerations of the host shared by several interface families.
#pragma once

namespace zvapi {

enum zvMessageTypeEnum {
  zvMessageError = 16,
  zvMessageQuestion = 32,
  zvMessageWarning = 48,
  zvMessageInformation = 64,
};

enum zvMessageButtonSetEnum {
  zvButtonSetOk = 0,
  zvButtonSetOkCancel = 1,
  zvButtonSetYesNoCancel = 3,
  zvButtonSetYesNo = 4,
};

enum zvMessageButtonEnum {
  zvButtonOk = 1,
  zvButtonCancel = 2,
  zvButtonYes = 6,
  zvButtonNo = 7,
};

// Codes of the host's last-error object; 1 to 218 are etError1 to etError218.
enum ErrorType {
  etNoTXTDocument = -8,
  etNo3dDocument = -7,
  etNoAllDocument = -6,
  etNoSPCDocument = -5,
  etLibraryClose = -4,
  etNoPreView = -3,
  etNoDocument = -2,
  etAbort = -1,
  etSuccess = 0,
  etError1 = 1,
  etError10 = 10,
  etError218 = 218,
};

enum zvRunCommandModeEnum {
  zvRunCommandMenu = 0,
  zvRunCommandToolbar = 1,
  zvRunCommandEdit = 2,
};

enum zvSystemPathTypeEnum {
  zvSystemFiles = 0,
  zvApplications = 1,
  zvConfigurations = 3,
  zvTemplates = 8,
};

enum zvDocumentTypeEnum {
  zvDocumentUnknown = 0,
  zvDocumentDrawing = 1,
  zvDocumentFragment = 2,
  zvDocumentSpecification = 3,
  zvDocumentPart = 4,
  zvDocumentAssembly = 5,
  zvDocumentTextual = 6,
  zvDocumentTechnologyAssembly = 7,
};

// State of the specification descriptions attached to a document.
// How a document is closed.
enum DocumentCloseOptions {
  zvDocumentCloseWithoutSaving = 0,
  zvDocumentCloseSave = 1,
};

enum zvSlaveActiveEnum {
  zvSlaveNone = 0,
  zvSlaveInactive = 1,
  zvSlaveActive = 2,
};

// Kinds of the parameter and result objects a document makes on request.
enum ZelvraAPIObjectTypeEnum {
  zvObjectUnknown = 0,
  zvObjectThreadDialogParam = 10119,
  zvObjectChoiceMaterialDialogParam = 10135,
  zvObjectParametrizationParam = 10139,
  zvObjectInertiaProperties = 10141,
  zvObjectMassInertiaProperties = 10142,
  zvObjectInertiaPropertiesCalculateParam = 10143,
  zvObjectMassInertiaPropertiesCalculateParam = 10144,
  zvObjectRemoteElement = 13109,
  zvObjectCopyObjectParam = 13137,
};

// Kinds of host event an adapter listens to.
enum zvNotifyType {
  ntZelvraObjectNotify = 1,
  ntDocumentFileNotify = 2,
  ntObject2DNotify = 4,
};

}  // namespace zvapi
