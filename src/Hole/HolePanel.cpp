// The hole base's panel: its placement controls, their reactions and the thread lists.
#include "Hole/HoleBase.h"
#include "Tolerances.h"

#include <vector>

#include "Hole/HoleKinds.h"
#include "Hole/Holes.h"
#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"
#include "zellib.h"

using zvapi::CheckStateEnum;
using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckUndefined;
using zvapi::zvCheckVariable;

namespace {

// The lower end of the range that the length field accepts; kMaxHoleSize is the upper end.
constexpr double kMinLength = zl::tol::kLeastHoleSize;

// The help topic of a kind: its command, 76 for the external thread.
int HelpTopic(int holeType) {
  // The external thread has no entry among the kinds, so it is handled apart. Zero means that
  // there is no topic, and the help button then opens nothing.
  if (const HoleKind* kind = FindHoleKind(holeType)) return kind->command;
  return holeType == ht_maleThread ? kMaleThreadCommand : 0;
}

}  // namespace

// ---- Panel ---------------------------------------------------------------------------------

zvapi::IPropertyEditPtr HoleBase::Edit(int controlId) {
  // The result has to be tested before use: the panel of an external thread, for one, has no
  // length field.
  return zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(controlId));
}

// An absent field counts as undefined, so a comparison with zvCheckFixed treats it as not fixed
// and callers need no test of their own.
CheckStateEnum HoleBase::MarkOf(int controlId) {
  zvapi::IPropertyEditPtr edit = Edit(controlId);
  return edit ? edit->GetCheckState() : zvCheckUndefined;
}

// Does nothing when the field is absent, so a mark may be set without asking first whether the
// panel has that field.
void HoleBase::SetMark(int controlId, CheckStateEnum state) {
  if (zvapi::IPropertyEditPtr edit = Edit(controlId)) edit->SetCheckState(state);
}

void HoleBase::ShowControl(int controlId, bool visible) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetVisible(visible);
}

void HoleBase::EnableControl(int controlId, bool enable) {
  if (IPropertyControlPtr control = GetPropertyControl(controlId)) control->SetEnable(enable);
}

// Builds the controls from the values already in m_baseParam, so those must be loaded before. Each
// control is tested after it is added, and one that could not be made is left out without stopping
// the rest.
void HoleBase::ShowControls() {
  if (!m_curentCollection) return;
  // The base point of an older hole is fixed only when its bearing object is still there.
  CheckStateEnum pointMark = zvCheckCurrent;
  // A set m_refMacr means that an existing object is being edited. The bearing object is searched
  // for only when m_oldHole is true; otherwise the first half of the condition already makes the
  // point fixed.
  if (m_refMacr)
    pointMark = !m_oldHole || FindBearingObj(zvapi::IDrawingContainerPtr(m_refMacr.get()),
                                             m_baseParam.view == hv_topView)
                    ? zvCheckFixed
                    : zvCheckCurrent;
  // The length and angle of an existing object start fixed, so they keep their stored values;
  // those of a new one start variable.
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

  m_selector->CreateSelector(IDS_BASE_OBJECT_PROMPT, true);
  SetMark(IDS_BASE_OBJECT, zvCheckVariable);

  // An external thread gets no length field, which is why later code asks IsHole() before it
  // touches IDS_L1.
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
    // One full turn either way may be typed. The value goes into m_baseParam.angle as it is, so a
    // stored angle can be negative.
    angle->SetRange(-360, 360);
    angle->SetShowCheck(true);
    angle->SetWidth(8);
    angle->SetCheckState(valueMark);
    angle->SetValue(m_baseParam.angle);
  }
  // The box is made whether or not there is a base curve; UpdateControls shows or hides it
  // afterwards.
  if (IPropertyCheckBoxPtr byNormal = CreateCheckBox(m_baseParam.byNormal, false))
    InitPropertyControl(IPropertyControlPtr(byNormal.get()), IDS_BY_NORMAL, true, true);
}

// Without a state the field keeps its present mark and only the coordinates change. This lets a
// value follow the geometry without fixing or releasing it.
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

// May be called for an external thread too: it returns before looking for the length field.
void HoleBase::SetLengthCtrlValue(double length, std::optional<CheckStateEnum> state) {
  if (!IsHole()) return;
  zvapi::IPropertyEditPtr edit = Edit(IDS_L1);
  if (!edit) return;
  if (state) edit->SetCheckState(*state);
  edit->SetValue(length);
}

