/*
 * Builds a command's panel and process, starts the command and ends it. StartNoModal calls
 * RunProcess, which can use Begin2DProcess to make the process, the panel and the process sink in
 * that order. Once that sink exists it owns the command, so a start that fails earlier deletes the
 * command directly and one that fails later goes through EndProcess. A copy of properties runs as
 * a second process with its own panel while the main one is held, then resumes or ends the main
 * one. The create functions add their controls to the tab made last.
 */
#include "PropManager/PropertyManagerObject.h"

#include <string>

#include "Events/ABaseEvent.h"
#include "HostEdge.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "PropManager/SnapProcess.h"
#include "zellib.h"

namespace {

// Tells whether a process already has a sink, and so whether its command is already owned. A null
// container matches nothing.
bool HasSink(const zvapi::IAPIObjectPtr& container) {
  for (ABaseEvent* sink : ABaseEvent::Registered())
    if (container && zvapi::IsSameObject(sink->Container(), container)) return true;
  return false;
}

}  // namespace

// Gives six digits after the decimal point: 2.5 becomes 2.500000, and 0.0000001 becomes 0.000000.
std::wstring DoubleToStr(double value) { return std::to_wstring(value); }

// The document is fixed here, so the command keeps working on it when another document becomes
// active later. Without the application it is null, and Begin2DProcess then fails.
PropertyManagerObject::PropertyManagerObject()
    : m_doc(zelvraApp ? zelvraApp->GetActiveDocument() : nullptr) {}

PropertyManagerObject::~PropertyManagerObject() {
  // The parts of the panel are released before the parameter object they came from, and the main
  // process goes last.
  m_curentCollection.reset();
  m_propTabs.reset();
  m_procParam.reset();
  m_doc.reset();
  m_editMode.reset();
  m_procCopyParam.reset();
  m_copyObjPropsProcess.reset();
  m_process.reset();
}

bool PropertyManagerObject::InitProcessParam(int toolBarId) {
  if (!zelvraApp) return false;
  // The host may throw a wide text while the panel is built.
  return FromHost(false, [&] {
    m_procParam = zelvraApp->CreateProcessParam();
    if (!m_procParam) return false;
    // The sink is tied to the parameter object, which is how EndProcess and a failed start find it
    // again.
    ABaseEvent::Register<PropertyManagerEvent>(m_procParam, *this);
    m_procParam->SetAutoReduce(true);
    m_procParam->SetSpecToolBar(GetSpecToolBarType());
    m_procParam->SetCaption(LoadStr(toolBarId));
    m_propTabs = m_procParam->GetPropertyTabs();
    if (m_propTabs)
      if (IPropertyTabPtr defaultTab = m_propTabs->GetDefaultTab()) defaultTab->SetVisible(false);
    // The tab must exist before ShowControls runs: it sets the collection that the create
    // functions add to, and without one they return null.
    CreateTab(toolBarId, true);
    ShowControls();
    return true;
  });
}

bool PropertyManagerObject::CreateTab(int tabId, bool visible) {
  if (tabId == 0 || !m_propTabs) return false;
  IPropertyTabPtr tab = m_propTabs->Add(LoadStr(tabId));
  if (!tab) return false;
  // From here on new controls go to this tab, even when it is hidden. The early returns above
  // leave the previous collection in use.
  m_curentCollection = tab->GetPropertyControls();
  if (!visible) tab->SetVisible(false);
  return true;
}

void PropertyManagerObject::MarkRunning(int commandId) {
  OnRunNoModalCommand(m_doc, commandId);
  m_markedRunning = true;
}

void PropertyManagerObject::EndProcess() {
  // The mark is taken away while m_doc is still there, since the command may be gone by the end of
  // this method.
  if (m_markedRunning) OnStopNoModalCommand(m_doc);
  m_markedRunning = false;
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_procParam.get()));
  if (m_process) {
    // Ending the main-process sink deletes this command.
    const zvapi::IAPIObjectPtr process(m_process.get());
    // The local pointer keeps the process alive during this call, because m_process is destroyed
    // with the command. No member may be touched after it.
    ABaseEvent::TerminateEvents(process);
  }
}

