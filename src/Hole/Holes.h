// The hole kinds and their command.
#pragma once

#include "Hole/HoleBase.h"
#include "zvapi/zvapi.h"

class Hole : public HoleBase {};

// Hole commands 1 to 3, 5 to 11, 49 to 53 and 55.
void HoleCommand(int comm);
// A hole object owned by the caller, or null for a number that is no hole.
HoleBase* NewHole(int command, const zvapi::IDrawingObjectPtr& object);