// Both accepted update types set the visibility of the by-normal box, but only uc_slopeCtrl gives
// true. For uc_all the result is false although the box was updated.
bool HoleBase::UpdateControls(UpdateCtrlType updateType) {
  if (updateType != uc_all && updateType != uc_slopeCtrl) return false;
  if (IPropertyCheckBoxPtr byNormal{GetPropertyControl(IDS_BY_NORMAL).get()})
    byNormal->SetVisible(static_cast<bool>(GetBaseCurve()));
  return updateType == uc_slopeCtrl;
}

// Carries the point and angle from m_baseParam back to the panel and leaves their marks alone. The
// length is not refreshed here.
void HoleBase::RefreshControls() {
  SetBasePointCtrlValue(m_baseParam.xBase, m_baseParam.yBase);
  SetAngleCtrlValue(m_baseParam.angle);
}

// ---- Reactions -----------------------------------------------------------------------------

bool HoleBase::OnProcButtonClick(int buttonId) {
  switch (buttonId) {
    // Enter only records the new state; nothing is built inside this handler.
    case zvapi::pbEnter: m_processState = ps_Create; break;
    case zvapi::pbEsc:
      // While properties are being copied, the selection survives Esc.
      if (!m_copyObjPropsMode) m_selector->ClearObjectsArray(false);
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

// The buttons of the hole kinds behave as a radio group: the one equal to m_command is checked. A
// button of neither group keeps the enable and checked values it came with.
bool HoleBase::OnButtonUpdate(int buttonId, bool& enable, int& checked) {
  if (FindHoleKindOfCommand(buttonId)) {
    enable = true;
    checked = buttonId == m_command ? 1 : 0;
  } else if (buttonId == zvapi::pbEnter) {
    // With m_autoReduce on, a complete hole is stored by the control handlers themselves, so Enter
    // stays disabled.
    enable = m_processState == ps_readyToCreate && !m_autoReduce;
  }
  return true;
}

// Handles a click on a control's mark, which switches between fixed and released, or on the base
// object selector. The handled cases go on to the common end, where the state is checked and the
// phantom redrawn; a return of false skips that.
bool HoleBase::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control) return false;
  switch (control->GetId()) {
    case IDS_BASE_POINT:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        // Releasing the point makes it current again and resets the length. Fixing it first sets
        // the mark and then takes the coordinates shown in the field into m_baseParam.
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
        // Only releasing the angle resets the length; releasing the length field leaves the stored
        // length as it was.
        if (isAngle) SetDefaultLength();
      } else {
        // Checked before the mark or the parameters change, so a refused value leaves the field
        // unfixed and the hole untouched.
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
      // A curve chosen earlier is dropped whichever button was pressed. The by-normal box is
      // updated after the detaching because its visibility depends on GetBaseCurve().
      if (GetBaseCurve()) {
        DetachCurve();
        UpdateControls(uc_slopeCtrl);
      }
      // Button 0 starts the picking of a curve; any other returns to placing the base point. The
      // current mark moves together with m_processState, so the panel shows which of the two is
      // awaited.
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
  // The phantom is redrawn even when the hole is not complete, while storing needs both a complete
  // hole and m_autoReduce.
  const bool ready = CheckProcState(false);
  RedrawPhantom();
  if (ready && m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  return true;
}

// Takes an edited value into the parameters and then brings the values that depend on it into line
// with the base curve, if there is one. An unknown control returns false before m_changed is set.
bool HoleBase::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  switch (control->GetId()) {
    case IDS_BASE_POINT: {
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        edit->GetPoint(m_baseParam.xBase, m_baseParam.yBase);
      if (!curve) break;
      const zvapi::ICurve2DPtr curve2D = curve->GetCurve2D();
      // A point that stays on the curve keeps the link to it. One that leaves it, or a curve that
      // yields no 2D form, ends the link, and the angle then stays as it was.
      if (curve2D && IsPointOnCurve(curve2D, m_baseParam.xBase, m_baseParam.yBase)) {
        if (m_baseParam.view == hv_sideView) {
          // In the side view the angle follows the curve at the new point. Its mark becomes fixed
          // only under by-normal placement; otherwise nullopt leaves the mark alone.
          m_baseParam.angle = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
          SetAngleCtrlValue(m_baseParam.angle,
                            IsByNormal() ? std::optional(zvCheckFixed) : std::nullopt);
        }
      } else {
        DetachCurve();
      }
      break;
    }
    case IDS_ANGLE:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        m_baseParam.angle = edit->GetValue();
      if (curve) {
        const double angN = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
        // Any departure from the normal, its opposite included, ends by-normal placement.
        if (IsByNormal() && AngleBetweenBeams(angN, m_baseParam.angle) > 0) {
          // The flag and the box are cleared together, so that the panel does not show by-normal
          // placement for a hole that has left it.
          m_baseParam.byNormal = false;
          if (IPropertyCheckBoxPtr check{GetPropertyControl(IDS_BY_NORMAL).get()})
            check->SetChecked(false);
        }
        // The slope is the angle's offset from the curve at the base point, so it is taken again
        // after each change of angle while the placement is free.
        if (!IsByNormal()) m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
      }
      break;
    case IDS_BY_NORMAL: {
      if (IPropertyCheckBoxPtr check{control.get()}) m_baseParam.byNormal = check->GetChecked();
      // Turning by-normal off frees a fixed angle: it becomes current when the base point is
      // already fixed, otherwise variable. A length that the user has fixed keeps its mark.
      if (!IsByNormal()) {
        if (MarkOf(IDS_ANGLE) == zvCheckFixed)
          SetMark(IDS_ANGLE,
                  MarkOf(IDS_BASE_POINT) == zvCheckFixed ? zvCheckCurrent : zvCheckVariable);
        if (IsHole() && MarkOf(IDS_L1) != zvCheckFixed) SetMark(IDS_L1, zvCheckVariable);
      }
      if (curve) {
        const double angN = CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase);
        if (IsByNormal()) {
          // The hole turns to whichever side of the curve is nearer to its present direction. With
          // angN 30, an angle of 100 differs by 70 and becomes 30, while 200 differs by 170 and
          // becomes 210.
          m_baseParam.angle =
              AngleBetweenBeams(angN, m_baseParam.angle) <= 90 ? angN : Angle360(angN + 180);
          m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
          SetAngleCtrlValue(m_baseParam.angle);
        } else {
          m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
        }
      }
      UpdateControls(uc_slopeCtrl);
      break;
    }
    case IDS_L1:
      if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
        SetLength(edit->GetValue());
      break;
    default: return false;
  }
  // A typed value shows in the phantom at once: redrawn here when the hole is complete, else by
  // the framework after the true answer.
  m_changed = true;
  if (CheckProcState(false)) {
    RedrawPhantom();
    if (m_autoReduce) StoreTmpElement(m_baseParam.xBase, m_baseParam.yBase);
  }
  return true;
}

