// The factory of the adapters over the library's objects, and the copy callback.
#include "LibObject.h"

#include <memory>

#include "Events/LibraryMngEvent.h"
#include "Hole/HoleBase.h"
#include "Hole/Holes.h"
#include "Hole/HotPoint.h"
#include "Hole/MaleThread.h"
#include "LibFunctions.h"
#include "TextOnCurve/TextOnCurve.h"
#include "zellib.h"

namespace {

// The editing part of a built object; an object that has none is destroyed.
template <class Built>
LibObject* EditingPart(Built* built) {
  if (!built) return nullptr;
  if (auto* lib = dynamic_cast<LibObject*>(built)) return lib;
  delete built;
  return nullptr;
}

}  // namespace

zvapi::ILibraryHotPointsObject* LibObjInterfaceEntry(zvapi::IZelvraAPIObjectPtr currentObject) {
  if (!currentObject) return nullptr;
  const zvapi::IMacroObjectPtr macro(currentObject.get());
  // Only this library's objects are read; another library's record is not ours to parse.
  const int number = IsZellibObj(macro);
  const zvapi::IDrawingObjectPtr object(currentObject.get());
  LibObject* lib = nullptr;
  switch (number) {
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 55: lib = EditingPart(NewHole(number, object)); break;
    case 76: lib = EditingPart(NewMaleThread(number, object)); break;
    case 77: lib = EditingPart(new TextOnCurve(macro)); break;
    default: break;
  }
  if (!lib) return nullptr;
  return static_cast<zvapi::ILibraryHotPointsObject*>(new HPObj(lib));
}

zvapi::ILibraryPropertiesObject* AsPropertiesObject(zvapi::ILibraryHotPointsObject* adapter) {
  return adapter ? static_cast<zvapi::ILibraryPropertiesObject*>(static_cast<HPObj*>(adapter))
                 : nullptr;
}

void RunCreateCopyProcess(zvapi::IZelvraAPIObjectPtr sourceObject) {
  if (!zelvraApp) return;
  AdviseLibraryMngEvent(nullptr);
  const zvapi::IMacroObjectPtr macro(sourceObject.get());
  const int number = IsZellibObj(macro);
  const bool oldHole = OldHoleCommand(number) && number != 4;
  const bool hole = oldHole || (number >= 49 && number <= 53);
  const bool thread = number == 4 || number == 76;
  if (hole || thread) {
    const bool older = OldHoleCommand(number);
    const zvapi::IDrawingObjectPtr source =
        older ? zvapi::IDrawingObjectPtr(sourceObject.get()) : nullptr;
    // Owned here until its start takes it: a host call that throws before leaks nothing.
    std::unique_ptr<HoleBase> copy(hole ? NewHole(number, source) : NewMaleThread(number, source));
    if (!copy) return;
    if (older) {
      // A converted older object becomes a new one, placed afresh.
      copy->ForgetMacro();
      copy->DefaultPlacement();
    } else {
      copy->AssignRef(macro);
    }
    PropertyManagerObject::StartNoModal(copy.release());
    return;
  }
  if (number == 77) {
    auto text = std::make_unique<TextOnCurve>(nullptr);
    text->LoadParam(macro);
    PropertyManagerObject::StartNoModal(text.release());
  }
}
