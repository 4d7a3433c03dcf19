/*
 * Subscribes to the host application under libName and turns its notifications into calls on the
 * worker. Created and opened documents both lead to AdviseDoc, so the worker cannot tell them
 * apart; a released Esc leads to Stop. On application exit the worker is told first, then the
 * adapter unsubscribes and the whole adapter registry is emptied.
 */
#include "Events/ApplicationEvent.h"

#include "HostEdge.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {
// Returns doc unchanged, null included, when there is no application to ask.
zvapi::IZelvraDocumentPtr DocumentOrActive(const zvapi::IZelvraDocumentPtr& doc) {
  if (doc || !zelvraApp) return doc;
  return zelvraApp->GetActiveDocument();
}
}  // namespace

ApplicationEvent::ApplicationEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc)
    : BaseEvent(worker, zvapi::ntZelvraObjectNotify, DocumentOrActive(doc)) {}

ApplicationEvent::~ApplicationEvent() = default;

bool ApplicationEvent::Advise() {
  if (!zelvraApp) return false;
  zvapi::IApplicationEventsPtr events = zelvraApp->GetApplicationEvents();
  if (!events) return false;
  // Nothing thrown in a handler reaches the host: it is shown and the handler answers false.
  events->AddCreateDocument(libName, [this](const zvapi::IZelvraDocumentPtr& doc) {
    FromHostVoid([&] { CreateDocument(doc); });
  });
  events->AddOpenDocument(libName, [this](const zvapi::IZelvraDocumentPtr& doc) {
    FromHostVoid([&] { OpenDocument(doc); });
  });
  events->AddApplicationDestroy(libName, [this] { FromHostVoid([&] { ApplicationDestroy(); }); });
  events->AddKeyUp(libName, [this](int& keyCode, int keyFlags, const zvapi::IPressedKeysPtr& keys) {
    return FromHost(false, [&] { return KeyUp(keyCode, keyFlags, keys); });
  });
  return true;
}

void ApplicationEvent::Unadvise() {
  if (!zelvraApp) return;
  if (zvapi::IApplicationEventsPtr events = zelvraApp->GetApplicationEvents())
    events->RemoveHandlers(libName);
}

bool ApplicationEvent::CreateDocument(const zvapi::IZelvraDocumentPtr& doc) {
  m_eventsWorker.AdviseDoc(doc);
  return true;
}

bool ApplicationEvent::OpenDocument(const zvapi::IZelvraDocumentPtr& doc) {
  m_eventsWorker.AdviseDoc(doc);
  return true;
}

bool ApplicationEvent::ApplicationDestroy() {
  m_eventsWorker.Destroy();
  // Disconnect is empty for this class, so the sweep below would delete the adapter still
  // subscribed if Unadvise were not called here.
  Unadvise();
  Clear();
  // Deletes this adapter among all others.
  BaseEvent::TerminateEvents();
  return true;
}

bool ApplicationEvent::KeyUp(int& keyCode, int keyFlags, const zvapi::IPressedKeysPtr& presedKeys) {
  // Code 27 is Esc; every other key passes with no effect and gets the same answer.
  if (keyCode == 27) m_eventsWorker.Stop();
  return true;
}