void PropertyManagerObject::EndAfterFault() {
  // Held past the end of the command: its host processes are stopped once no sink is left to
  // hear their stop, so that none runs on without its command (as after a failed start).
  const IProcessPtr copy = m_copyObjPropsProcess;
  const IProcessPtr process = m_process;
  // The copy's sinks first: they do not own the command, the main process's sink does.
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_procCopyParam.get()));
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_copyObjPropsProcess.get()));
  // This is a virtual call, so an override's own clean-up runs too. The command may be deleted
  // when it returns, and the loop below therefore uses only the local pointers.
  EndProcess();
  for (const IProcessPtr& p : {copy, process})
    if (p && p->IsRunning()) p->Stop();
}

bool PropertyManagerObject::Begin2DProcess(int captionId, int cursor, int promptId) {
  zvapi::IZelvraDocument2DPtr doc2D(m_doc.get());
  if (!doc2D) return false;
  if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
    selection->UnselectAll();
  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process) return false;
  // The panel is built before the process sink is made, so if it fails nobody owns the command yet
  // and StartNoModal deletes it.
  if (!InitProcessParam(captionId)) return false;
  // Ownership passes to the sink here; false marks it as the sink of the main process, not of a
  // copy.
  ABaseEvent::Register<Process2DEvent>(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  m_process->SetCursor(cursor);
  m_process->SetPrompt(LoadStr(promptId));
  return true;
}

// The caller must not use the pointer after a false answer: unless it was null, the command has
// been ended.
bool PropertyManagerObject::StartNoModal(PropertyManagerObject* command) {
  if (!command) return false;
  // A host call that throws during the start ends it like any other failed start.
  if (FromHost(false, [command] { return command->RunProcess(); })) return true;
  // With a sink on the process, ending that sink deletes the command, so a delete here as well
  // would free it twice.
  if (command->m_process && HasSink(zvapi::IAPIObjectPtr(command->m_process.get()))) {
    command->EndProcess();
    return false;
  }
  // The panel sink refers to the command without owning it, so it has to go before the delete.
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(command->m_procParam.get()));
  delete command;
  return false;
}

// ---- Copy of properties ---------------------------------------------------------------------

bool PropertyManagerObject::InitProcessCopyParam() {
  if (!zelvraApp) return false;
  return FromHost(false, [&] {
    m_procCopyParam = zelvraApp->CreateProcessParam();
    if (!m_procCopyParam) return false;
    ABaseEvent::Register<PropertyManagerEvent>(m_procCopyParam, *this);
    m_procCopyParam->SetSpecToolBar(zvapi::pnEscHelp);
    m_procCopyParam->SetCaption(LoadStr(IDS_PROP_COPY));
    if (m_procParam) m_procCopyParam->SetSecondCaption(m_procParam->GetCaption());
    m_procCopyParam->SetContextSnap(false);
    m_procCopyParam->SetGeomCalc(false);
    // These tabs stay local: m_propTabs and m_curentCollection keep pointing at the main panel, so
    // looking up a control by id still finds the main panel's controls during a copy.
    if (IPropertyTabsPtr tabs = m_procCopyParam->GetPropertyTabs()) {
      if (IPropertyTabPtr defaultTab = tabs->GetDefaultTab()) defaultTab->SetVisible(false);
      tabs->Add(LoadStr(IDS_PROP_COPY));
    }
    return true;
  });
}

void PropertyManagerObject::RunProcessCopyProp(int promptId) {
  zvapi::IZelvraDocument2DPtr doc2D(m_doc.get());
  if (!doc2D || !zelvraApp) return;
  // Kept outside the lambda so that the failure path knows, even after a throw, whether the main
  // process was held and needs resuming.
  bool held = false;
  const bool started = FromHost(false, [&] {
    held = zelvraApp->HoldProcess(true, m_doc);
    // Without the hold the copy's run would stop the main process.
    if (!held) return false;
    m_copyObjPropsProcess = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
    if (!m_copyObjPropsProcess || !InitProcessCopyParam()) return false;
    m_copyObjPropsMode = true;
    // True marks a sink that does not own the command, so ending the copy leaves the command
    // alive.
    ABaseEvent::Register<Process2DEvent>(IProcess2DPtr(m_copyObjPropsProcess.get()), *this, true);
    m_copyObjPropsProcess->SetProcessParam(m_procCopyParam);
    m_copyObjPropsProcess->SetTakeSelection(true);
    m_copyObjPropsProcess->SetCursor(zvapi::zvCursorCatch);
    m_copyObjPropsProcess->SetPrompt(LoadStr(promptId));
    // A run that answers false counts as a failed start, just like a throw, and leads to
    // ResumeAfterFailedCopy.
    return m_copyObjPropsProcess->Run(false, true);
  });
  if (!started) FromHostVoid([&] { ResumeAfterFailedCopy(held); });
}

