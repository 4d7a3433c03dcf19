#include "Hole/HoleBase.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Hole/Holes.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "PropManager/PropertyManagerEvent.h"
#include "zellib.h"

using zvapi::CheckStateEnum;
using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckUndefined;
using zvapi::zvCheckVariable;

namespace {

constexpr double kMinLength = 0.0001;

// The help topic of a kind: its command, 76 for the external thread.
int HelpTopic(int holeType) {
  if (IsHoleKind(holeType)) return kFirstHoleCommand + holeType;
  return holeType == ht_maleThread ? kMaleThreadCommand : 0;
}

// The active view of a document.
zvapi::IViewPtr ActiveViewOf(const zvapi::IZelvraDocument2DPtr& doc2D) {
  const zvapi::IViewsAndLayersManagerPtr manager = doc2D ? doc2D->GetViewsAndLayersManager() : nullptr;
  const zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  return views ? views->GetActiveView() : nullptr;
}

}  // namespace

HoleBase::HoleBase(int command, HoleType type, const zvapi::IMacroObjectPtr& macro)
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)),
      m_command(command),
      m_refMacr(macro) {
  m_baseParam.holeType = type;
}

HoleBase::HoleBase(int command, const BaseHoleParam& param, const zvapi::IMacroObjectPtr& macro)
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)),
      m_baseParam(param),
      m_command(command),
      m_refMacr(macro),
      m_oldHole(!param.drawAxis) {}

HoleBase::~HoleBase() { delete &m_selector; }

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

zvapi::IDrawingObjectPtr HoleBase::GetBaseCurve() { return m_selector.GetObject(0); }

void HoleBase::SetBaseCurve(const zvapi::IDrawingObjectPtr& curve) {
  int index = 0;
  m_selector.SetObject(index, curve);
  m_validOnCurve = static_cast<bool>(m_selector.GetObject(0));
}

zvapi::IDrawingObjectPtr HoleBase::GetTmpCurve() { return m_selector.GetCurTmpSelectObject(); }

void HoleBase::SetTmpCurve(const zvapi::IDrawingObjectPtr& curve) {
  if (curve)
    m_selector.SetCurTmpSelectObject(curve);
  else
    m_selector.ClearCurTmpSelectObject();
}

zvapi::IDrawingObjectPtr HoleBase::GetCurentCurve() {
  zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  return curve ? curve : GetTmpCurve();
}

bool HoleBase::IsValidCurve() { return GetBaseCurve() && m_validOnCurve; }

// ---- Storage -------------------------------------------------------------------------------

bool HoleBase::GetParam(const zvapi::IMacroObjectPtr& source, bool getPlacement) {
  if (!source) return false;
  if (getPlacement)
    source->GetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, m_mirrorSymmetry);
  zvapi::IUserParametersPtr params = source->GetUserParameters();
  if (!params) return false;
  const std::vector<uint8_t> bytes = params->GetRecord();
  if (bytes.empty()) return false;
  CBuf buf;
  buf.Add(bytes.data(), static_cast<uint32_t>(bytes.size()));
  buf.First();
  const bool read = LoadParam(buf);
  if (read && m_mirrorSymmetry) {
    // A mirrored object is turned into the same outline unmirrored.
    m_baseParam.angle = Angle360(m_baseParam.angle + 180);
    m_slopeAngle = Angle360(m_slopeAngle + 180);
    m_mirrorSymmetry = false;
    if (m_refMacr)
      m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, false);
    RedrawMacro();
  }
  return read;
}

void HoleBase::SaveParam(CBuf& buf) { m_baseParam.SaveParam(buf); }

bool HoleBase::LoadParam(CBuf& buf) {
  if (!m_baseParam.LoadParam(buf)) return false;
  if (IsHole()) m_command = kFirstHoleCommand + m_baseParam.holeType;
  return true;
}

void HoleBase::StoreTmpElement(double, double) {}

void HoleBase::RedrawMacro() { m_changed = false; }

