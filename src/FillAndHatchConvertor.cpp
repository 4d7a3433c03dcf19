#include "FillAndHatchConvertor.h"

#include "zellib.h"

const DefaultHatchParam defHatchParam;
const DefaultFillParam defFillParam;

FillAndHatchConvertor::FillAndHatchConvertor(int comm) : m_comm(comm) {}

// Not built yet: takes the active document, as the command's start does, and stops there.
void FillAndHatchConvertor::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}
