/*
 * Forwards a document's closing and its process activations to the worker. Advise registers both
 * handlers under libName and Unadvise removes them by that same name through m_doc, so Unadvise
 * has to run before Clear drops the document.
 */
#include "Events/DocumentEvent.h"

#include "HostEdge.h"
#include "LibFunctions.h"

DocumentEvent::DocumentEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc)
    : BaseEvent(worker, zvapi::ntDocumentFileNotify, doc) {}

DocumentEvent::~DocumentEvent() = default;

bool DocumentEvent::Advise() {
  if (!m_doc) return false;
  zvapi::IZelvraDocumentEventsPtr events = m_doc->GetDocumentEvents();
  if (!events) return false;
  events->AddCloseDocument(libName, [this] { FromHostVoid([&] { CloseDocument(); }); });
  events->AddProcessActivate(
      libName, [this](int id) { return FromHost(false, [&] { return ProcessActivate(id); }); });
  return true;
}

void DocumentEvent::Unadvise() {
  if (!m_doc) return;
  if (zvapi::IZelvraDocumentEventsPtr events = m_doc->GetDocumentEvents())
    events->RemoveHandlers(libName);
}

void DocumentEvent::CloseDocument() {
  // The worker may disconnect this adapter, which lets go of m_doc, while it uses the document.
  zvapi::IZelvraDocumentPtr doc = m_doc;
  m_eventsWorker.CloseDocument(doc);
}

// The worker's answer goes back to the host through the wrapper set up in Advise, which puts false
// in its place if the worker throws.
bool DocumentEvent::ProcessActivate(int id) { return m_eventsWorker.DocProcessActivate(id); }
