// Everything of the host's programming interface.
#pragma once

#include "zvapi/core.h"
#include "zvapi/enums.h"
#include "zvapi/application.h"
#include "zvapi/documents.h"
#include "zvapi/events.h"
#include "zvapi/macro.h"
#include "zvapi/drawing.h"
#include "zvapi/libobjects.h"
#include "zvapi/math2d.h"
#include "zvapi/model3d.h"
#include "zvapi/panels.h"
#include "zvapi/processes.h"
#include "zvapi/properties.h"
#include "zvapi/texts.h"
#include "zvapi/annotations.h"
#include "zvapi/specifications.h"
