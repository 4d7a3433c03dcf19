/*
 * Drives the process framework in three ways and logs the hooks it receives to the shared State.
 * TestCommand sets up a 2D or 3D process, starts it and returns, then answers later hooks with
 * values the tests put in State beforehand. TestPanel needs only a property manager and deletes
 * itself in Close(). TestModalCommand stays inside Run() until a button hook stops its process,
 * then cleans up on the way out.
 */
#include "test_command.h"

#include <string>

#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"

namespace {

// g_state is local to the module's entry file, so the exported accessor is the way to it from
// here.
proctest::State& St() { return *ProcTestState(); }

std::string Id(const IPropertyControlPtr& control) {
  return control ? std::to_string(control->GetId()) : "null";
}

// Shortens the six decimals of std::to_string for the trace: 2.5 goes from "2.500000" to "2.5".
// For 10 the erase stops at the point, leaving "10.", and the second step drops the point, so the
// zero of the ten survives.
std::string Num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

TestCommand::TestCommand(int number, bool in3D) : m_number(number), m_3D(in3D) {
  ++St().constructed;
}

TestCommand::~TestCommand() { ++St().destroyed; }

void TestCommand::Trace(const std::string& line) { St().trace.push_back(line); }

// Creates the process, fills its parameters, binds the sink and only then runs it. Each failure
// returns false before Run() and MarkRunning(), so a command that did not start is never
// registered as running.
bool TestCommand::RunProcess() {
  if (m_3D) {
    zvapi::IZelvraDocument3DPtr doc3D(m_doc.get());
    if (!doc3D) return false;
    IProcess3DPtr process = doc3D->CreateProcess(zvapi::zvProcess3DPlacementAndEntity);
    m_process = process;
    if (!m_process) return false;
    if (!InitProcessParam(proctest::kCaption)) return false;
    // Made before Run(), so that events raised from the very start of the process have a sink.
    new Process3DEvent(process, *this, false);
    m_process->SetProcessParam(m_procParam);
    m_process->SetTakeSelection(true);
    m_process->SetCursor(zvapi::zvCursorCatch);
    m_process->SetPrompt(LoadStr(proctest::kPrompt));
  } else if (!Begin2DProcess(proctest::kCaption, zvapi::zvCursorCatch, proctest::kPrompt)) {
    return false;
  }
  // SnapInit() precedes every SnapOff(), here and in the copy branch of OnProcButtonClick().
  // EndProcess() calls SnapRestore() in either case, whatever snapOffAtStart says.
  SnapInit();
  if (St().snapOffAtStart) SnapOff();
  RedrawPhantom();
  // The first argument is false here and true in TestModalCommand::Run(): this call returns while
  // the process is still live, and the number is registered after it.
  m_process->Run(false, false);
  MarkRunning(m_number);
  return true;
}

void TestCommand::ShowControls() {
  ++St().showControls;
  Trace("ShowControls");
  if (St().throwInShowControls) {
    // What is thrown is a bare wchar_t pointer, so the characters must outlive the unwinding of
    // this function. A local string would be destroyed before the handler could read it.
    static std::wstring text;
    text = St().throwText;
    throw text.data();
  }
  InitPropertyControl(IPropertyControlPtr(CreateEditStr(proctest::kEditStr, 20).get()),
                      proctest::kEditStr, true, true);
  BeginPropertyGroup(proctest::kGroup, true);
  IPropertySpinEditPtr spin = CreateSpinList(0.0, 10.0);
  InitPropertyControl(IPropertyControlPtr(spin.get()), proctest::kSpin, true, true);
  IPropertyMultiButtonPtr buttons = CreateMultiButton(zvapi::zvRadioButton);
  InitPropertyControl(IPropertyControlPtr(buttons.get()), proctest::kButtons, true, true);
  AddButton2(buttons, 7, 12, 5200, true, false, true);
  AddButton(buttons, 8, false, true);
  EndPropertyGroup();
  IPropertyEditListPtr list = CreateEditList(zvapi::zvCheckList, false, true, false);
  InitPropertyControl(IPropertyControlPtr(list.get()), proctest::kEditList, true, true);
  if (list) {
    list->AddItem(L"first");
    list->AddItem(L"second");
  }
  // The kCheck control exists only when secondTab is set, which gives the id lookups in
  // OnButtonClick() a target created after a second CreateTab().
  if (St().secondTab) {
    CreateTab(proctest::kSecondTab, false);
    IPropertyCheckBoxPtr box = CreateCheckBox(false, true);
    InitPropertyControl(IPropertyControlPtr(box.get()), proctest::kCheck, true, true);
  }
}

bool TestCommand::OnProcButtonClick(int buttonId) {
  Trace("OnProcButtonClick " + std::to_string(buttonId) + (m_copyObjPropsMode ? " copy" : ""));
  // A copy starts only from the normal mode. A second pbCopyProps during a copy falls through to
  // the last return and is merely traced.
  if (buttonId == zvapi::pbCopyProps && !m_copyObjPropsMode) {
    SnapOff();
    RunProcessCopyProp(proctest::kCopyPrompt);
    return true;
  }
  if (buttonId == zvapi::pbEsc || buttonId == zvapi::pbEnter) {
    // The stop event that follows ends the command (or the copy); nothing is touched after it.
    IProcessPtr process = m_copyObjPropsMode ? m_copyObjPropsProcess : m_process;
    // The local pointer holds its own reference, so the process object lasts through Stop() even
    // if the stop event destroys this command together with its members.
    if (process) process->Stop();
    return true;
  }
  return true;
}

// Large button ids carry an action and a control id, tested from the highest range down: 30000 + n
// renames control n, 20000 + n disables it, 10000 + n looks it up and traces its type or "none".
// So 20005 disables control 5. A looked-up or disabled control's id must stay below 10000, or the
// sum lands in the next range. These ids answer false regardless of buttonClickAnswer.
bool TestCommand::OnButtonClick(int buttonId) {
  Trace("OnButtonClick " + std::to_string(buttonId));
  // Commands from 10000 on exercise the lookup of controls by id over the tabs.
  if (buttonId >= 30000) {
    SetControlName(buttonId - 30000, proctest::kSecondTab);
    return false;
  }
  if (buttonId >= 20000) {
    SetControlEnable(buttonId - 20000, false);
    return false;
  }
  if (buttonId >= 10000) {
    IPropertyControlPtr control = GetPropertyControlByID(buttonId - 10000);
    Trace("Found " + (control ? std::to_string(int(control->GetControlType())) : "none"));
    return false;
  }
  return St().buttonClickAnswer;
}

// The switches in State are tested in a fixed order, and the first one set wins: a thrown text, a
// thrown int, ending the command, then the plain answer.
bool TestCommand::OnChangeControlValue(const IPropertyControlPtr& control) {
  Trace("OnChangeControlValue " + Id(control));
  if (St().throwOnValueChange == 1) {
    static std::wstring text;
    text = St().throwText;
    throw text.data();
  }
  // An int, so that a handler written for wide text does not match it.
  if (St().throwOnValueChange == 2) throw 7;
  if (St().endOnValueChange) {
    // Ending the command from its own hook may leave the object unusable, so a constant is
    // returned and no member is read afterwards.
    EndProcess();
    return false;
  }
  return St().changeValueAnswer;
}

bool TestCommand::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  Trace("OnControlCommand " + Id(control) + " " + std::to_string(buttonId));
  return true;
}