void PropertyManagerObject::ResumeAfterFailedCopy(bool held) {
  // Sinks of the copy made before the failure would otherwise stay subscribed to this command.
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_procCopyParam.get()));
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_copyObjPropsProcess.get()));
  m_copyObjPropsProcess.reset();
  m_copyObjPropsMode = false;
  // A main process that was not held is still running and must not be run a second time.
  if (held && m_process) m_process->Run(false, true);
  // Commands that are not a SnapProcess have no snapping to switch back on.
  if (auto* snap = dynamic_cast<SnapProcess*>(this)) snap->SnapOn();
}

void PropertyManagerObject::EndProcessCopyParam() {
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_procCopyParam.get()));
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(m_copyObjPropsProcess.get()));
  m_copyObjPropsProcess.reset();
  m_copyObjPropsMode = false;
  // After an abort, or while the library is closing, the main process is not resumed and the whole
  // command ends. Otherwise the phantom is redrawn and the main process runs again.
  if (!m_abort) {
    zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr;
    const bool libraryClosing = error && error->GetErrorType() == zvapi::etLibraryClose;
    if (!libraryClosing && m_process) {
      RedrawPhantom();
      m_process->Run(false, true);
      return;
    }
  }
  // Stays the last statement, as it can delete this command.
  EndProcess();
}

// ---- Controls -------------------------------------------------------------------------------

IPropertyControlPtr PropertyManagerObject::AddControl(zvapi::ControlTypeEnum type) {
  // Without a tab the result is null, and the create functions pass that null on, so callers must
  // check what they get.
  if (!m_curentCollection) return nullptr;
  return m_curentCollection->Add(type);
}

namespace {
// The range is left alone when both ends are the same number.
template <class Control>
void SetRangeUnlessEqual(const Control& control, double minVal, double maxVal) {
  if (!(minVal == maxVal)) control->SetRange(minVal, maxVal);
}
}  // namespace

IPropertySeparatorPtr PropertyManagerObject::CreateSeparator() {
  return IPropertySeparatorPtr(AddControl(zvapi::zvControlSeparator).get());
}

// Equal ends mean no limit: 0 and 0 leave the range unset, while 1 and 10 set it to 1 to 10.
IPropertyEditPtr PropertyManagerObject::CreateEditReal(double minVal, double maxVal) {
  IPropertyEditPtr edit(AddControl(zvapi::zvControlEditReal).get());
  if (edit) SetRangeUnlessEqual(edit, minVal, maxVal);
  return edit;
}

// The id serves twice, as the control's id and as the string resource of its name.
IPropertyEditPtr PropertyManagerObject::CreateEditStr(int controlId, int width) {
  IPropertyControlPtr control = AddControl(zvapi::zvControlEditStr);
  if (control) control->SetId(controlId);
  IPropertyEditPtr edit(control.get());
  if (edit) {
    edit->SetName(LoadStr(controlId));
    edit->SetWidth(width);
  }
  return edit;
}

IPropertyListPtr PropertyManagerObject::CreateList(double minVal, double maxVal) {
  IPropertyListPtr list(AddControl(zvapi::zvControlListReal).get());
  if (list) {
    SetRangeUnlessEqual(list, minVal, maxVal);
    list->SetListOnly(true);
  }
  return list;
}

IPropertyListPtr PropertyManagerObject::CreateStringList(const std::wstring& matVal) {
  IPropertyListPtr list(AddControl(zvapi::zvControlListStr).get());
  if (list) list->SetListOnly(true);
  return list;
}

IPropertyCheckBoxPtr PropertyManagerObject::CreateCheckBox(bool checked, bool switcher) {
  IPropertyCheckBoxPtr box(AddControl(zvapi::zvControlCheckBox).get());
  if (box) {
    box->SetChecked(checked);
    if (switcher) box->SetVisualStyle(zvapi::zvCheckBoxSwitcher);
  }
  return box;
}

IPropertyMultiButtonPtr PropertyManagerObject::CreateMultiButton(zvapi::ButtonTypeEnum type) {
  IPropertyMultiButtonPtr buttons(AddControl(zvapi::zvControlMultiButton).get());
  if (buttons) buttons->SetButtonType(type);
  return buttons;
}