bool HoleBase::CopyPropsPlacement2DChange(double, double, double, bool) { return true; }

// ---- Phantom -------------------------------------------------------------------------------

void HoleBase::RedrawPhantom() {
  if (!IsChanged() && m_phantomGroup) return;
  const zvapi::IProcess2DPtr process = zvapi::QueryPtr<zvapi::IProcess2D>(m_process);
  const zvapi::IPhantom2DPtr phantom = process ? process->GetPhantom() : nullptr;
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!phantom || !doc2D) {
    m_changed = false;
    return;
  }
  const bool existed = static_cast<bool>(m_phantomGroup);
  if (existed) {
    phantom->BeginRefresh();
  } else {
    phantom->SetType(zvapi::zvUserPhantom);
    if (zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups())
      m_phantomGroup = groups->NewGroup(true, L"");
    phantom->SetGroup(m_phantomGroup);
  }
  if (m_phantomGroup) {
    m_phantomGroup->ReleaseObjects(true);
    m_phantomGroup->OpenForDrawing();
    const zvapi::IDrawingContainerPtr view =
        zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D));
    const zvapi::IMacroObjectsPtr macros = view ? view->GetMacroObjects() : nullptr;
    m_refMacr = macros ? macros->Add() : nullptr;
    if (m_refMacr) {
      GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(m_refMacr));
      const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr);
      if (object) object->Update();
      m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                              m_mirrorSymmetry);
      if (object) object->Update();
    }
    m_phantomGroup->CloseForDrawing();
    if (existed) {
      phantom->Refresh();
      phantom->EndRefresh();
    }
  }
  m_changed = false;
}

void HoleBase::RedrawMacroPhantom() {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
  if (!groups || !m_refMacr) {
    m_changed = false;
    return;
  }
  const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr);
  if (zvapi::IDrawingGroupPtr group = groups->NewGroup(true, L"")) {
    group->OpenForDrawing();
    GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D)));
    group->CloseForDrawing();
    if (!group->GetObjects({zvapi::zvAllObj}).empty()) {
      m_refMacr->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)});
      if (object) object->Update();
      group->ReleaseObjects(false);
    }
    group->Remove();
  }
  m_refMacr->SetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                          m_mirrorSymmetry);
  if (object) object->Update();
  m_changed = false;
}

// ---- Hot points ----------------------------------------------------------------------------

bool HoleBase::Get(int, zvapi::IObject2DHotPoint&) { return false; }

bool HoleBase::Set(int, double, double) { return false; }

std::wstring HoleBase::GetCursorTextEx(int) { return {}; }

bool HoleBase::HotPointPrepare(int) { return true; }

bool HoleBase::HotPointComplete(int, bool) { return true; }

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
  if (GetBaseCurve() && !IsValidCurve())
    LibMessage(IDS_ERR_CURVE_CHANGED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);

  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process || !InitProcessParam(GetToolBarId())) return false;
  new Process2DEvent(process, *this, false);
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  m_process->SetCursor(zvapi::zvCursorDefault);
  SnapInit();
  if (IsEditMode()) {
    m_autoReduce = false;
    const zvapi::IDrawingContainerPtr container(m_refMacr.get());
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
  OnRunNoModalCommand(m_doc, m_command);
  return true;
}

bool HoleBase::InitProcessParam(int toolBarId) {
  if (!zelvraApp) return false;
  try {
    m_procParam = zelvraApp->CreateProcessParam();
    if (!m_procParam) return false;
    new PropertyManagerEvent(m_procParam, *this);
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
    LibMessage(std::wstring(text ? text : L""), zvapi::zvMessageError, zvapi::zvButtonSetOk, false);
    return false;
  }
}