bool TestCommand::OnButtonUpdate(int buttonId, bool& enable, int& checked) {
  // Traced before the two outputs are overwritten, so the record keeps the values that were passed
  // in.
  Trace("OnButtonUpdate " + std::to_string(buttonId) + " " + std::to_string(enable) + " " +
        std::to_string(checked));
  enable = false;
  checked = 1;
  return false;
}

void TestCommand::OnEditFocus(const IPropertyControlPtr& control, bool setFocus) {
  Trace("OnEditFocus " + Id(control) + " " + std::to_string(setFocus));
}

void TestCommand::OnSelectItem(const IPropertyControlPtr& control, int index, bool select) {
  Trace("OnSelectItem " + Id(control) + " " + std::to_string(index) + " " + std::to_string(select));
}

zvapi::zvProcessContextMenuType TestCommand::GetContextMenuType(int screenX, int screenY) {
  Trace("GetContextMenuType " + std::to_string(screenX) + " " + std::to_string(screenY));
  return zvapi::zvProcessContextPanel;
}

void TestCommand::FillContextPanel(const IProcessContextPanelPtr& contextPanel) {
  Trace(std::string("FillContextPanel ") + (contextPanel ? "panel" : "null"));
  if (contextPanel) contextPanel->AddControl(proctest::kEditStr);
}

