/*
 * Keeps an external thread, seen from its end, through creation, editing, drawing and storing. The
 * panel handlers and the object-property handlers both write to m_baseParam and m_maleThreadParam
 * and set m_changed. They also renew the diameter and pitch lists, or flag them for renewal,
 * because those lists depend on the chosen pattern. GetGroup draws from the same values and then
 * validates them, and StoreTmpElement does nothing while IsValidParams fails. MaleThreadCommand
 * obtains a thread for a command number, converting an older record where needed, and hands it to
 * the property manager.
 */
#include "Hole/MaleThread.h"
#include "Tolerances.h"

#include <vector>

#include "Hole/Holes.h"
#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

// Used twice: as the smallest diameter IsValidParams accepts, and as the lower end of the range
// given to both the diameter and the pitch rows of the panel.
constexpr double kMinDiam = zl::tol::kLeastHoleSize;

// The rod's line styles and the buttons that choose them.
struct StyleButton {
  int id, icon, lineStyle;
};
// The panel, the property row and the button clicks read this one table, so a style added here
// reaches all three.
constexpr StyleButton kStyleButtons[] = {
    {IDS_MTHREAD_STYLE_NORMAL, 0xE02F, 1},
    {IDS_MTHREAD_STYLE_HIDDEN, 0xE031, 4},
    {IDS_MTHREAD_STYLE_THINLINE, 0xE030, 5},
};

// The button shown pressed for a line style: any style but 4 and 5 shows as the normal one.
int StyleButtonOf(int lineStyle) {
  for (const StyleButton& b : kStyleButtons)
    if (b.lineStyle == lineStyle) return b.id;
  // Only the display falls back. A thread stored with style 2 shows the normal button pressed but
  // keeps 2 until a button is chosen.
  return IDS_MTHREAD_STYLE_NORMAL;
}

}  // namespace

MaleThread::MaleThread(int comm, const zvapi::IMacroObjectPtr& macro, bool interactive)
    : HoleBase(comm, ht_maleThread, macro, interactive) {
  if (macro) m_maleThreadParam.ApplyFirstPattern(false);
  // Set before the load, so this is a starting value that loaded parameters may replace.
  m_baseParam.view = hv_topView;
  // The last-used settings are loaded only when GetParam reports failure, so they do not overwrite
  // a stored thread.
  if (!GetParam(macro, true))
    if (MaleThreadConfig* config = GetMaleThreadConfig())
      config->LoadParam(m_baseParam, m_maleThreadParam, m_autoReduce);
  m_validOnCurve = IsValidHoleOnCurve();
}

// Takes finished parameters as they are and loads nothing; ConvertOldMaleThread builds its result
// this way.
MaleThread::MaleThread(int comm, const BaseHoleParam& bhParam, const MaleThreadParam& tParam,
                       const zvapi::IMacroObjectPtr& macro)
    : HoleBase(comm, bhParam, macro), m_maleThreadParam(tParam) {}

MaleThread::MaleThread(MaleThread& other)
    : HoleBase(other.m_command, other.m_baseParam.holeType, nullptr) {
  // Inside a constructor the virtual call runs this class's Assign, even when a derived object is
  // being built. HoleBase was constructed with a null macro, not the source's.
  Assign(other);
}

void MaleThread::Assign(MaleThread& other) {
  HoleBase::Assign(other);
  m_maleThreadParam.Assign(other.m_maleThreadParam);
}

void MaleThread::CopyParam(HoleBase* other) {
  // Only threads give their values to a thread.
  if (auto* thread = dynamic_cast<MaleThread*>(other)) Assign(*thread);
}

// m_valid holds the verdict of the last Validate call, so a change made since then is not yet
// reflected in it; the diameter limit is checked afresh here.
bool MaleThread::IsValidParams() { return m_valid && m_maleThreadParam.diam >= kMinDiam; }

// A thread whose inner radius r - k*p is not positive is refused, as a hole's thread is.
void MaleThread::Validate() {
  m_valid = m_maleThreadParam.diam > 0 && m_maleThreadParam.HasInnerRadius();
}

void MaleThread::StoreTmpElement(double x, double y) {
  if (!IsValidParams()) return;
  // Whether this stores a new thread is known before the store, which restarts the process.
  const bool newThread = !IsEditMode();
  HoleBase::StoreTmpElement(x, y);
  // Only a newly placed thread becomes the starting point for the next one; editing an existing
  // thread leaves the last-used settings alone.
  if (newThread)
    if (MaleThreadConfig* config = GetMaleThreadConfig())
      config->SaveParam(m_baseParam, m_maleThreadParam, m_autoReduce);
}

