#include "Hole/Holes.h"

#include "zellib.h"

// Not built yet: takes the active document, as the command's start does, and stops there.
void HoleCommand(int comm) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}

HoleBase* NewHole(int command, const zvapi::IDrawingObjectPtr& object) { return nullptr; }