void TestCommand::OnProcItemDblClick(const IPropertyControlPtr& control, int itemIndex) {
  Trace("OnProcItemDblClick " + Id(control) + " " + std::to_string(itemIndex));
}

void TestCommand::OnCheckItem(const IPropertyControlPtr& control, int index, bool check) {
  Trace("OnCheckItem " + Id(control) + " " + std::to_string(index) + " " + std::to_string(check));
}

void TestCommand::ProcessActivate() { Trace("ProcessActivate"); }

// Draws nothing and only counts. RunProcess() calls it directly before Run(), so a started command
// adds at least one redraw.
void TestCommand::RedrawPhantom() {
  ++St().redraws;
  Trace("RedrawPhantom");
}

// For x 1.5, y 2, angle 0 and dynamic true during a copy, the line reads "Placement2DChange 1.5 2
// 0 1 copy"; flags print as 0 or 1.
bool TestCommand::Placement2DChange(double x, double y, double angle, bool dynamic) {
  Trace("Placement2DChange " + Num(x) + " " + Num(y) + " " + Num(angle) + " " +
        std::to_string(dynamic) + (m_copyObjPropsMode ? " copy" : ""));
  return St().placementAnswer;
}

bool TestCommand::GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId,
                                          int pointIndex,
                                          const IMouseEnterLeaveParametersPtr& parameters) {
  Trace("GetMouseEnterLeavePoint " + Id(control) + " " + std::to_string(buttonId) + " " +
        std::to_string(pointIndex));
  if (parameters) {
    parameters->SetPoint(1.5, 2.5);
    parameters->SetValid(true);
  }
  return true;
}

bool TestCommand::Placement3DChange(const IZelvraAPIObjectPtr& object) {
  Trace(std::string("Placement3DChange ") + (object ? "object" : "null"));
  return St().placementAnswer;
}

bool TestCommand::FilterObjects(const IZelvraAPIObjectPtr& object) {
  Trace(std::string("FilterObjects ") + (object ? "object" : "null"));
  return St().filterAnswer;
}

bool TestCommand::ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                                         int selectionType) {
  Trace("ProcessingGroupObjects " + std::to_string(selectedObjs.size()) + " " +
        std::to_string(selectionType));
  return true;
}

// The base call comes last: the error is cleared and the snaps are restored while the command is
// still whole.
void TestCommand::EndProcess() {
  Trace("EndProcess");
  if (zelvraApp)
    if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  SnapRestore();
  PropertyManagerObject::EndProcess();
}

void TestCommand::AbortProcess() {
  // The mode is read ahead of the base call, so the suffix tells which process the abort arrived
  // in.
  Trace(std::string("AbortProcess") + (m_copyObjPropsMode ? " copy" : ""));
  PropertyManagerObject::AbortProcess();
}

// Does not own the panel. Close() clears it only when it points to the closing panel, so a panel
// whose Open() failed early leaves another panel's entry alone.
TestPanel* TestPanel::open = nullptr;

// Does not clean up on failure: after a false answer the caller still has to call Close(), as the
// dispatcher does.
bool TestPanel::Open() {
  if (!zelvraApp) return false;
  m_manager = zelvraApp->CreatePropertyManager(true);
  if (!m_manager) return false;
  new PropertyManagerEvent(m_manager, *this);
  open = this;
  m_manager->SetSpecToolBar(zvapi::pnEscHelp);
  m_manager->SetCaption(LoadStr(proctest::kCaption));
  m_propTabs = m_manager->GetPropertyTabs();
  CreateTab(proctest::kCaption, true);
  InitPropertyControl(IPropertyControlPtr(CreateEditStr(proctest::kEditStr, 10).get()),
                      proctest::kEditStr, true, true);
  return m_manager->Show();
}

