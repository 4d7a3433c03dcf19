#include "Hole/MaleThread.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void MaleThreadCommand(int comm) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}

HoleBase* NewMaleThread(int command, const zvapi::IDrawingObjectPtr& object) { return nullptr; }
