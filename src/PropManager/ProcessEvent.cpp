/*
 * Connects the events of a 2D or 3D host process to a PropertyManagerObject. Each sink registers
 * its handlers in its constructor, and a handler passes through Guarded to a sink method, which
 * forwards to the object. The helpers at the top hold the behaviour both kinds share: command,
 * stop, activate, resume and abort. The copy flag given at construction decides both how a stop is
 * reported and whether the sink deletes the object.
 */
#include "PropManager/ProcessEvent.h"

#include "LibFunctions.h"

namespace {

// The shared part of both kinds of sink.
bool Execute(PropertyManagerObject& obj, int command) {
  // The phantom is redrawn only when the object reports the click as handled, yet the host is told
  // true either way.
  if (obj.OnButtonClick(command)) obj.RedrawPhantom();
  return true;
}

// The object and the flag come in as arguments and the answer is a constant, so nothing has to be
// read from the sink once the process has ended.
bool StopCommand(PropertyManagerObject& obj, bool copyProc) {
  // Either call may delete the sink; nothing of it is touched afterwards.
  if (copyProc)
    obj.EndProcessCopyParam();
  else
    obj.EndProcess();
  return true;
}

bool Activate(PropertyManagerObject& obj) {
  obj.ProcessActivate();
  return true;
}

bool Abort(PropertyManagerObject& obj) {
  obj.AbortProcess();
  return true;
}

// The handlers both kinds of process take alike; a resumed process counts as activated.
template <class Events, class Sink>
void AdviseShared(const Events& events, Sink* self) {
  // The handlers capture the bare sink pointer and do not keep the sink alive. They are registered
  // under libName, the name Unadvise removes them by, so a new handler must use it too.
  events->AddExecuteCommand(libName, [self](int command) {
    return Guarded(self, [&] { return self->ExecuteCommand(command); });
  });
  events->AddStop(libName, [self]() { return Guarded(self, [&] { return self->Stop(); }); });
  events->AddActivate(libName,
                      [self]() { return Guarded(self, [&] { return self->ProcessActivate(); }); });
  events->AddResume(libName,
                    [self]() { return Guarded(self, [&] { return self->ProcessActivate(); }); });
  events->AddAbort(libName,
                   [self]() { return Guarded(self, [&] { return self->AbortProcess(); }); });
}

}  // namespace

Process2DEvent::Process2DEvent(const IProcess2DPtr& process, PropertyManagerObject& obj, bool copy)
    : ABaseEvent(zvapi::IAPIObjectPtr(process.get()), nullptr, -1, nullptr),
      m_obj(obj),
      m_copyProc(copy) {
  // Called in the constructor body, when m_obj and m_copyProc are already set, because the
  // handlers registered here rely on them.
  Advise();
}

Process2DEvent::~Process2DEvent() {
  // Without the copy flag the sink owns the object, which must then have been created with new and
  // must not be deleted elsewhere. With the flag the object outlives the sink.
  if (!m_copyProc) delete &m_obj;
}

void Process2DEvent::Advise() {
  zvapi::IProcess2DPtr process = zvapi::QueryPtr<zvapi::IProcess2D>(m_container);
  zvapi::IProcess2DEventsPtr events = process ? process->GetProcess2DEvents() : nullptr;
  // Without a process or its events the sink exists but receives nothing; no error is reported.
  if (!events) return;
  Process2DEvent* self = this;
  events->AddPlacementChange(libName, [self](double x, double y, double angle, bool dynamic) {
    return Guarded(self, [&] { return self->PlacementChange(x, y, angle, dynamic); });
  });
  AdviseShared(events, self);
  events->AddMouseEnterLeavePoint(
      libName, [self](const IPropertyControlPtr& control, int buttonId, int pointIndex,
                      const IMouseEnterLeaveParametersPtr& parameters) {
        return Guarded(self, [&] {
          return self->GetMouseEnterLeavePoint(control, buttonId, pointIndex, parameters);
        });
      });
}

