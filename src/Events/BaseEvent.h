// Base of the adapters that carry host events of one kind and one document to a worker.
#pragma once

#include <list>
#include <memory>
#include <utility>

#include "Events/EventsWorker.h"
#include "zvapi/zvapi.h"

class BaseEvent {
 public:
  BaseEvent(EventsWorker& worker, int eventType, const zvapi::IZelvraDocumentPtr& doc);
  virtual ~BaseEvent();
  BaseEvent(const BaseEvent&) = delete;
  BaseEvent& operator=(const BaseEvent&) = delete;

  virtual bool Advise() = 0;
  virtual void Unadvise() {}
  virtual void Clear();
  // Unsubscribes and forgets document and kind; the adapter stays registered and allocated.
  virtual void Disconnect();

  EventsWorker& GetEventsWorker() const { return m_eventsWorker; }
  int GetType() const { return m_eventType; }
  const zvapi::IZelvraDocumentPtr& GetDocument() const { return m_doc; }

  // Makes an adapter of the kind; the registry owns it from then on (its constructor lists it)
  // and TerminateEvents deletes it.
  template <class Adapter, class... Args>
  static Adapter& Register(Args&&... args) {
    return *std::make_unique<Adapter>(std::forward<Args>(args)...).release();
  }

  // Disconnects and deletes every adapter.
  static void TerminateEvents();
  // Disconnects every adapter matching the worker (null: any), the kind (0: any) and the
  // document (null: any).
  static void TerminateEvents(EventsWorker* worker, int eventType,
                              const zvapi::IZelvraDocumentPtr& doc);
  static void TerminateEvents(EventsWorker& worker);
  // The first adapter matching; a null document matches only adapters without one.
  static BaseEvent* FindEvents(EventsWorker* worker, int eventType,
                               const zvapi::IZelvraDocumentPtr& doc);

  static std::list<BaseEvent*> m_eventList;

 protected:
  zvapi::IZelvraDocumentPtr m_doc;
  EventsWorker& m_eventsWorker;
  int32_t m_eventType;
};
