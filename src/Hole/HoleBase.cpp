#include "Hole/HoleBase.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void HoleBase::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}

void HoleBase::DefaultPlacement() {}

bool HoleBase::AssignRef(const zvapi::IMacroObjectPtr& macro) { return false; }

// Not built yet: takes the active document, as the command's start does, and stops there.
void UpdateHolesOnCurves(int comm) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
