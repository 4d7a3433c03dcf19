// Shapes of the older generation of the library, replaced by fragments.
#pragma once

#include "zvapi/zvapi.h"

// Replaces the old shape m by an insertion of its fragment; null when nothing was converted.
zvapi::IInsertionFragmentPtr ConvertOldMacroToFragment(zvapi::IMacroObjectPtr m);
