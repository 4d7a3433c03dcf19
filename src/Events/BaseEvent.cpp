/*
 * Keeps a shared list of live adapters, which each one joins in its constructor and leaves in its
 * destructor. The list serves both lookup by worker, kind and document and bulk shutdown. The
 * filtered overloads just disconnect their matches and delete nothing themselves; the overload
 * without arguments also deletes.
 */
#include "Events/BaseEvent.h"

#include <algorithm>

std::list<BaseEvent*> BaseEvent::m_eventList;

BaseEvent::BaseEvent(EventsWorker& worker, int eventType, const zvapi::IZelvraDocumentPtr& doc)
    : m_doc(doc), m_eventsWorker(worker), m_eventType(eventType) {
  m_eventList.push_back(this);
}

BaseEvent::~BaseEvent() {
  auto it = std::find(m_eventList.begin(), m_eventList.end(), this);
  if (it != m_eventList.end()) m_eventList.erase(it);
  m_doc.reset();
}

void BaseEvent::Clear() {
  m_doc.reset();
  m_eventType = 0;
}

void BaseEvent::Disconnect() {
  // Must precede Clear: an adapter such as DocumentEvent reaches its event source through m_doc
  // and would unsubscribe nothing once it is null.
  Unadvise();
  Clear();
}

void BaseEvent::TerminateEvents() {
  while (!m_eventList.empty()) {
    BaseEvent* adapter = m_eventList.front();
    // Unlisted before the delete, so the destructor finds nothing to erase and the loop copes with
    // adapters ended by others meanwhile.
    m_eventList.pop_front();
    adapter->Disconnect();
    delete adapter;
  }
}

void BaseEvent::TerminateEvents(EventsWorker* worker, int eventType,
                                const zvapi::IZelvraDocumentPtr& doc) {
  // A copy: a disconnect may lead a worker to make or end adapters.
  const std::list<BaseEvent*> adapters = m_eventList;
  for (BaseEvent* adapter : adapters) {
    // Pointers in the copy may be stale after an earlier disconnect, so membership is checked
    // before anything is dereferenced.
    if (std::find(m_eventList.begin(), m_eventList.end(), adapter) == m_eventList.end()) continue;
    if (eventType != 0 && eventType != adapter->m_eventType) continue;
    if (doc && !zvapi::IsSameObject(doc, adapter->m_doc)) continue;
    if (worker && worker != &adapter->m_eventsWorker) continue;
    adapter->Disconnect();
  }
}

void BaseEvent::TerminateEvents(EventsWorker& worker) {
  const std::list<BaseEvent*> adapters = m_eventList;
  for (BaseEvent* adapter : adapters) {
    if (std::find(m_eventList.begin(), m_eventList.end(), adapter) == m_eventList.end()) continue;
    if (&adapter->m_eventsWorker == &worker) adapter->Disconnect();
  }
}

BaseEvent* BaseEvent::FindEvents(EventsWorker* worker, int eventType,
                                 const zvapi::IZelvraDocumentPtr& doc) {
  for (BaseEvent* adapter : m_eventList) {
    if (eventType != 0 && eventType != adapter->m_eventType) continue;
    if (!zvapi::IsSameObject(doc, adapter->m_doc)) continue;
    if (worker && worker != &adapter->m_eventsWorker) continue;
    return adapter;
  }
  return nullptr;
}
