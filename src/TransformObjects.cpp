#include "TransformObjects.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void TransformObjects(TransformObjectsActionsEnum action) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
