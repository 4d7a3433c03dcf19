// The hole base: construction, the base curve and the placement process from its start to its end.
#include "Hole/HoleBase.h"

#include "Hole/Holes.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"

using zvapi::zvCheckFixed;
using zvapi::zvCheckVariable;

HoleBase::HoleBase(int command, HoleType type, const zvapi::IMacroObjectPtr& macro,
                   bool interactive)
    : m_selector(ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT,
                                              interactive)),
      m_command(command),
      m_refMacr(macro) {
  m_baseParam.holeType = type;
}

// A record without an axis marks the hole as old. RunProcess then looks for a bearing object in
// the macro object and, finding none, has the base point picked again.
HoleBase::HoleBase(int command, const BaseHoleParam& param, const zvapi::IMacroObjectPtr& macro)
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)),
      m_baseParam(param),
      m_command(command),
      m_refMacr(macro),
      m_oldHole(!param.drawAxis) {}

// The selector is declared ahead of the record and the process state, so by default it would be
// destroyed after them. Resetting it here ends it while the object it refers to is still whole.
HoleBase::~HoleBase() { m_selector.reset(); }

// Takes over the record and the command only; the curve, the macro reference and the process state
// stay this object's own.
void HoleBase::Assign(HoleBase& other) {
  m_baseParam.Assign(other.m_baseParam);
  m_command = other.m_command;
}

void HoleBase::AssignRef(const zvapi::IMacroObjectPtr& macro) { GetParam(macro, false); }

void HoleBase::DefaultPlacement() {
  m_baseParam.xBase = 0;
  m_baseParam.yBase = 0;
  m_baseParam.angle = 0;
}

zvapi::IZelvraDocument2DPtr HoleBase::GetZelvraDocument2D() {
  return zvapi::IZelvraDocument2DPtr(m_doc.get());
}

// ---- Base curve ----------------------------------------------------------------------------

zvapi::IDrawingObjectPtr HoleBase::GetBaseCurve() { return m_selector->GetObject(0); }

void HoleBase::SetBaseCurve(const zvapi::IDrawingObjectPtr& curve) {
  int index = 0;
  m_selector->SetObject(index, curve);
  // The flag is read back from the selector, not from the argument, so only a curve that slot 0
  // really holds counts as valid.
  m_validOnCurve = static_cast<bool>(m_selector->GetObject(0));
}

zvapi::IDrawingObjectPtr HoleBase::GetTmpCurve() { return m_selector->GetCurTmpSelectObject(); }

void HoleBase::SetTmpCurve(const zvapi::IDrawingObjectPtr& curve) {
  if (curve)
    m_selector->SetCurTmpSelectObject(curve);
  else
    m_selector->ClearCurTmpSelectObject();
}

// A bound curve wins over the one merely lit under the cursor; null when there is neither.
zvapi::IDrawingObjectPtr HoleBase::GetCurentCurve() {
  zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  return curve ? curve : GetTmpCurve();
}

// Both tests are needed: a curve can still be bound although the stored hole no longer fits it,
// the case RunProcess warns about.
bool HoleBase::IsValidCurve() { return GetBaseCurve() && m_validOnCurve; }

// ---- Process -------------------------------------------------------------------------------

