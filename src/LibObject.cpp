#include "LibObject.h"

zvapi::ILibraryHotPointsObject* LibObjInterfaceEntry(zvapi::IZelvraAPIObjectPtr currentObject) {
  return nullptr;
}

zvapi::ILibraryPropertiesObject* AsPropertiesObject(zvapi::ILibraryHotPointsObject* adapter) {
  return nullptr;
}

void RunCreateCopyProcess(zvapi::IZelvraAPIObjectPtr sourceObject) {}
