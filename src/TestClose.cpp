#include "TestClose.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void AllDocument() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}

// Not built yet: takes the active document, as the command's start does, and stops there.
void SelectArea() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}

// Not built yet: takes the active document, as the command's start does, and stops there.
void AllStileBase() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