bool HoleBase::RunProcess() {
  zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  m_editMode = zvapi::IZelvraAPIObjectPtr(doc2D->GetEditedLibraryObject().get());
  if (!IsEditMode()) {
    if (zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
      selection->UnselectAll();
  } else {
    if (zvapi::IDrawingObjectPtr object{m_refMacr.get()})
      if (zvapi::IViewPtr view = object->GetView())
        if (!view->IsCurrent()) view->MakeCurrent();
    if (m_curveLost)
      LibMessage(IDS_ERR_CURVE_MISSING, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  }
  // A curve that is present but no longer fits has its own warning. Neither warning stops the
  // process.
  if (GetBaseCurve() && !IsValidCurve())
    LibMessage(IDS_ERR_CURVE_CHANGED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);

  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  // InitProcessParam creates m_procParam, which is handed to the process below, so it has to
  // succeed before events are registered and the process runs.
  if (!m_process || !InitProcessParam(GetToolBarId())) return false;
  ABaseEvent::Register<Process2DEvent>(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  m_process->SetCursor(zvapi::zvCursorDefault);
  SnapInit();
  if (IsEditMode()) {
    m_autoReduce = false;
    const zvapi::IDrawingContainerPtr container(m_refMacr.get());
    // An edited hole already has its place and starts ready to create. Only an old one without a
    // bearing object starts again at the base point.
    if (m_oldHole && !FindBearingObj(container, m_baseParam.view == hv_topView)) {
      m_processState = ps_GetPoint;
      m_process->SetPrompt(LoadStr(IDS_HINT_BASE_POINT));
    } else {
      m_processState = ps_readyToCreate;
      m_process->SetPrompt(LoadStr(IDS_HINT_CREATE));
    }
  }
  RedrawPhantom();
  m_process->Run(false, false);
  MarkRunning(m_command);
  return true;
}

// The panel is built in a fixed order: parameters, tab, visible controls, then their values. A
// missing application, parameter object or tab returns false, and RunProcess then starts nothing.
bool HoleBase::InitProcessParam(int toolBarId) {
  if (!zelvraApp) return false;
  try {
    m_procParam = zelvraApp->CreateProcessParam();
    if (!m_procParam) return false;
    ABaseEvent::Register<PropertyManagerEvent>(m_procParam, *this);
    m_procParam->SetCaption(LoadStr(toolBarId));
    m_procParam->SetSpecToolBar(zvapi::pnEnterEscHelp);
    m_procParam->SetAutoReduce(true);
    m_propTabs = m_procParam->GetPropertyTabs();
    if (m_propTabs)
      if (IPropertyTabPtr defaultTab = m_propTabs->GetDefaultTab()) defaultTab->SetVisible(false);
    // A panel without its tab would show no controls to place the hole with.
    if (!CreateTab(toolBarId, true)) return false;
    ShowControls();
    UpdateControls(uc_all);
    return true;
  } catch (const wchar_t* text) {
    // Only a thrown wide string is turned into a message and false; an exception of another type
    // passes on to the caller.
    LibMessage(std::wstring(text ? text : L""), zvapi::zvMessageError, zvapi::zvButtonSetOk, false);
    return false;
  }
}

// Derives the state from the check marks in the order point, angle, length, and returns true when
// nothing is left to fix. In a side view with only the point fixed, the state is ps_GetAngle with
// the hint for angle and length; fixing the angle gives ps_GetLength, and fixing the length gives
// ps_readyToCreate.
bool HoleBase::CheckProcState(bool changeObj) {
  // While a curve is being picked, the marks must not overwrite that state.
  if (m_processState == ps_FindCurve) return false;
  zvapi::IPropertyEditPtr point = Edit(IDS_BASE_POINT);
  zvapi::IPropertyEditPtr angle = Edit(IDS_ANGLE);
  zvapi::IPropertyEditPtr length = IsHole() ? Edit(IDS_L1) : nullptr;
  if (!point || !angle || !m_process) return false;
  // The length is asked for only in a side view; in other views a hole is ready once its point and
  // angle are fixed.
  const bool lengthCounts = length && m_baseParam.view == hv_sideView;
  const bool lengthFree = lengthCounts && length->GetCheckState() != zvCheckFixed;
  int prompt;
  if (point->GetCheckState() != zvCheckFixed) {
    const bool onCurve = static_cast<bool>(GetBaseCurve());
    m_processState = onCurve ? ps_GetPointOnCurve : ps_GetPoint;
    prompt = onCurve ? IDS_HINT_PUT_ON_OBJ : IDS_HINT_BASE_POINT;
  } else if (angle->GetCheckState() != zvCheckFixed) {
    m_processState = ps_GetAngle;
    prompt = lengthFree ? IDS_HINT_ANGLE_LENGTH : IDS_HINT_ANGLE;
  } else if (lengthFree) {
    m_processState = ps_GetLength;
    prompt = IDS_HINT_L1;
  } else {
    m_processState = ps_readyToCreate;
    prompt = IDS_HINT_CREATE;
  }
  m_process->SetPrompt(LoadStr(prompt));
  const bool ready = m_processState == ps_readyToCreate;
  m_process->SetCursor(ready && !m_autoReduce ? zvapi::zvCursorSelect : zvapi::zvCursorDefault);
  if (changeObj) m_process->UpdateState();
  return ready;
}

void HoleBase::EndProcess() {
  // Copying properties runs as a sub-process, after which the placement can resume, so nothing is
  // torn down here.
  if (m_copyObjPropsMode) return;
  m_processState = ps_GetPoint;
  // The curve is detached before the base class ends the process, because DetachCurve still sets a
  // mark in the panel.
  DetachCurve();
  SnapRestore();
  PropertyManagerObject::EndProcess();
}

void HoleBase::DetachCurve() {
  m_selector->ClearObjectsArray(false);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);
  m_validOnCurve = false;
}

void HoleBase::SetDefaultLength() {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr length = Edit(IDS_L1);
  // A length fixed in the panel is kept; otherwise the hole and the edit are each given 30.
  if (!length || length->GetCheckState() == zvCheckFixed) return;
  SetLength(30.0);
  length->SetValue(30.0);
}