bool HoleBase::CheckProcState(bool changeObj) {
  if (m_processState == ps_FindCurve) return false;
  zvapi::IPropertyEditPtr point = Edit(IDS_BASE_POINT);
  zvapi::IPropertyEditPtr angle = Edit(IDS_ANGLE);
  zvapi::IPropertyEditPtr length = IsHole() ? Edit(IDS_L1) : nullptr;
  if (!point || !angle || !m_process) return false;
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
  if (m_copyObjPropsMode) return;
  m_processState = ps_GetPoint;
  DetachCurve();
  OnStopNoModalCommand(m_doc);
  SnapRestore();
  PropertyManagerObject::EndProcess();
}

void HoleBase::DetachCurve() {
  m_selector.ClearObjectsArray(false);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);
  m_validOnCurve = false;
}

void HoleBase::SetDefaultLength() {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr length = Edit(IDS_L1);
  if (!length || length->GetCheckState() == zvCheckFixed) return;
  SetLength(30.0);
  length->SetValue(30.0);
}

// ---- Panel ---------------------------------------------------------------------------------

zvapi::IPropertyEditPtr HoleBase::Edit(int controlId) {
  return zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(controlId));
}

CheckStateEnum HoleBase::MarkOf(int controlId) {
  zvapi::IPropertyEditPtr edit = Edit(controlId);
  return edit ? edit->GetCheckState() : zvCheckUndefined;
}

void HoleBase::SetMark(int controlId, CheckStateEnum state) {
  if (zvapi::IPropertyEditPtr edit = Edit(controlId)) edit->SetCheckState(state);
}

void HoleBase::ShowControl(int controlId, bool visible) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetVisible(visible);
}

void HoleBase::EnableControl(int controlId, bool enable) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetEnable(enable);
}

void HoleBase::ShowControls() {
  if (!m_curentCollection) return;
  // The base point of an older hole is fixed only when its bearing object is still there.
  CheckStateEnum pointMark = zvCheckCurrent;
  if (m_refMacr)
    pointMark = !m_oldHole || FindBearingObj(zvapi::IDrawingContainerPtr(m_refMacr.get()),
                                             m_baseParam.view == hv_topView)
                    ? zvCheckFixed
                    : zvCheckCurrent;
  const CheckStateEnum valueMark = m_refMacr ? zvCheckFixed : zvCheckVariable;

  BeginPropertyGroup(IDS_COORD, true);
  zvapi::IPropertyEditPtr point(m_curentCollection->Add(zvapi::zvControlEditPoint).get());
  if (point) {
    InitPropertyControl(IPropertyControlPtr(point.get()), IDS_BASE_POINT, true, true);
    point->SetShowCheck(true);
    point->SetWidth(8);
    point->SetCheckState(pointMark);
    point->SetPoint(m_baseParam.xBase, m_baseParam.yBase);
  }
  EndPropertyGroup();

  m_selector.CreateSelector(IDS_BASE_OBJECT_PROMPT, true);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);

  if (IsHole()) {
    zvapi::IPropertyEditPtr length(m_curentCollection->Add(zvapi::zvControlEditLength).get());
    if (length) {
      InitPropertyControl(IPropertyControlPtr(length.get()), IDS_L1, true, true);
      length->SetRange(kMinLength, kMaxHoleSize);
      length->SetShowCheck(true);
      length->SetWidth(8);
      length->SetCheckState(valueMark);
      length->SetOption(1);
      length->SetValue(GetLength());
    }
  }
  zvapi::IPropertyEditPtr angle(m_curentCollection->Add(zvapi::zvControlEditAngle).get());
  if (angle) {
    InitPropertyControl(IPropertyControlPtr(angle.get()), IDS_ANGLE, true, true);
    angle->SetRange(-360, 360);
    angle->SetShowCheck(true);
    angle->SetWidth(8);
    angle->SetCheckState(valueMark);
    angle->SetValue(m_baseParam.angle);
  }
  if (IPropertyCheckBoxPtr byNormal = CreateCheckBox(m_baseParam.byNormal, false))
    InitPropertyControl(IPropertyControlPtr(byNormal.get()), IDS_BY_NORMAL, true, true);
}

