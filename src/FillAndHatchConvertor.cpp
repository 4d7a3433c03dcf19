#include "FillAndHatchConvertor.h"

#include "zellib.h"

FillAndHatchConvertor::FillAndHatchConvertor(int comm) : m_comm(comm) {}

// Not built yet: takes the active document, as the command's start does, and stops there.
void FillAndHatchConvertor::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}