void MaleThread::SaveParam(CBuf& buf) {
  // The base part is written first and the thread's own values follow, so a reader has to take
  // them in the same order.
  HoleBase::SaveParam(buf);
  m_maleThreadParam.SaveParam(buf);
}

bool MaleThread::ReadRecord(CBuf& buf) {
  // Reading goes into copies that are committed only on success, so a refused record cannot leave
  // the object half changed. The copies start from the current values, so a field the reader does
  // not set keeps its value.
  BaseHoleParam base = m_baseParam;
  MaleThreadParam thread = m_maleThreadParam;
  // A record of another kind (a hole) is not read into a thread.
  if (!ReadMaleThreadRecord(buf, base, thread)) return false;
  m_baseParam = base;
  m_maleThreadParam = thread;
  return true;
}

// A stored object brings its curve reference; the parameters of a template do not.
bool MaleThread::LoadParam(CBuf& buf) {
  if (!ReadRecord(buf)) return false;
  ReadCurveReference();
  return true;
}

bool MaleThread::LoadConfigParam(CBuf& buf) { return ReadRecord(buf); }

int MaleThread::GetPropertyID(int index) {
  static constexpr int kIds[] = {ID_PROP_MTHREAD_PARAM,
                                 ID_PROP_MTHREAD_STYLE,
                                 ID_PROP_ROD,
                                 ID_PROP_AXES,
                                 ID_PROP_THREAD,
                                 ID_PROP_D1,
                                 ID_PROP_P};
  // The table order is the order in which ids are handed out; an index below 0 or from 7 up gives
  // 0.
  return index >= 0 && index < static_cast<int>(std::size(kIds)) ? kIds[index] : 0;
}

// ---- Object properties ---------------------------------------------------------------------

std::wstring MaleThread::GetGroupName() { return LoadStr(IDS_MALE_THREAD); }

bool MaleThread::UpdateProperty(zvapi::IPropertyParam& param) {
  const int id = param.GetId();
  if (ReloadOnGroupHeader(id)) return false;
  ThreadPropertyLists lists = PropertyLists();
  // The lists are refreshed before the switch sets the value, so the current value is written
  // last.
  RefreshThreadList(id, param, lists);
  const MaleThreadParam& p = m_maleThreadParam;
  using V = zvapi::PropertyValue;
  switch (id) {
    case ID_PROP_MTHREAD_STYLE: param.SetValue(V(StyleButtonOf(m_baseParam.lineStyle))); break;
    case ID_PROP_ROD: param.SetValue(V(p.visibleRod)); break;
    case ID_PROP_AXES: param.SetValue(V(m_baseParam.drawAxis)); break;
    case ID_PROP_THREAD: param.SetValue(V(p.m_threadPattern)); break;
    case ID_PROP_D1: param.SetValue(V(p.diam)); break;
    case ID_PROP_P: param.SetValue(V(p.m_p)); break;
    default: return false;
  }
  return true;
}

bool MaleThread::ApplyProperty(zvapi::IPropertyParam& param) {
  const int id = param.GetId();
  const zvapi::PropertyValue value = param.GetValue();
  MaleThreadParam& p = m_maleThreadParam;
  // A number outside its row's limits is not taken.
  if (!WithinPropertyLimits(id, value.AsDouble())) return false;
  switch (id) {
    case ID_PROP_MTHREAD_STYLE:
      // The row's value is a button id, not a line style, so it is translated through the table;
      // an id found in no entry leaves the style as it was.
      for (const StyleButton& b : kStyleButtons)
        if (b.id == value.AsInt()) m_baseParam.lineStyle = b.lineStyle;
      break;
    case ID_PROP_ROD: p.visibleRod = value.AsBool(); break;
    case ID_PROP_AXES: m_baseParam.drawAxis = value.AsBool(); break;
    case ID_PROP_THREAD:
      p.SetThreadPattern(value.AsString(), false);
      // A new pattern brings its own diameters and pitches, so both rows are marked for
      // refreshing.
      needUpdatePropDiam = needUpdatePropStep = true;
      break;
    case ID_PROP_D1:
      // A refused diameter returns before the flags and m_changed are touched. An accepted one
      // also renews the pitch row, because the pitches a pattern offers depend on the diameter.
      if (!p.SetDiameter(value.AsDouble())) return false;
      needUpdatePropDiam = needUpdatePropStep = true;
      break;
    case ID_PROP_P:
      // SetStep may raise the diameter flag itself through the pointer; the pitch flag is raised
      // here once the step is accepted.
      if (!p.SetStep(value.AsDouble(), &needUpdatePropDiam)) return false;
      needUpdatePropStep = true;
      break;
    default: return false;
  }
  m_changed = true;
  return true;
}