bool TestPanel::OnProcButtonClick(int buttonId) {
  St().trace.push_back("Panel OnProcButtonClick " + std::to_string(buttonId));
  // Close() deletes this object, so only the constant return may follow.
  if (buttonId == zvapi::pbEsc) Close();
  return true;
}

void TestPanel::Close() {
  if (open == this) open = nullptr;
  // Keeps the manager alive past EndProcess(), so that it can still be closed afterwards.
  IPropertyManagerPtr manager = m_manager;
  // A panel without a process ends its sink by the property manager it is bound to.
  ABaseEvent::TerminateEvents(zvapi::IAPIObjectPtr(manager.get()));
  EndProcess();
  if (manager) manager->Close();
  // Requires a panel made with new, and leaves every other pointer to it dangling once this
  // returns.
  delete this;
}

bool TestPanel::OnChangeControlValue(const IPropertyControlPtr& control) {
  St().trace.push_back("Panel OnChangeControlValue " + Id(control));
  return true;
}

void TestPanel::RedrawPhantom() { St().trace.push_back("Panel RedrawPhantom"); }

TestModalCommand::TestModalCommand() { ++St().constructed; }

TestModalCommand::~TestModalCommand() { ++St().destroyed; }

// Answers false without a 2D document, a process or its parameters. Once a document is found,
// EndProcess() runs on every normal path, including those where the process never started.
bool TestModalCommand::Run() {
  zvapi::IZelvraDocument2DPtr doc2D(m_doc.get());
  if (!doc2D) return false;
  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  bool ran = false;
  if (m_process && InitProcessParam(proctest::kCaption)) {
    m_process->SetProcessParam(m_procParam);
    m_process->SetCursor(zvapi::zvCursorDefault);
    m_process->SetPrompt(LoadStr(proctest::kPrompt));
    ran = m_process->Run(true, false);
    St().trace.push_back("Modal Run returned");
  }
  // No process sink is bound to m_process: this ends the panel sink only.
  EndProcess();
  return ran;
}

void TestModalCommand::ShowControls() {
  InitPropertyControl(IPropertyControlPtr(CreateEditStr(proctest::kEditStr, 20).get()),
                      proctest::kEditStr, true, true);
  IPropertyCheckBoxPtr box = CreateCheckBox(false, false);
  InitPropertyControl(IPropertyControlPtr(box.get()), proctest::kCheck, true, true);
}

bool TestModalCommand::OnProcButtonClick(int buttonId) {
  St().trace.push_back("Modal OnProcButtonClick " + std::to_string(buttonId));
  if (buttonId != zvapi::pbEnter && buttonId != zvapi::pbEsc) return true;
  // Counted here because Run() has not returned yet. Everything is recorded before Stop(), which
  // lets Run() finish and the panel be taken down.
  St().sinksWhileModal = St().registrySize();
  St().modalResult = buttonId == zvapi::pbEnter ? proctest::kModalOk : proctest::kModalCancel;
  // Cleared first, so that Esc, or OK with no edit found, leaves an empty text instead of that of
  // an earlier run.
  St().modalText.clear();
  if (buttonId == zvapi::pbEnter)
    if (zvapi::IPropertyEditPtr edit{GetPropertyControlByID(proctest::kEditStr).get()})
      St().modalText = edit->GetText();
  if (m_process) m_process->Stop();
  return true;
}

bool TestModalCommand::OnChangeControlValue(const IPropertyControlPtr& control) {
  std::string line = "Modal OnChangeControlValue " + Id(control);
  if (zvapi::IPropertyEditPtr edit{control.get()}) {
    const std::wstring text = edit->GetText();
    // Each wide character is narrowed to one char, which keeps ASCII text such as "12" as it is.
    line += " " + std::string(text.begin(), text.end());
  }
  St().trace.push_back(line);
  return false;
}
