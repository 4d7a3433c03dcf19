/*
 * Turns five drawing-object events of a 2D document into calls of the worker's DocProcessActivate.
 * Each handler runs its member inside FromHost; BeginProcess passes on the drawing type, the other
 * four pass 0, and all answer true. The event source is not kept: Advise and Unadvise each ask the
 * document for it again under libName.
 */
#include "Events/Object2DEvent.h"

#include "HostEdge.h"
#include "LibFunctions.h"

using Objects = std::vector<zvapi::IDrawingObjectPtr>;

Object2DEvent::Object2DEvent(EventsWorker& worker, const zvapi::IZelvraDocumentPtr& doc)
    : BaseEvent(worker, zvapi::ntObject2DNotify, doc) {
  // Inside a constructor this runs the Advise of this class, even if a further class overrides it.
  // The answer is dropped, so a document without a 2D event source still gives an object, just an
  // unsubscribed one.
  Advise();
}

Object2DEvent::~Object2DEvent() = default;

zvapi::IDrawingObjectEventsPtr Object2DEvent::Source() const {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  return doc2D ? doc2D->GetDrawingObjectEvents(libName) : nullptr;
}

// The handlers capture a bare this, so they are valid only while this object lives; Unadvise takes
// them off the source.
bool Object2DEvent::Advise() {
  zvapi::IDrawingObjectEventsPtr events = Source();
  if (!events) return false;
  // A handler that throws answers false; what was thrown is shown, never passed to the host.
  events->AddBeginDelete([this](const Objects& objects) {
    return FromHost(false, [&] { return BeginDelete(objects); });
  });
  events->AddBeginProcess(
      [this](zvapi::DrawingObjectTypeEnum type, const zvapi::IDrawingObjectPtr& obj) {
        return FromHost(false, [&] { return BeginProcess(type, obj); });
      });
  events->AddUpdateObject([this](const Objects& objects) {
    return FromHost(false, [&] { return UpdateObject(objects); });
  });
  events->AddBeginDestroyObject([this](const Objects& objects) {
    return FromHost(false, [&] { return BeginDestroyObject(objects); });
  });
  events->AddBeginPropertyChanged([this](const Objects& objects) {
    return FromHost(false, [&] { return BeginPropertyChanged(objects); });
  });
  return true;
}

void Object2DEvent::Unadvise() {
  if (zvapi::IDrawingObjectEventsPtr events = Source()) events->RemoveHandlers();
}

bool Object2DEvent::BeginDelete(const Objects&) {
  m_eventsWorker.DocProcessActivate(0);
  return true;
}

bool Object2DEvent::BeginProcess(zvapi::DrawingObjectTypeEnum drawObjType,
                                 const zvapi::IDrawingObjectPtr&) {
  m_eventsWorker.DocProcessActivate(drawObjType);
  return true;
}

bool Object2DEvent::UpdateObject(const Objects&) {
  m_eventsWorker.DocProcessActivate(0);
  return true;
}

bool Object2DEvent::BeginDestroyObject(const Objects&) {
  m_eventsWorker.DocProcessActivate(0);
  return true;
}

bool Object2DEvent::BeginPropertyChanged(const Objects&) {
  m_eventsWorker.DocProcessActivate(0);
  return true;
}
