// Carry the events of a 2D or 3D host process to the hooks of the command that runs it. The sink
// of a command's main process owns the command: ending it deletes the command. The sink of a
// copy-properties sub-process serves the same command without owning it.
#pragma once

#include <vector>

#include "Events/ABaseEvent.h"
#include "PropManager/PropertyManagerObject.h"

class Process2DEvent : public ABaseEvent {
 public:
  PropertyManagerObject& Command() { return m_obj; }
  Process2DEvent(const IProcess2DPtr& process, PropertyManagerObject& obj, bool copy);
  ~Process2DEvent() override;

  void Advise();
  void Unadvise() override;

  bool PlacementChange(double x, double y, double angle, bool dynamic);
  bool ExecuteCommand(int command);
  bool Stop();
  bool ProcessActivate();
  bool AbortProcess();
  bool GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId, int pointIndex,
                               const IMouseEnterLeaveParametersPtr& parameters);

 protected:
  PropertyManagerObject& m_obj;
  bool m_copyProc;
};

class Process3DEvent : public ABaseEvent {
 public:
  PropertyManagerObject& Command() { return m_obj; }
  Process3DEvent(const IProcess3DPtr& process, PropertyManagerObject& obj, bool copy);
  ~Process3DEvent() override;

  void Advise();
  void Unadvise() override;

  bool PlacementChange(const IZelvraAPIObjectPtr& object);
  bool ExecuteCommand(int command);
  bool Stop();
  bool ProcessActivate();
  bool AbortProcess();
  bool FilterObjects(const IZelvraAPIObjectPtr& object);
  bool ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                              int selectionType);

 protected:
  PropertyManagerObject& m_obj;
  bool m_copyProc;
};