void Process2DEvent::Unadvise() {
  zvapi::IProcess2DPtr process = zvapi::QueryPtr<zvapi::IProcess2D>(m_container);
  if (zvapi::IProcess2DEventsPtr events = process ? process->GetProcess2DEvents() : nullptr)
    events->RemoveHandlers(libName);
}

bool Process2DEvent::PlacementChange(double x, double y, double angle, bool dynamic) {
  // Here the object's own answer goes back to the host, unlike the command, stop, activate and
  // abort handlers, which answer true.
  return m_obj.Placement2DChange(x, y, angle, dynamic);
}

bool Process2DEvent::ExecuteCommand(int command) { return Execute(m_obj, command); }

bool Process2DEvent::Stop() { return StopCommand(m_obj, m_copyProc); }

bool Process2DEvent::ProcessActivate() { return Activate(m_obj); }

bool Process2DEvent::AbortProcess() { return Abort(m_obj); }

bool Process2DEvent::GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId,
                                             int pointIndex,
                                             const IMouseEnterLeaveParametersPtr& parameters) {
  // A missing control is answered with false here, so the object's handler can count on having
  // one.
  if (!control) return false;
  return m_obj.GetMouseEnterLeavePoint(control, buttonId, pointIndex, parameters);
}

Process3DEvent::Process3DEvent(const IProcess3DPtr& process, PropertyManagerObject& obj, bool copy)
    : ABaseEvent(zvapi::IAPIObjectPtr(process.get()), nullptr, -1, nullptr),
      m_obj(obj),
      m_copyProc(copy) {
  Advise();
}

Process3DEvent::~Process3DEvent() {
  // The same ownership rule as for the 2D sink: the object goes with the sink unless the copy flag
  // is set.
  if (!m_copyProc) delete &m_obj;
}

// Differs from the 2D sink in what it listens to: a placement arrives as an object instead of
// coordinates, and object filtering and group selection take the place of the mouse enter and
// leave points.
void Process3DEvent::Advise() {
  zvapi::IProcess3DPtr process = zvapi::QueryPtr<zvapi::IProcess3D>(m_container);
  zvapi::IProcess3DEventsPtr events = process ? process->GetProcess3DEvents() : nullptr;
  if (!events) return;
  Process3DEvent* self = this;
  events->AddPlacementChange(libName, [self](const IZelvraAPIObjectPtr& object) {
    return Guarded(self, [&] { return self->PlacementChange(object); });
  });
  AdviseShared(events, self);
  events->AddFilterObjects(libName, [self](const IZelvraAPIObjectPtr& object) {
    return Guarded(self, [&] { return self->FilterObjects(object); });
  });
  events->AddProcessingGroupObjects(
      libName, [self](const std::vector<IZelvraAPIObjectPtr>& objects, int type) {
        return Guarded(self, [&] { return self->ProcessingGroupObjects(objects, type); });
      });
}

void Process3DEvent::Unadvise() {
  zvapi::IProcess3DPtr process = zvapi::QueryPtr<zvapi::IProcess3D>(m_container);
  if (zvapi::IProcess3DEventsPtr events = process ? process->GetProcess3DEvents() : nullptr)
    events->RemoveHandlers(libName);
}

bool Process3DEvent::PlacementChange(const IZelvraAPIObjectPtr& object) {
  return m_obj.Placement3DChange(object);
}

bool Process3DEvent::ExecuteCommand(int command) { return Execute(m_obj, command); }

bool Process3DEvent::Stop() { return StopCommand(m_obj, m_copyProc); }

bool Process3DEvent::ProcessActivate() { return Activate(m_obj); }

bool Process3DEvent::AbortProcess() { return Abort(m_obj); }

bool Process3DEvent::FilterObjects(const IZelvraAPIObjectPtr& object) {
  // The object's answer is returned unchanged, so the object itself decides about the candidate.
  return m_obj.FilterObjects(object);
}

bool Process3DEvent::ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                                            int selectionType) {
  return m_obj.ProcessingGroupObjects(selectedObjs, selectionType);
}
