#include "Approximation.h"

#include "zellib.h"

ApproximationParam apprParam;

ApproximationContour::ApproximationContour(int command) : m_command(command) {}

// Not built yet: takes the active document, as the command's start does, and stops there.
void ApproximationContour::RunProcess() {
  if (zelvraApp) zelvraApp->GetActiveDocument();
  // No process took the object over.
  delete this;
}
