// The editing interface of the library's objects and the factory that presents them to the host.
#pragma once

#include <string>

#include "zvapi/zvapi.h"

// A library object the host edits by hot points and object properties. Holes, external threads
// and texts on curve implement it; destroying one through this interface destroys all of it.
class LibObject {
 public:
  virtual ~LibObject() = default;
  // The object must be rebuilt in the drawing after a property was applied.
  virtual bool IsChanged() = 0;
  virtual void RedrawMacro() = 0;
  virtual bool BeginDrag(int index) { return true; }
  virtual bool EndDrag(int index, bool success) { return true; }
  virtual bool Get(int index, zvapi::IObject2DHotPoint& hotPoint) = 0;
  virtual bool Set(int index, double x, double y) = 0;
  virtual std::wstring GetCursorTextEx(int index) = 0;
  virtual std::wstring GetGroupName() { return {}; }
  virtual bool GetProperty(int index, zvapi::IPropertyParam& propertyParam) { return false; }
  virtual bool UpdateProperty(zvapi::IPropertyParam& propertyParam) { return false; }
  virtual bool ApplyProperty(zvapi::IPropertyParam& propertyParam) { return false; }
  virtual bool GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                                       zvapi::IMouseEnterLeaveParameters& parameters) {
    return false;
  }
  virtual bool OnChoiceProperty(zvapi::IPropertyParam& propertyParam) { return false; }
};

// The hot-point and object-properties factory: a new adapter (HPObj) with no reference yet, as
// its hot-point interface; null when the object is none of this library's or of no kind it
// edits.
zvapi::ILibraryHotPointsObject* LibObjInterfaceEntry(zvapi::IZelvraAPIObjectPtr currentObject);

// The same adapter through its properties interface (null stays null).
zvapi::ILibraryPropertiesObject* AsPropertiesObject(zvapi::ILibraryHotPointsObject* adapter);

// The copy callback: starts the placement of a copy of a library object.
void RunCreateCopyProcess(zvapi::IZelvraAPIObjectPtr sourceObject);
