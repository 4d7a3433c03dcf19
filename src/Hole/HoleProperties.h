// What the object properties of holes and external threads share: the rows by property id
// (control type, limits, group key), their description for the host, and the three list
// properties (thread standard, diameter, pitch) with their refill flags.
#pragma once

#include <string>

#include "Hole/HoleParam.h"
#include "zvapi/zvapi.h"

// The thread of a hole or an external thread as its list properties see it. The flags are the
// object's own: a set flag makes the next UpdateProperty of that list refill its items.
struct ThreadPropertyLists {
  StandartThreadParam& thread;
  bool hole;   // a hole's thread list begins with the no-thread entry
  bool conic;  // a conical hole lists the conical standards
  bool& needThread;
  bool& needDiam;
  bool& needStep;
};

// The group key of an image-list property, naming the set of entries the host shows; empty for
// the other properties.
std::wstring GetPropertyGroup(int id);

// Describes property id for the host (its identifier even when 0, the resource module of its
// caption, control type, a first value, limits, group key, enabled); the thread list gets the
// items of every standard. False for 0 and for an id of no row.
bool DescribeHoleProperty(int id, zvapi::IPropertyParam& param, ThreadPropertyLists& lists);

// The list rows refill their items when the host's list is empty or their flag is set. Nothing
// for the other rows.
void RefreshThreadList(int id, zvapi::IPropertyParam& param, ThreadPropertyLists& lists);

// The items of the thread list: for a hole the no-thread entry, then the standards (all, or only
// those of the kind conic names), then the non-standard entry. Clears the thread flag.
bool UpdatePropComboThread(zvapi::IPropertyParam& param, ThreadPropertyLists& lists,
                           bool allThread);
// The standard's diameters (its pitches for the diameter), moving the thread's own onto the
// table; the one current value without a standard. Clear their flags.
void UpdatePropComboDiam(zvapi::IPropertyParam& param, ThreadPropertyLists& lists);
void UpdatePropComboStep(zvapi::IPropertyParam& param, ThreadPropertyLists& lists);

// Whether a number given to a row lies within the row's limits (the rows without limits take
// any number).
bool WithinPropertyLimits(int id, double value);

// A row shown enabled, or disabled and read-only.
void SetPropertyEnabled(zvapi::IPropertyParam& param, bool enabled);
