#include "Hole/HotPoint.h"

#include "HostEdge.h"

HPObj::~HPObj() { delete m_obj; }

long HPObj::AddRef() { return ++count; }

long HPObj::Release() {
  const long left = --count;
  if (left == 0) delete this;
  return left;
}

// Identifiers are matched whole and case-sensitively: a text that only begins like one of them
// is none of them.
void* HPObj::QueryInterface(zvapi::IAPIObjectIID id) {
  if (zvapi::SameIID(id, zvapi::IAPIObject::IID) ||
      zvapi::SameIID(id, zvapi::ILibraryObject::IID) ||
      zvapi::SameIID(id, zvapi::ILibraryHotPointsObject::IID))
    return static_cast<zvapi::ILibraryHotPointsObject*>(this);
  if (zvapi::SameIID(id, zvapi::ILibraryPropertiesObject::IID))
    return static_cast<zvapi::ILibraryPropertiesObject*>(this);
  return nullptr;
}

// The host calls these while the user edits the object: nothing thrown may reach it. What was
// thrown is shown and the call answers as a failure.
bool HPObj::BeginDrag(int index) {
  return FromHost(false, [&] { return m_obj ? m_obj->BeginDrag(index) : true; });
}

bool HPObj::EndDrag(int index, bool success) {
  return FromHost(false, [&] { return m_obj ? m_obj->EndDrag(index, success) : true; });
}

bool HPObj::Get(int index, const zvapi::IObject2DHotPointPtr& hotPoint) {
  return FromHost(false, [&] { return m_obj && hotPoint ? m_obj->Get(index, *hotPoint) : false; });
}

bool HPObj::Set(int index, double x, double y) {
  return FromHost(false, [&] { return m_obj ? m_obj->Set(index, x, y) : false; });
}

std::wstring HPObj::GetCursorText(int index) {
  return FromHost(std::wstring(),
                  [&] { return m_obj ? m_obj->GetCursorTextEx(index) : std::wstring(); });
}

std::wstring HPObj::GetGroupName() {
  return FromHost(std::wstring(), [&] { return m_obj ? m_obj->GetGroupName() : std::wstring(); });
}

bool HPObj::GetProperty(int index, const zvapi::IPropertyParamPtr& propertyParam) {
  return FromHost(false, [&] {
    return m_obj && propertyParam ? m_obj->GetProperty(index, *propertyParam) : false;
  });
}

bool HPObj::UpdateProperty(const zvapi::IPropertyParamPtr& propertyParam) {
  return FromHost(false, [&] {
    return m_obj && propertyParam ? m_obj->UpdateProperty(*propertyParam) : false;
  });
}

// The object is rebuilt whenever it reports a change, also when the value was refused.
int32_t HPObj::ApplyProperty(const zvapi::IPropertyParamPtr& propertyParam) {
  return FromHost(0, [&] {
    if (!m_obj || !propertyParam) return 0;
    const bool applied = m_obj->ApplyProperty(*propertyParam);
    if (m_obj->IsChanged()) m_obj->RedrawMacro();
    return applied ? 1 : 0;
  });
}

bool HPObj::GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                                    const zvapi::IMouseEnterLeaveParametersPtr& parameters) {
  return FromHost(false, [&] {
    return m_obj && parameters ? m_obj->GetMouseEnterLeavePoint(propertyId, pointIndex, *parameters)
                               : false;
  });
}