void HoleBase::SetBasePointCtrlValue(double x, double y, std::optional<CheckStateEnum> state) {
  zvapi::IPropertyEditPtr edit = Edit(IDS_BASE_POINT);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetPoint(x, y);
}

void HoleBase::SetAngleCtrlValue(double angle, std::optional<CheckStateEnum> state) {
  zvapi::IPropertyEditPtr edit = Edit(IDS_ANGLE);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetValue(angle);
}

void HoleBase::SetLengthCtrlValue(double length, std::optional<CheckStateEnum> state) {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr edit = Edit(IDS_L1);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetValue(length);
}

bool HoleBase::UpdateControls(UpdateCtrlType updateType) {
  if (updateType != uc_all && updateType != uc_slopeCtrl) return false;
  if (IPropertyCheckBoxPtr byNormal{GetPropertyControl(IDS_BY_NORMAL).get()})
    byNormal->SetVisible(static_cast<bool>(GetBaseCurve()));
  return updateType == uc_slopeCtrl;
}

void HoleBase::RefreshControls() {
  SetBasePointCtrlValue(m_baseParam.xBase, m_baseParam.yBase);
  SetAngleCtrlValue(m_baseParam.angle);
}

// ---- Reactions -----------------------------------------------------------------------------

bool HoleBase::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    case zvapi::pbEnter: m_processState = ps_Create; break;
    case zvapi::pbEsc:
      if (!m_copyObjPropsMode) m_selector.ClearObjectsArray(false);
      break;
    case zvapi::pbHelp:
      if (const int topic = HelpTopic(m_baseParam.holeType)) OpenHelp(topic);
      break;
    case zvapi::pbCopyProps:
      SnapOff();
      RunProcessCopyProp(IsHole() ? IDS_HINT_HOLE_PROP_COPY_OBJ_SELECT
                                  : IDS_HINT_MALE_THREAD_PROP_COPY_OBJ_SELECT);
      break;
    default: break;
  }
  return true;
}

bool HoleBase::OnButtonUpdate(int buttonId, bool& enable, int& checked) {
  if (buttonId >= kFirstHoleCommand && buttonId < kFirstHoleCommand + kHoleKinds) {
    enable = true;
    checked = buttonId == m_command ? 1 : 0;
  } else if (buttonId == zvapi::pbEnter) {
    enable = m_processState == ps_readyToCreate && !m_autoReduce;
  }
  return true;
}

bool HoleBase::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDS_BASE_POINT:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        if (edit->GetCheckState() == zvCheckFixed) {
          edit->SetCheckState(zvCheckCurrent);
          SetDefaultLength();
        } else {
          edit->SetCheckState(zvCheckFixed);
          edit->GetPoint(m_baseParam.xBase, m_baseParam.yBase);
        }
      }
      break;
    case IDS_ANGLE:
    case IDS_L1: {
      zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control);
      if (!edit) return false;
      const bool isAngle = control->GetId() == IDS_ANGLE;
      if (edit->GetCheckState() == zvCheckFixed) {
        edit->SetCheckState(zvCheckUndefined);
        if (isAngle) SetDefaultLength();
      } else {
        if (!IsValidCtrlVal(control)) return false;
        edit->SetCheckState(zvCheckFixed);
        if (isAngle)
          m_baseParam.angle = edit->GetValue();
        else
          SetLength(edit->GetValue());
      }
      break;
    }
    case IDS_BASE_OBJECT:
      if (GetBaseCurve()) {
        DetachCurve();
        UpdateControls(uc_slopeCtrl);
      }
      if (buttonId == 0) {
        SnapOff();
        SetMark(IDS_BASE_POINT, zvCheckVariable);
        SetMark(IDS_BASE_OBJECT, zvCheckCurrent);
        m_processState = ps_FindCurve;
        if (m_process) m_process->SetPrompt(LoadStr(IDS_BASE_OBJECT_PROMPT));
      } else {
        SetMark(IDS_ANGLE, zvCheckVariable);
        SetMark(IDS_BASE_OBJECT, zvCheckVariable);
        SetMark(IDS_BASE_POINT, zvCheckCurrent);
        m_processState = ps_GetPoint;
        if (m_process) m_process->SetPrompt(LoadStr(IDS_HINT_BASE_POINT));
      }
      if (m_process) m_process->UpdateState();
      break;
    default: return false;
  }
  const bool ready = CheckProcState(false);
  RedrawPhantom();
  if (ready && m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  return true;
}

