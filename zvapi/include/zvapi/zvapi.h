// Everything of the host's programming interface.
#pragma once

#include "zvapi/core.h"
#include "zvapi/enums.h"
#include "zvapi/application.h"
#include "zvapi/documents.h"
#include "zvapi/macro.h"
