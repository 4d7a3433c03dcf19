/*
 * Lets registered listeners have a say when the host offers a library command. One shared sink,
 * libEvent, is created on the first AdviseLibraryMngEvent call that finds an application and a
 * library manager. Offers for other libraries are answered true at once; for this library, an
 * offer of the running command ends the current process, and other offers go to the listeners if
 * the active document is the one RunCurrentDoc names.
 */
#include "Events/LibraryMngEvent.h"

#include <algorithm>

#include "HostEdge.h"
#include "LibFunctions.h"
#include "zellib.h"

std::unique_ptr<LibraryMngEvent> libEvent;

namespace {
zvapi::ILibraryManagerEventsPtr ManagerEvents() {
  if (!zelvraApp) return nullptr;
  zvapi::ILibraryManagerPtr manager = zelvraApp->GetLibraryManager();
  return manager ? manager->GetLibraryManagerEvents() : nullptr;
}
}  // namespace

// A null obj creates the sink without adding a listener. A sink whose Advise fails is dropped, so
// the next call tries again.
void AdviseLibraryMngEvent(LibraryMngEventObject* obj) {
  if (!libEvent && zelvraApp) {
    if (zvapi::ILibraryManagerPtr manager = zelvraApp->GetLibraryManager()) {
      libEvent = std::make_unique<LibraryMngEvent>(zvapi::IAPIObjectPtr(manager.get()));
      if (!libEvent->Advise()) libEvent.reset();
    }
  }
  if (obj && libEvent) libEvent->AddNotify(*obj);
}

void UnAdviseLibraryMngEvent(LibraryMngEventObject& obj) {
  if (libEvent) libEvent->DelNotify(obj);
}

LibraryMngEvent::LibraryMngEvent(const zvapi::IAPIObjectPtr& libraryManager)
    : ABaseEvent(libraryManager, nullptr, -1, nullptr) {}

LibraryMngEvent::~LibraryMngEvent() {
  // Done here because this class's override of Unadvise can no longer be reached once the base
  // destructor runs.
  Unadvise();
  m_objs.clear();
}

bool LibraryMngEvent::Advise() {
  if (!zelvraApp || !zelvraApp->GetLibraryManager()) return false;
  if (zvapi::ILibraryManagerEventsPtr events = ManagerEvents())
    events->AddCommandOffer(libName, [this](const zvapi::ILibraryPtr& library, int commandId) {
      return FromHost(false, [&] { return TryExecute(library, commandId); });
    });
  return true;
}

void LibraryMngEvent::Unadvise() {
  if (zvapi::ILibraryManagerEventsPtr events = ManagerEvents()) events->RemoveHandlers(libName);
}

bool LibraryMngEvent::AddNotify(const LibraryMngEventObject& obj) {
  // The list holds plain pointers it does not own, so a listener has to be removed before it is
  // destroyed. A second add of the same one returns false.
  auto* p = const_cast<LibraryMngEventObject*>(&obj);
  if (std::find(m_objs.begin(), m_objs.end(), p) != m_objs.end()) return false;
  m_objs.push_back(p);
  return true;
}

void LibraryMngEvent::DelNotify(const LibraryMngEventObject& obj) {
  auto it = std::find(m_objs.begin(), m_objs.end(), &obj);
  if (it != m_objs.end()) m_objs.erase(it);
}

bool LibraryMngEvent::TryExecute(const zvapi::ILibraryPtr& library, int commandId) {
  if (!library) return true;
  zvapi::IProceduresLibraryPtr own = GetLibrary();
  if (!own || !zvapi::IsSameObject(library, own)) return true;

  zvapi::IZelvraDocumentPtr doc = zelvraApp ? zelvraApp->GetActiveDocument() : nullptr;
  if (IsRuningLibCommand(commandId, doc)) {
    if (zelvraApp) zelvraApp->EndCurrentProcess(0);
    return false;
  }

  bool result = true;
  if (GetDocumentReference(doc.get()) == RunCurrentDoc()) {
    // A listener may unregister itself or others while it is asked: ask from a snapshot and
    // skip whoever is no longer listed.
    const std::vector<LibraryMngEventObject*> listeners = m_objs;
    for (LibraryMngEventObject* listener : listeners) {
      if (!listener || std::find(m_objs.begin(), m_objs.end(), listener) == m_objs.end()) continue;
      // A refusal does not stop the round: with answers true, false, true all three are still
      // asked and the result is false.
      if (!listener->TryExecute(library, commandId)) result = false;
    }
  }
  return result;
}
