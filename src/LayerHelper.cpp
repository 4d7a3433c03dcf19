#include "LayerHelper.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void HideSelectedObjects() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
