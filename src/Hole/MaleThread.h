// The external thread and its command.
#pragma once

#include "Hole/HoleBase.h"
#include "zvapi/zvapi.h"

// Built with the external-thread command.
class MaleThread;

// External-thread commands 4 and 76.
void MaleThreadCommand(int comm);
HoleBase* NewMaleThread(int command, const zvapi::IDrawingObjectPtr& object);