// ---- Drawing -------------------------------------------------------------------------------

void MaleThread::GetGroup(const zvapi::IDrawingContainerPtr& drawCont) {
  const MaleThreadParam& p = m_maleThreadParam;
  const double r = p.diam * 0.5;
  // The inner radius is the outer one less m_p * m_koeff. For a diameter of 20, a pitch of 2.5 and
  // a coefficient of 0.54 it is 10 - 1.35 = 8.65.
  DrawMaleThread(drawCont, 0, 0, r, r - p.m_p * p.m_koeff);
  if (m_baseParam.drawAxis)
    DrawCircleAxis(GetZelvraDocument2D(), zvapi::QueryPtr<zvapi::ISymbols2DContainer>(drawCont), 0,
                   0, r);
  // Runs on every drawing, so a later IsValidParams answers for the values just drawn.
  Validate();
}

void MaleThread::DrawMaleThread(const zvapi::IDrawingContainerPtr& drawCont, double x0, double y0,
                                double r, double r_ins) {
  // Written as a negated comparison so that a radius that is not a number also draws nothing.
  if (!(r > zl::tol::kLeastMarkerRadius) || m_baseParam.view != hv_topView) return;
  if (m_maleThreadParam.visibleRod) CircleZ(drawCont, x0, y0, r, m_baseParam.lineStyle);
  // A pitch so coarse that the thread line has no radius left draws no thread line.
  if (r_ins > zl::tol::kLeastHoleRadius)
    ArcByAngle(drawCont, x0, y0, r_ins, 80, 350, false, GetThreadLineStyle());
}

// ---- Panel ---------------------------------------------------------------------------------

void MaleThread::ShowControls() {
  HoleBase::ShowControls();
  // The rows below are added to this collection, so without one there is nothing to build.
  if (!m_curentCollection) return;
  if (m_procParam) m_procParam->AddSpecButton(zvapi::pbCopyProps, 0, L"", L"");
  const MaleThreadParam& p = m_maleThreadParam;

  BeginPropertyGroup(IDS_THREAD_SEPARATOR, false);
  if (IPropertyListPtr list{m_curentCollection->Add(zvapi::zvControlListStr).get()}) {
    InitPropertyControl(IPropertyControlPtr(list.get()), IDS_THREAD, true, true);
    list->SetWidth(16);
    list->SetListOnly(true);
    list->AddButton(IDS_THREAD, 0xE709, LoadStr(IDS_HOLE_SELECT), L"");
    RecalcThreadPatternCtrl();
  }
  // One loop builds both numeric rows, which differ only in id, value and the list recalculated at
  // the end; a control that cannot be created is skipped without losing the other.
  for (const auto& [id, value] : {std::pair{IDS_THREAD_DIAM, p.diam}, std::pair{IDS_P, p.m_p}}) {
    IPropertyListPtr list(m_curentCollection->Add(zvapi::zvControlListReal).get());
    if (!list) continue;
    InitPropertyControl(IPropertyControlPtr(list.get()), id, true, true);
    list->SetWidth(8);
    list->SetRange(kMinDiam, kMaxHoleSize);
    list->SetValue(value);
    if (id == IDS_THREAD_DIAM)
      RecalcThreadDiamCtrl();
    else
      RecalcThreadStepCtrl();
  }
  EndPropertyGroup();

  BeginPropertyGroup(IDS_DRAW_PARAM, false);
  if (IPropertyMultiButtonPtr group = CreateMultiButton(zvapi::zvRadioButton)) {
    InitPropertyControl(IPropertyControlPtr(group.get()), IDS_MTHREAD_STYLE, true, true);
    const int pressed = StyleButtonOf(m_baseParam.lineStyle);
    for (const StyleButton& b : kStyleButtons)
      AddButton2(group, b.id, b.icon, b.id, b.id == pressed, true, true);
  }
  if (IPropertyCheckBoxPtr rod = CreateCheckBox(p.visibleRod, false))
    InitPropertyControl(IPropertyControlPtr(rod.get()), IDS_ROD, true, true);
  if (IPropertyCheckBoxPtr axes = CreateCheckBox(m_baseParam.drawAxis, false))
    InitPropertyControl(IPropertyControlPtr(axes.get()), IDS_AXES, true, true);
  EndPropertyGroup();
}

