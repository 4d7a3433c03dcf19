#include "ExportPointsCoordinates.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void ExportPointsCoordinates::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}