IPropertySpinEditPtr PropertyManagerObject::CreateSpinList(double minVal, double maxVal) {
  IPropertySpinEditPtr spin(AddControl(zvapi::zvControlSpinInt).get());
  if (spin) {
    SetRangeUnlessEqual(spin, minVal, maxVal);
    // Unlike the lists above, values outside the list can be typed in.
    spin->SetListOnly(false);
  }
  return spin;
}

IPropertyEditListPtr PropertyManagerObject::CreateEditList(zvapi::zvEditListTypeEnum type,
                                                           bool sort, bool allowDelete,
                                                           bool multiSelect) {
  IPropertyEditListPtr list(AddControl(zvapi::zvControlEditList).get());
  if (list) {
    list->SetListType(type);
    list->SetSort(sort);
    list->SetAllowDelete(allowDelete);
    list->SetMultiSelect(multiSelect);
  }
  return list;
}

IPropertyStyleListPtr PropertyManagerObject::CreateStyleList() {
  return IPropertyStyleListPtr(AddControl(zvapi::zvControlLineStyle).get());
}

void PropertyManagerObject::BeginPropertyGroup(int controlId, bool expanding) {
  IPropertyControlPtr control = AddControl(zvapi::zvControlGroupBegin);
  if (!control) return;
  control->SetId(controlId);
  control->SetName(LoadStr(controlId));
  if (zvapi::IPropertyGroupPtr group{control.get()}) group->SetExpanding(expanding);
}

// The end marker goes to the current collection, so calling CreateTab between begin and end would
// put it on a different tab from its beginning.
void PropertyManagerObject::EndPropertyGroup() { AddControl(zvapi::zvControlGroupEnd); }

void PropertyManagerObject::InitPropertyControl(const IPropertyControlPtr& control, int controlId,
                                                bool enable, bool visible) {
  if (!control) return;
  InitPropertyControl(control, controlId, LoadStr(controlId), enable, visible);
}

void PropertyManagerObject::InitPropertyControl(const IPropertyControlPtr& control, int controlId,
                                                const std::wstring& name, bool enable,
                                                bool visible) {
  if (!control) return;
  control->SetName(name);
  control->SetId(controlId);
  control->SetEnable(enable);
  control->SetVisible(visible);
}

void PropertyManagerObject::AddButton(const IPropertyMultiButtonPtr& buttons, int btnId,
                                      bool checked, bool enable) {
  // One number serves as id, icon and tip: button 120 shows icon 120 and the tip from string 120.
  AddButton2(buttons, btnId, btnId, btnId, checked, enable, false);
}

void PropertyManagerObject::AddButton2(const IPropertyMultiButtonPtr& buttons, int btnId, int icon,
                                       int tips, bool checked, bool enable, bool libFont) {
  if (!buttons) return;
  // The button is added first because the calls below address it by btnId.
  buttons->AddButton(btnId, icon, -1);
  buttons->SetButtonEnable(btnId, enable);
  buttons->SetButtonChecked(btnId, checked);
  buttons->SetButtonTips(btnId, LoadStr(tips));
  if (libFont) buttons->SetButtonIconFont(btnId, GetLibraryIconFont());
}

// Searches the main panel tab by tab, hidden tabs included. With duplicate ids the first match in
// tab order wins, so ids should be unique across the whole panel, not just within a tab.
IPropertyControlPtr PropertyManagerObject::GetPropertyControlByID(int controlId) {
  if (!m_propTabs) return nullptr;
  const int tabs = m_propTabs->GetCount();
  for (int t = 0; t < tabs; ++t) {
    IPropertyTabPtr tab = m_propTabs->GetItem(t);
    IPropertyControlsPtr controls = tab ? tab->GetPropertyControls() : nullptr;
    if (!controls) continue;
    const int count = controls->GetCount();
    for (int c = 0; c < count; ++c) {
      IPropertyControlPtr control = controls->GetItem(c);
      if (control && control->GetId() == controlId) return control;
    }
  }
  return nullptr;
}

// An id that is not on the panel is silently ignored, here and in the two setters below.
void PropertyManagerObject::SetControlEnable(int controlId, bool enabled) {
  if (IPropertyControlPtr control = GetPropertyControlByID(controlId)) control->SetEnable(enabled);
}

void PropertyManagerObject::SetControlVisible(int controlId, bool visible) {
  if (IPropertyControlPtr control = GetPropertyControlByID(controlId)) control->SetVisible(visible);
}

void PropertyManagerObject::SetControlName(int controlId, int nameId) {
  if (IPropertyControlPtr control = GetPropertyControlByID(controlId))
    control->SetName(LoadStr(nameId));
}
