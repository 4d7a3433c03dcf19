/*
 * Subscribes to a panel's events and passes them on to the virtual hooks of the command.
 * Construction stores the command by reference and calls Advise, which adds one lambda per event
 * under the library's name; Unadvise removes them by that same name. Handlers run inside Guarded,
 * so a throw ends the command instead of reaching the host. Some hooks' answers steer what follows
 * here: whether the phantom is redrawn, or whether an id is offered to a second hook.
 */
#include "PropManager/PropertyManagerEvent.h"

#include "LibFunctions.h"

// Both constructors hand the base a plain API object, so the kind of panel is not kept and
// EventsObject has to query for it. The command must outlive the sink, which holds a bare
// reference to it.
PropertyManagerEvent::PropertyManagerEvent(const IProcessParamPtr& manager,
                                           PropertyManagerObject& obj)
    : ABaseEvent(zvapi::IAPIObjectPtr(manager.get()), nullptr, -1, nullptr), m_obj(obj) {
  Advise();
}

PropertyManagerEvent::PropertyManagerEvent(const IPropertyManagerPtr& manager,
                                           PropertyManagerObject& obj)
    : ABaseEvent(zvapi::IAPIObjectPtr(manager.get()), nullptr, -1, nullptr), m_obj(obj) {
  Advise();
}

zvapi::IPropertiesManagerEventsPtr PropertyManagerEvent::EventsObject() {
  if (!m_container) return nullptr;
  // The container is tried as a property manager first, then as a process parameter object. When
  // it is neither, the null result makes Advise and Unadvise do nothing.
  if (IPropertyManagerPtr manager = zvapi::QueryPtr<zvapi::IPropertyManager>(m_container))
    return manager->GetPropertiesManagerEvents();
  if (IProcessParamPtr param = zvapi::QueryPtr<zvapi::IProcessParam>(m_container))
    return param->GetPropertiesManagerEvents();
  return nullptr;
}

void PropertyManagerEvent::Advise() {
  zvapi::IPropertiesManagerEventsPtr events = EventsObject();
  if (!events) return;
  // Each handler holds only the sink.
  PropertyManagerEvent* self = this;
  // When a handler that returns a value throws, the host gets a value-initialised answer, here
  // false, and EndAfterFault runs on the command.
  events->AddButtonClick(
      libName, [self](int id) { return Guarded(self, [&] { return self->ButtonClick(id); }); });
  events->AddChangeControlValue(libName, [self](const IPropertyControlPtr& c) {
    Guarded(self, [&] { self->ChangeControlValue(c); });
  });
  events->AddControlCommand(libName, [self](const IPropertyControlPtr& c, int id) {
    Guarded(self, [&] { self->ControlCommand(c, id); });
  });
  // The host's enable and checked are passed through by reference, so what the hook writes reaches
  // the host.
  events->AddButtonUpdate(libName, [self](int id, bool& enable, int& checked) {
    return Guarded(self, [&] { return self->ButtonUpdate(id, enable, checked); });
  });
  events->AddProcessActivate(libName,
                             [self]() { Guarded(self, [&] { self->ProcessActivate(); }); });
  events->AddProcessDeactivate(libName,
                               [self]() { Guarded(self, [&] { self->ProcessDeactivate(); }); });
  events->AddEditFocus(libName, [self](const IPropertyControlPtr& c, bool focus) {
    Guarded(self, [&] { self->EditFocus(c, focus); });
  });
  events->AddSelectItem(libName, [self](const IPropertyControlPtr& c, int index, bool select) {
    Guarded(self, [&] { self->SelectItem(c, index, select); });
  });
  events->AddUserMenuCommand(libName, [self](const IPropertyControlPtr& c, int menuId) {
    Guarded(self, [&] { self->UserMenuCommand(c, menuId); });
  });
  events->AddContextMenuType(libName, [self](int x, int y) {
    return Guarded(self, [&] { return self->GetContextMenuType(x, y); });
  });
  events->AddFillContextPanel(libName, [self](const IProcessContextPanelPtr& panel) {
    Guarded(self, [&] { self->FillContextPanel(panel); });
  });
  events->AddDoubleClick(libName, [self](const IPropertyControlPtr& c, int index) {
    Guarded(self, [&] { self->DoubleClick(c, index); });
  });
  events->AddCheckItem(libName, [self](const IPropertyControlPtr& c, int index, bool check) {
    Guarded(self, [&] { self->CheckItem(c, index, check); });
  });
}

// Removal goes by name, so it must use the same libName as Advise; otherwise the host would keep
// lambdas that hold a pointer to a dead sink.
void PropertyManagerEvent::Unadvise() {
  if (zvapi::IPropertiesManagerEventsPtr events = EventsObject()) events->RemoveHandlers(libName);
}

bool PropertyManagerEvent::ButtonClick(int buttonId) { return m_obj.OnProcButtonClick(buttonId); }

// A command whose hook returns false keeps the phantom as it is; the base hook returns true, so by
// default a change redraws it.
void PropertyManagerEvent::ChangeControlValue(const IPropertyControlPtr& control) {
  if (m_obj.OnChangeControlValue(control)) m_obj.RedrawPhantom();
}

void PropertyManagerEvent::ControlCommand(const IPropertyControlPtr& control, int buttonId) {
  // Ids below 5 are the edit list's own commands; from the Edit command (5) on, an id is first
  // offered as a command of the panel.
  if (buttonId >= zvapi::zvEditListEdit && m_obj.OnButtonClick(buttonId)) {
    m_obj.RedrawPhantom();
    return;
  }
  // Reached by ids below 5 and by higher ids that OnButtonClick refused. Id 3 comes straight here;
  // id 7 comes only after OnButtonClick returns false, which the base hook does not do.
  m_obj.OnControlCommand(control, buttonId);
}

// The host is told true whatever the hook returns; the hook's effect lies in the two references.
bool PropertyManagerEvent::ButtonUpdate(int buttonId, bool& enable, int& checked) {
  m_obj.OnButtonUpdate(buttonId, enable, checked);
  return true;
}

void PropertyManagerEvent::ProcessActivate() { m_obj.ProcessActivate(); }

void PropertyManagerEvent::EditFocus(const IPropertyControlPtr& control, bool setFocus) {
  m_obj.OnEditFocus(control, setFocus);
}

void PropertyManagerEvent::SelectItem(const IPropertyControlPtr& control, int index, bool select) {
  m_obj.OnSelectItem(control, index, select);
}

void PropertyManagerEvent::UserMenuCommand(const IPropertyControlPtr& control, int menuId) {
  m_obj.OnEditFocus(control, true);
}

zvapi::zvProcessContextMenuType PropertyManagerEvent::GetContextMenuType(int screenX, int screenY) {
  return m_obj.GetContextMenuType(screenX, screenY);
}

void PropertyManagerEvent::FillContextPanel(const IProcessContextPanelPtr& contextPanel) {
  m_obj.FillContextPanel(contextPanel);
}

void PropertyManagerEvent::DoubleClick(const IPropertyControlPtr& control, int itemIndex) {
  m_obj.OnProcItemDblClick(control, itemIndex);
}

void PropertyManagerEvent::CheckItem(const IPropertyControlPtr& control, int index, bool check) {
  m_obj.OnCheckItem(control, index, check);
}