// ---- Thread lists --------------------------------------------------------------------------

namespace {

// Fills a thread's diameter list (or its pitch list) on a panel: with a standard that is found, its
// table values only, the thread's own value moved to the nearest of them; otherwise the one value,
// and any other may be typed in.
void FillThreadNumberList(const zvapi::IPropertyListPtr& list, StandartThreadParam& thread,
                          bool conic, bool diameters) {
  if (!list) return;
  // A reference into the thread itself: when loading a table moves the diameter or pitch, the
  // thread's parameters change with it, not just the list.
  double& value = diameters ? thread.diam : thread.m_p;
  list->Clear();
  ThreadPattern pattern;
  if (thread.IsPatternThread() &&
      pattern.FindPattern(thread.m_thread_fileName, thread.m_threadPattern, conic)) {
    // The pitches are those of thread.diam, so the diameter has to be settled first and the pitch
    // list filled again after it changes.
    std::vector<double> values;
    if (diameters)
      pattern.LoadDiams(values, thread.diam);
    else
      pattern.LoadSteps(values, thread.diam, thread.m_p);
    for (double v : values) list->AddValue(v);
    // Set after loading, when the value has already been moved to a table entry; a list that takes
    // only its own entries can then show it.
    list->SetValue(value);
    list->SetListOnly(true);
    return;
  }
  list->SetListOnly(false);
  list->AddValue(value);
}

}  // namespace

