#include "Events/ABaseEvent.h"

#include <algorithm>

std::vector<ABaseEvent*> ABaseEvent::m_eventList;

ABaseEvent::ABaseEvent(const zvapi::IAPIObjectPtr& object, const zvapi::IZelvraDocumentPtr& doc,
                       int objType, const zvapi::IAPIObjectPtr& obj3D)
    : m_container(object), m_doc(doc), m_objType(objType), m_obj3D(obj3D) {
  m_eventList.push_back(this);
}

ABaseEvent::~ABaseEvent() {
  RemoveThis();
  Clear();
}

void ABaseEvent::RemoveThis() {
  auto it = std::find(m_eventList.begin(), m_eventList.end(), this);
  if (it != m_eventList.end()) m_eventList.erase(it);
}

void ABaseEvent::Clear() {
  m_container.reset();
  m_doc.reset();
  m_obj3D.reset();
}

void ABaseEvent::Disconnect() {
  Unadvise();
  Clear();
}

void ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr container) {
  if (!container) return;
  for (ABaseEvent* sink : m_eventList) {
    if (!zvapi::IsSameObject(sink->m_container, container)) continue;
    sink->Unadvise();
    sink->Clear();
    // The sink may own its command; after this neither may be touched.
    delete sink;
    return;
  }
}

void ABaseEvent::TerminateEvents() {
  while (!m_eventList.empty()) {
    ABaseEvent* sink = m_eventList.front();
    m_eventList.erase(m_eventList.begin());
    sink->Unadvise();
    sink->Clear();
    delete sink;
  }
}
