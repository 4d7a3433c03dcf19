#include "DecomposeSpecification.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void DecomposeSpecification() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
