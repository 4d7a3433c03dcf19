// Carries the events of a command's property panel (a process panel's parameter object, or a
// stand-alone property manager) to the command's hooks. Not owned by its creator: it is ended
// through the sink registry by its panel.
#pragma once

#include "Events/ABaseEvent.h"
#include "PropManager/PropertyManagerObject.h"

class PropertyManagerEvent : public ABaseEvent {
 public:
  PropertyManagerObject& Command() { return m_obj; }
  PropertyManagerEvent(const IProcessParamPtr& manager, PropertyManagerObject& obj);
  PropertyManagerEvent(const IPropertyManagerPtr& manager, PropertyManagerObject& obj);
  ~PropertyManagerEvent() override = default;

  void Advise();
  void Unadvise() override;

  bool ButtonClick(int buttonId);
  void ChangeControlValue(const IPropertyControlPtr& control);
  void ControlCommand(const IPropertyControlPtr& control, int buttonId);
  bool ButtonUpdate(int buttonId, bool& enable, int& checked);
  void ProcessActivate();
  void ProcessDeactivate() {}
  void EditFocus(const IPropertyControlPtr& control, bool setFocus);
  void SelectItem(const IPropertyControlPtr& control, int index, bool select);
  void UserMenuCommand(const IPropertyControlPtr& control, int menuId);
  zvapi::zvProcessContextMenuType GetContextMenuType(int screenX, int screenY);
  void FillContextPanel(const IProcessContextPanelPtr& contextPanel);
  void DoubleClick(const IPropertyControlPtr& control, int itemIndex);
  void CheckItem(const IPropertyControlPtr& control, int index, bool check);

 protected:
  PropertyManagerObject& m_obj;

 private:
  zvapi::IPropertiesManagerEventsPtr EventsObject();
};
