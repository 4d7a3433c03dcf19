#include "SelectDim.h"

#include "zellib.h"

SelectDim::SelectDim() = default;

SelectDim::~SelectDim() = default;

// Not built yet: takes the active document, as the command's start does, and stops there.
void SelectDim::Generate(bool lighting, bool whidthDlg) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}

// Not built yet: takes the active document, as the command's start does, and stops there.
void SelectDim::Associate(bool whidthDlg) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