// Fills the list anew with the names that suit a conical or a cylindrical hole, so it has to run
// again when that changes.
void HoleBase::RecalcThreadPatternCtrl() {
  IPropertyListPtr list{GetPropertyControl(IDS_THREAD).get()};
  if (!list) return;
  const StandartThreadParam& thread = ThreadParams();
  list->Clear();
  std::vector<std::wstring> names;
  ThreadPattern().GetThreadPatters(names, false, IsConicHole());
  for (const std::wstring& name : names) list->AddItem(name);
  // A hole without a standard's thread shows the first entry; a thread shows its own pattern,
  // the non-standard entry among them.
  if (IsHole() && !thread.IsPatternThread())
    list->SetCurrentIndex(0);
  else
    list->SetText(thread.m_threadPattern);
}

// Belongs before RecalcThreadStepCtrl when both lists are refreshed, since it can move the
// diameter by which the pitches are chosen.
void HoleBase::RecalcThreadDiamCtrl() {
  FillThreadNumberList(IPropertyListPtr{GetPropertyControl(IDS_THREAD_DIAM).get()}, ThreadParams(),
                       IsConicHole(), true);
}

void HoleBase::RecalcThreadStepCtrl() {
  FillThreadNumberList(IPropertyListPtr{GetPropertyControl(IDS_P).get()}, ThreadParams(),
                       IsConicHole(), false);
}

// Put together at each request, so the kind and the conical flag are those of the present hole and
// not of the one the panel was opened with.
ThreadPropertyLists HoleBase::PropertyLists() {
  return {ThreadParams(),       IsHole(),           IsConicHole(),
          needUpdatePropThread, needUpdatePropDiam, needUpdatePropStep};
}

bool HoleBase::GetProperty(int index, zvapi::IPropertyParam& param) {
  ThreadPropertyLists lists = PropertyLists();
  return DescribeHoleProperty(GetPropertyID(index), param, lists);
}

// False covers a refused diameter and one that equals the present value within the tolerance; in
// neither case is the hole marked as changed.
bool HoleBase::SetDiameter(double newDiam) {
  if (!ThreadParams().SetDiameter(newDiam)) return false;
  m_changed = true;
  return true;
}

bool HoleBase::IsValidDiam(double diamToCheck) {
  ThreadPattern pattern;
  return ThreadParams().IsValidDiam(diamToCheck, pattern);
}

// Returns false, with the thread untouched, for any control but the thread list, when the dialog
// cannot be set up and when the user cancels it.
bool HoleBase::ChooseThreadInDialog(const IPropertyControlPtr& control) {
  if (!control || control->GetId() != IDS_THREAD || !IPropertyListPtr(control.get())) return false;
  // A missing application or dialog service is passed on as null, so the one test of param below
  // covers each step.
  const zvapi::IApplicationDialogsPtr dialogs =
      zelvraApp ? zelvraApp->GetApplicationDialogs() : nullptr;
  const zvapi::IZelvraAPIObjectPtr object =
      dialogs ? dialogs->CreateDialogParam(zvapi::zvObjectThreadDialogParam) : nullptr;
  const zvapi::IThreadDialogParamPtr param = zvapi::QueryPtr<zvapi::IThreadDialogParam>(object);
  if (!param) return false;
  StandartThreadParam& thread = ThreadParams();
  param->SetThreadName(thread.m_threadPattern);
  param->SetDiameter(thread.diam);
  param->SetPitch(thread.m_p);
  param->SetConic(IsConicHole());
  if (!dialogs->RunDialog(0, object)) return false;
  // The diameter and pitch go in before the pattern, because SetThreadPattern moves both to the
  // standard's table and builds the marking from them. In the reverse order the marking would
  // describe the previous size.
  thread.diam = param->GetDiameter();
  thread.m_p = param->GetPitch();
  thread.SetThreadPattern(param->GetThreadName(), IsConicHole());
  RefreshControls();
  m_changed = true;
  RedrawPhantom();
  return true;
}

// Only the id of the first property triggers the reload, which reads the parameters again from
// m_refMacr.
bool HoleBase::ReloadOnGroupHeader(int id) {
  if (id != GetPropertyID(0)) return false;
  GetParam(m_refMacr, true);
  return true;
}
