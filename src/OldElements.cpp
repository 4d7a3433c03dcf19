#include "OldElements.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
zvapi::IInsertionFragmentPtr ConvertOldMacroToFragment(zvapi::IMacroObjectPtr m) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  return nullptr;
}
