// The external thread and its command.
#pragma once

#include "Hole/HoleBase.h"
#include "zvapi/zvapi.h"

class MaleThread : public HoleBase {};

// External-thread commands 4 and 76.
void MaleThreadCommand(int comm);
HoleBase* NewMaleThread(int command, const zvapi::IDrawingObjectPtr& object);
