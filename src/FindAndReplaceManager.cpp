#include "FindAndReplaceManager.h"

#include "LibFunctions.h"
#include "zellib.h"

FindAndReplaceManager::FindAndReplaceManager() = default;

FindAndReplaceManager::~FindAndReplaceManager() = default;

// The panel itself is not built yet, so it never opens.
bool FindAndReplaceManager::IsCreated() const { return false; }

void FindAndReplaceManager::MakeNewTab() {
  if (!zelvraApp) return;
  if (!zelvraApp->GetActiveDocument()) {
    LibMessageWithCaption(IDS_NFR_NOPEN_DOCS, IDS_NEW_FIND_REPACLE, zvapi::zvMessageInformation,
                          zvapi::zvButtonSetOk, false);
    return;
  }
}

void FindAndReplaceManager::AdviseDoc(const zvapi::IZelvraDocumentPtr& doc) {}

void FindAndReplaceManager::CloseDocument(zvapi::IZelvraDocumentPtr doc) {}

void FindAndReplaceManager::Destroy() {}

bool FindAndReplaceManager::DocProcessActivate(int id) { return true; }
