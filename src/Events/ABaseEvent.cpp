#include "Events/ABaseEvent.h"

#include <algorithm>

std::vector<ABaseEvent*> ABaseEvent::m_eventList;

namespace {
// A sink held by a static of another unit (the library-manager sink) may be destroyed after the
// registry when a host exits without unloading the library. The guard goes just before the
// registry does and tells such a sink not to look for itself in it.
bool registryGone = false;
struct RegistryGuard {
  ~RegistryGuard() { registryGone = true; }
} registryGuard;
}  // namespace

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
  if (registryGone) return;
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
