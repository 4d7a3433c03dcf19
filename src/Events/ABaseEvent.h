// Base of the event sinks bound to one host object (a panel, a process, the library manager).
// Their creators do not keep them: a sink is found again through the registry by the host object
// it serves.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "zvapi/zvapi.h"

class ABaseEvent {
 public:
  ABaseEvent(const zvapi::IAPIObjectPtr& object, const zvapi::IZelvraDocumentPtr& doc, int objType,
             const zvapi::IAPIObjectPtr& obj3D);
  virtual ~ABaseEvent();
  ABaseEvent(const ABaseEvent&) = delete;
  ABaseEvent& operator=(const ABaseEvent&) = delete;

  // Takes back from the host everything the sink registered; must cope with a missing container
  // or events object.
  virtual void Unadvise() = 0;

  void RemoveThis();
  void Clear();
  // Unsubscribes and lets go of the host objects; the sink stays registered and allocated.
  void Disconnect();

  // Makes a sink of the kind; the registry owns it from then on (its constructor lists it) and
  // TerminateEvents deletes it, a process sink with the command it owns.
  template <class Sink, class... Args>
  static Sink& Register(Args&&... args) {
    return *std::make_unique<Sink>(std::forward<Args>(args)...).release();
  }

  // Ends the first sink bound to the same host object as container (through any of its
  // interfaces). The sink is deleted: callers touch it no more.
  static void TerminateEvents(zvapi::IAPIObjectPtr container);
  // Ends every registered sink.
  static void TerminateEvents();

  static const std::vector<ABaseEvent*>& Registered() { return m_eventList; }
  const zvapi::IAPIObjectPtr& Container() const { return m_container; }

 protected:
  zvapi::IAPIObjectPtr m_container;
  zvapi::IZelvraDocumentPtr m_doc;
  int32_t m_objType;
  zvapi::IAPIObjectPtr m_obj3D;

  static std::vector<ABaseEvent*> m_eventList;
};
