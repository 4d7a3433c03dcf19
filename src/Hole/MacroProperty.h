// Document properties of library macro objects.
#pragma once

#include "zvapi/zvapi.h"

// The document property of a hole's or an external thread's thread marking.
inline constexpr zvapi::NumericId kThreadMarkingProperty = 246705993156ULL;

// Sets the macro object's value of a document property. A drawing that lacks the property first
// takes a copy of its definition from the host's property library, with the read-only flag given.
// False, writing nothing, when neither has it or the host refuses the value.
bool SetMacroProperty(const zvapi::IZelvraDocument2DPtr& doc2D, const zvapi::IMacroObjectPtr& macro,
                      zvapi::NumericId id, const zvapi::PropertyValue& data, bool readOnly);