bool HoleBase::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDS_BASE_POINT:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        edit->GetPoint(m_baseParam.xBase, m_baseParam.yBase);
      break;
    case IDS_ANGLE:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        m_baseParam.angle = edit->GetValue();
      break;
    case IDS_BY_NORMAL:
      if (IPropertyCheckBoxPtr check{control.get()}) m_baseParam.byNormal = check->GetChecked();
      UpdateControls(uc_slopeCtrl);
      break;
    case IDS_L1:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        SetLength(edit->GetValue());
      break;
    default: return false;
  }
  if (CheckProcState(false)) {
    m_changed = true;
    RedrawPhantom();
    if (m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  }
  return true;
}

// ---- Drawing primitives --------------------------------------------------------------------

namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return IsEqDbl(x1, x2, 1e-10) && IsEqDbl(y1, y2, 1e-10);
}

}  // namespace

zvapi::ILineSegmentPtr LineSegZ(const zvapi::IDrawingContainerPtr& drawCont, double x1, double y1,
                                double x2, double y2, int style) {
  if (!Finite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return nullptr;
  return LineSeg(drawCont, x1, y1, x2, y2, style);
}

zvapi::ICirclePtr CircleZ(const zvapi::IDrawingContainerPtr& drawCont, double xc, double yc,
                          double rad, int style) {
  if (!Finite({xc, yc, rad}) || !(rad > 5e-6)) return nullptr;
  return Circle(drawCont, xc, yc, rad, style);
}

zvapi::IAxisLinePtr DrawAxisLine(zvapi::ISymbols2DContainerPtr symbCont, double x1, double y1,
                                 double x2, double y2) {
  if (!Finite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return nullptr;
  return AxisLine(symbCont, x1, y1, x2, y2);
}

zvapi::ICircleAxisPtr DrawCircleAxis(const zvapi::IZelvraDocument2DPtr& doc2D,
                                     const zvapi::ISymbols2DContainerPtr& symbCont, double xc,
                                     double yc, double radius) {
  if (!Finite({xc, yc, radius}) || !(radius > 5e-5)) return nullptr;
  const zvapi::IViewPtr view = ActiveViewOf(doc2D);
  if (!view) return nullptr;
  const zvapi::ICentreMarkerPtr marker =
      CentreMarker(symbCont, xc, yc, zvapi::zvCMTwoAxis, radius * view->GetScale());
  return zvapi::QueryPtr<zvapi::ICircleAxis>(marker);
}

bool GetClosestPointOfCrvCrvIntersection(const zvapi::ICurve2DPtr& curve1,
                                         const zvapi::ICurve2DPtr& curve2, double basePointX,
                                         double basePointY, double& resultPointX,
                                         double& resultPointY) {
  if (!curve1 || !curve2) return false;
  const std::vector<double> points = curve1->Intersect(curve2);
  if (points.size() < 2) return false;
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double minDist = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    const double px = points[i], py = points[i + 1];
    const double dist = math ? math->DistancePntPnt(basePointX, basePointY, px, py)
                             : std::hypot(px - basePointX, py - basePointY);
    if (minDist > dist) {
      resultPointX = px;
      resultPointY = py;
      minDist = dist;
    }
  }
  return true;
}

// Not built yet: takes the active document, as the command's start does, and stops there.
void UpdateHolesOnCurves(int comm) {
  if (zelvraApp) zelvraApp->GetActiveDocument();
}
