// The editing interface of the library's objects and the factory that presents them to the host.
#pragma once

#include "zvapi/zvapi.h"

// The adapter presenting a library object to the host, as its hot-point interface; null when the
// object is not one of this library's.
zvapi::ILibraryHotPointsObject* LibObjInterfaceEntry(zvapi::IZelvraAPIObjectPtr currentObject);

// The same adapter through its properties interface (null stays null).
zvapi::ILibraryPropertiesObject* AsPropertiesObject(zvapi::ILibraryHotPointsObject* adapter);

// The copy callback: starts the placement of a copy of a library object.
void RunCreateCopyProcess(zvapi::IZelvraAPIObjectPtr sourceObject);