void MaleThread::RefreshControls() {
  HoleBase::RefreshControls();
  const MaleThreadParam& p = m_maleThreadParam;
  if (IPropertyMultiButtonPtr group{GetPropertyControl(IDS_MTHREAD_STYLE).get()}) {
    const int pressed = StyleButtonOf(m_baseParam.lineStyle);
    for (const StyleButton& b : kStyleButtons) group->SetButtonChecked(b.id, b.id == pressed);
  }
  if (IPropertyCheckBoxPtr rod{GetPropertyControl(IDS_ROD).get()}) rod->SetChecked(p.visibleRod);
  if (IPropertyCheckBoxPtr axes{GetPropertyControl(IDS_AXES).get()})
    axes->SetChecked(m_baseParam.drawAxis);
  if (IPropertyListPtr list{GetPropertyControl(IDS_THREAD).get()}) list->SetText(p.m_threadPattern);
  // Both lists are recalculated before the numbers are set, so the controls end up showing the
  // parameters' own values.
  RecalcThreadDiamCtrl();
  RecalcThreadStepCtrl();
  if (IPropertyListPtr list{GetPropertyControl(IDS_THREAD_DIAM).get()}) list->SetValue(p.diam);
  if (IPropertyListPtr list{GetPropertyControl(IDS_P).get()}) list->SetValue(p.m_p);
}

bool MaleThread::OnButtonClick(int buttonId) {
  // The base class has the first say; a button it handles is not looked up among the styles.
  if (HoleBase::OnButtonClick(buttonId)) return true;
  for (const StyleButton& b : kStyleButtons)
    if (b.id == buttonId) {
      m_baseParam.lineStyle = b.lineStyle;
      m_changed = true;
      return true;
    }
  return false;
}

bool MaleThread::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (HoleBase::OnChangeControlValue(control)) return true;
  if (!control) return false;
  MaleThreadParam& p = m_maleThreadParam;
  // Both interfaces are queried whatever the control is, and each case checks the one it needs
  // before using it.
  const IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control);
  const IPropertyCheckBoxPtr check = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control);
  switch (control->GetId()) {
    case IDS_THREAD:
      if (!list) return false;
      p.SetThreadPattern(list->GetText(), false);
      RecalcThreadDiamCtrl();
      RecalcThreadStepCtrl();
      break;
    case IDS_THREAD_DIAM:
      if (!list) return false;
      p.SetDiameter(list->GetValue());
      // A pattern ties its pitches to the diameter, so the pitch list is rebuilt only for a
      // pattern thread.
      if (p.IsPatternThread()) RecalcThreadStepCtrl();
      break;
    case IDS_P:
      if (!list) return false;
      p.SetStep(list->GetValue());
      break;
    case IDS_AXES:
      if (!check) return false;
      m_baseParam.drawAxis = check->GetChecked();
      break;
    case IDS_ROD:
      if (!check) return false;
      p.visibleRod = check->GetChecked();
      break;
    default: return false;
  }
  m_changed = true;
  return true;
}

bool MaleThread::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (HoleBase::OnControlCommand(control, buttonId)) return true;
  return ChooseThreadInDialog(control);
}

// ---- Commands ------------------------------------------------------------------------------

HoleBase* ConvertOldMaleThread(int com, const zvapi::IMacroObjectPtr& macro) {
  if (!macro) return nullptr;
  BaseHoleParam base;
  const zvapi::IUserParametersPtr params = macro->GetUserParameters();
  if (!params) return nullptr;
  const std::vector<uint8_t> bytes = params->GetRecord();
  if (bytes.empty()) return nullptr;
  // The result is not checked: when no circle is found, conversion goes on with the base point of
  // a fresh BaseHoleParam.
  GetPlacement(macro, base, com);
  if (com != 4) return nullptr;
  MaleThreadParam thread;
  ConvertOldMaleThreadRecord(OldMaleThreadRecord::Read(bytes.data(), bytes.size()), base, thread);
  // The result carries the current command number instead of 4 and stays linked to the macro it
  // was converted from.
  auto* converted = new MaleThread(kMaleThreadCommand, base, thread, macro);
  converted->SetOldHole(true);
  return converted;
}

HoleBase* NewMaleThread(int command, const zvapi::IDrawingObjectPtr& object, bool interactive) {
  // With no macro, the current command starts a new thread, while command 4 yields null because it
  // has nothing to convert.
  const zvapi::IMacroObjectPtr macro = zvapi::QueryPtr<zvapi::IMacroObject>(object);
  switch (command) {
    case kMaleThreadCommand: return new MaleThread(kMaleThreadCommand, macro, interactive);
    case 4: return ConvertOldMaleThread(4, macro);
    default: return nullptr;
  }
}

void MaleThreadCommand(int comm) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetActiveDocument2D();
  if (!doc2D) return;
  const zvapi::IDrawingObjectPtr edited =
      zvapi::QueryPtr<zvapi::IDrawingObject>(doc2D->GetEditedLibraryObject());
  if (HoleBase* thread = NewMaleThread(comm, edited)) PropertyManagerObject::StartNoModal(thread);
}
