/*
 * Runs the command that lays a text along a curve, edits such a text through its panel, handles
 * and properties, and redraws those of a whole document. m_state leads the process: mouse, spins
 * and buttons change m_parProc and pick the next state, and SwitchState sets prompt, cursor and
 * check marks for it. The curve is not kept here but fetched from m_selector by GetCurve.
 * RedrawPhantom calls Draw, which leaves the drawn text in m_tmpMacro for SaveMacro to store,
 * while an existing object goes through RedrawMacro. A stored text has two parts, the record in
 * its user parameters and the reference to its curve in a user storage, and both must be saved and
 * loaded.
 */
#include "TextOnCurve/TextOnCurve.h"
#include "Tolerances.h"

#include <cmath>
#include <vector>

#include "ChangeBracket.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "PropManager/ProcessEvent.h"
#include "TextOnCurve/ToC.h"
#include "zellib.h"

using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckVariable;

namespace {

// Point symbols of the phantom.
constexpr int kPointUnderCursor = 2;  // zvPlusPoint
constexpr int kCurveStart = 4;        // zvSquarePoint
constexpr int kPointFixed = 8;        // zvStrikeSquarePoint
constexpr double kLengthTolerance = zl::tol::kTextFillsCurve;
constexpr double kBeforeStart = zl::tol::kBeforeCurveStart;
constexpr double kShiftLimit = 50000000.0;
constexpr int kTextOnCurveObject = CMP_TEXT_ON_CURVE;

// Names under which the curve reference lies in stored drawings. Saving and loading share them,
// and a changed name would cut existing texts off from their curves.
const wchar_t kObjectStorage[] = L"object";
const wchar_t kCurveList[] = L"ref";

// The first spin gets one of two ids when ShowControls makes it, depending on the whole or part
// mode. A later change of mode only renames it, so code that handles the spin must accept both
// ids.
bool IsFirstPointSpin(int id) { return id == IDS_NAME_POINT || id == IDS_NAME_POINT1; }

}  // namespace

namespace {
// The seven remembered settings, from one side to the other.
template <class From, class To>
void CopySettings(const From& from, To& to) {
  // One list serves both directions, so a setting added here is remembered and restored alike. The
  // text, the end parameters, the alignment and the position are not in it and do not pass from
  // one command to the next.
  to.wholeCurve = from.wholeCurve;
  to.orientAngle = from.orientAngle;
  to.angle = from.angle;
  to.shift = from.shift;
  to.direction = from.direction;
  to.transpBack = from.transpBack;
  to.bypass = from.bypass;
}
}  // namespace

void CurrentState::SetState(const ParProc& parProc) { CopySettings(parProc, *this); }
void CurrentState::GetState(ParProc& parProc) const { CopySettings(*this, parProc); }

// ---- Curve parameters -----------------------------------------------------------------------

double GetParameter(double t, const zvapi::ICurve2DPtr& curve) {
  if (!curve) return 0.0;
  double sx = 0, sy = 0, px = 0, py = 0;
  curve->PointOn(curve->GetParamMin(), sx, sy);
  curve->PointOn(t, px, py);
  const double length = curve->GetLength();
  // Written as a negation so that a length that is not a number is caught along with zero and
  // negative ones before the division.
  if (!(length > 0)) return 0.0;
  // The answer is a percentage of the curve's length, not a curve parameter: an arc of 50 from the
  // start of a curve 200 long gives 25.
  return curve->GetArcLength(sx, sy, px, py) / length * 100.0;
}

// The way back from GetParameter: the percentage becomes a distance, a point is moved that far
// from the start, and its projection gives the parameter. On a curve 200 long, 25 walks 50 along
// it.
double GetCurveParameter(double p, const zvapi::ICurve2DPtr& curve) {
  if (!curve) return 0.0;
  const double length = curve->GetLength();
  const double d = p * length / 100.0;
  double x = 0, y = 0;
  curve->PointOn(curve->GetParamMin(), x, y);
  curve->MovePointAlong(x, y, d, 1, 0);
  double px = 0, py = 0, t = 0, angle = 0;
  if (curve->Project(x, y, px, py, t, angle)) return t;
  // When the projection fails, only the two ends are left to choose from: the far one if the
  // distance reaches the length within the tolerance, the start otherwise.
  return std::abs(length - d) < kLengthTolerance ? curve->GetParamMax() : curve->GetParamMin();
}

double GetProjectionOnCurveParameter(const zvapi::ICurve2DPtr& curve, double x, double y) {
  if (!curve) return 0.0;
  double px = 0, py = 0, t = 0, angle = 0;
  curve->Project(x, y, px, py, t, angle);
  return t;
}

bool IsDocSketch(const zvapi::IFragmentDocumentPtr& doc) { return doc && doc->IsSketch(); }

template <>
std::vector<double> CreateArrayOfAngles<double>() {
  std::vector<double> angles;
  // The bound lies just above 90, so that 90 itself is in the list: 0, 15, 30, 45, 60, 75 and 90,
  // and then 135 and 180.
  for (double a = 0; a < 90.000001; a += 15) angles.push_back(a);
  angles.push_back(135);
  angles.push_back(180);
  return angles;
}

template <>
std::vector<zvapi::PropertyValue> CreateArrayOfAngles<zvapi::PropertyValue>() {
  std::vector<zvapi::PropertyValue> values;
  for (double a : CreateArrayOfAngles<double>()) values.emplace_back(a);
  return values;
}

bool IsMacroEditRegime(const zvapi::IZelvraDocument2DPtr& doc) {
  return doc && doc->IsMacroEditing();
}

// ---- Construction ---------------------------------------------------------------------------

TextOnCurve::TextOnCurve()
    : m_selector(
          ObjectsRegistrator2D::Create(*this, zvapi::zvControlEditCheckBox, IDS_BASE_OBJECT)) {
  // Asked of the host for each new command object. For a new text the remembered settings replace
  // it afterwards, for an existing one the value in its record.
  m_parProc.transpBack = m_parProc.GetCurrentTransparentBackground();
}

TextOnCurve::TextOnCurve(zvapi::IMacroObjectPtr macro) : TextOnCurve() {
  m_state = PROC_WAIT_CREATE;
  m_editMacro = std::move(macro);
  if (m_editMacro) {
    // An existing object brings its own settings: first the record, then the curve reference. The
    // remembered settings are not applied to it, as they would overwrite what was just read.
    m_editMode = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_editMacro);
    LoadParam(m_editMacro);
    LoadObjectFromStorage(m_editMacro);
    return;
  }
  m_curentState.GetState(m_parProc);
}

TextOnCurve::~TextOnCurve() {
  m_selector.reset();
  m_editPoint2.reset();
  m_editPoint.reset();
  m_phantomGroup.reset();
  m_foundObj.reset();
  m_editMacro.reset();
  m_tmpMacro.reset();
}

zvapi::IZelvraDocument2DPtr TextOnCurve::GetZelvraDocument2D() {
  return zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
}

bool TextOnCurve::IsSketch() {
  return IsDocSketch(zvapi::QueryPtr<zvapi::IFragmentDocument>(m_doc));
}

void TextOnCurve::OnHelp() { OpenHelp(CMP_TEXT_ON_CURVE); }

// ---- Spins ----------------------------------------------------------------------------------

bool TextOnCurve::IsFixed(const zvapi::IPropertySpinEditPtr& spin) {
  return spin && spin->GetCheckState() == zvCheckFixed;
}

void TextOnCurve::Mark(const zvapi::IPropertySpinEditPtr& spin, zvapi::CheckStateEnum state) {
  if (spin) spin->SetCheckState(state);
}

void TextOnCurve::Enable(const zvapi::IPropertySpinEditPtr& spin, bool enable) {
  if (spin) spin->SetEnable(enable);
}

// ---- The process ----------------------------------------------------------------------------

bool TextOnCurve::RunProcess() {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return false;
  const IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process || !InitProcessParam(IDS_PROC_CAPTION)) return false;
  ABaseEvent::Register<Process2DEvent>(process, *this, false);

  // An existing text starts as loaded. For a new one a curve selected beforehand is taken, and
  // CheckSelection has then set the state itself; only without one is the user asked for a curve.
  if (m_editMacro)
    SwitchState(PROC_LOADED);
  else if (!CheckSelection())
    SwitchState(PROC_SELECT_CURVE);

  SnapInit();
  const zvapi::ICurve2DPtr curve = GetCurve();
  // Snapping is switched off where no point on a curve is to be set: while a curve is still being
  // chosen, for a finished text that covers the whole curve, and when the curve is missing.
  if (m_state == PROC_SELECT_CURVE ||
      (m_state == PROC_WAIT_CREATE && (m_parProc.wholeCurve || !curve)) ||
      (m_state == PROC_LOADED && !curve))
    SnapOff();

  if (m_editMacro && !curve)
    LibMessage(LoadStr(IDS_OBJECTNOTFIND) + L" " + m_parProc.text, zvapi::zvMessageWarning,
               zvapi::zvButtonSetOk, false);

  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(true);
  RedrawPhantom();
  m_process->Run(false, false);
  MarkRunning(CMP_TEXT_ON_CURVE);
  return true;
}

// Takes over a selection made before the command started. True means that the curve is set and the
// state switched; on false the caller has to ask for a curve.
bool TextOnCurve::CheckSelection() {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::ISelectionManagerPtr selection = doc2D ? doc2D->GetSelectionManager() : nullptr;
  if (!selection) return false;
  const std::vector<zvapi::IZelvraAPIObjectPtr> selected = selection->GetSelectedObjects();
  if (selected.empty()) return false;
  // With several objects it is not clear which curve is meant, so the selection is dropped. A
  // single object that is no usable curve stays selected.
  if (selected.size() > 1) {
    selection->UnselectAll();
    return false;
  }
  const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(selected[0]);
  if (!IsCorrectCurve(object)) return false;
  SetCurve(object);
  const zvapi::ICurve2DPtr curve = GetCurve();
  const bool open = curve && !curve->IsClosed();
  // A text over a whole open curve needs no points. On a closed curve even the whole text needs a
  // place to start, and a part needs its ends.
  SwitchState(m_parProc.wholeCurve && open ? PROC_WAIT_CREATE : PROC_SELECT_POINT1);
  selection->UnselectAll();
  return true;
}

// Called with dynamic set while the cursor moves and without it on a click. Moving changes the
// values and the phantom, a click moves the state on.
bool TextOnCurve::Placement2DChange(double x, double y, double angle, bool dynamic) {
  if (m_copyObjPropsMode) return CopyPropsPlacement2DChange(x, y, angle, dynamic);
  switch (m_state) {
    case PROC_SELECT_CURVE: {
      const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
      if (!doc2D) return false;
      zvapi::IZelvraAPIObjectPtr extra;
      const zvapi::IDrawingObjectPtr object =
          doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
      if (Lighting(object, dynamic)) {
        const zvapi::ICurve2DPtr curve = GetCurve();
        const bool open = curve && !curve->IsClosed();
        SwitchState(m_parProc.wholeCurve && open ? PROC_WAIT_CREATE : PROC_SELECT_POINT1);
      }
      return true;
    }
    case PROC_SELECT_POINT1:
    case PROC_SELECT_POINT2: {
      const zvapi::ICurve2DPtr curve = GetCurve();
      if (!curve) return true;
      double px = 0, py = 0, tp = 0, tangent = 0;
      curve->Project(x, y, px, py, tp, tangent);
      if (dynamic) {
        if (m_state == PROC_SELECT_POINT1) {
          m_parProc.t = tp;
          if (curve->IsClosed() && !IsFixed(m_editPoint2)) m_parProc.t2 = -tp;
        } else {
          m_parProc.t2 = tp;
        }
        // Has to be set before the call below: RedrawPhantom returns at once when a phantom exists
        // and nothing is marked as changed.
        m_changed = true;
        RedrawPhantom();
        double sx = 0, sy = 0;
        curve->PointOn(curve->GetParamMin(), sx, sy);
        const double length = curve->GetLength();
        // The spins show a percentage of the length while m_parProc holds the curve parameter, so
        // the projected point is measured along the curve, as GetParameter does.
        const double percent =
            length > 0 ? 100.0 * curve->GetArcLength(sx, sy, px, py) / length : 0.0;
        const zvapi::IPropertySpinEditPtr& spin =
            m_state == PROC_SELECT_POINT1 ? m_editPoint : m_editPoint2;
        if (spin) spin->SetValue(percent);
        return true;
      }
      // A click does not store a point of its own: the parameter is the one left by the last
      // cursor move. A second end that is already fixed is not asked for again.
      if (m_parProc.wholeCurve || m_state == PROC_SELECT_POINT2)
        SwitchState(PROC_WAIT_CREATE);
      else
        SwitchState(IsFixed(m_editPoint2) ? PROC_WAIT_CREATE : PROC_SELECT_POINT2);
      return true;
    }
    case PROC_WAIT_CREATE: return true;
    case PROC_LOADED: SwitchState(GetCurve() ? PROC_WAIT_CREATE : PROC_SELECT_CURVE); return true;
  }
  return true;
}

bool TextOnCurve::OnProcButtonClick(int buttonID) {
  switch (buttonID) {
    case zvapi::pbEnter:
      SaveMacro();
      if (m_phantomGroup) m_phantomGroup->ReleaseObjects(true);
      // Editing ends with the object, while the command for new texts goes on with the next curve.
      if (m_editMacro) {
        if (zelvraApp) zelvraApp->EndCurrentProcess(1);
      } else {
        Reset();
      }
      return true;
    case zvapi::pbEsc:
      // Escape while properties are being copied leaves the chosen curve in place; otherwise the
      // curve is let go.
      if (!m_copyObjPropsMode) m_selector->ClearObjectsArray(false);
      return false;
    case zvapi::pbHelp: OpenHelp(CMP_TEXT_ON_CURVE); return true;
    case zvapi::pbCopyProps:
      SnapOff();
      RunProcessCopyProp(IDS_HINT_TEXT_ON_CURVE_PROP_COPY_OBJ_SELECT);
      return false;
    default: return false;
  }
}

// Text and settings stay in m_parProc, so the next curve gets the same text unless the user
// changes it.
void TextOnCurve::Reset() {
  m_selector->ClearObjectsArray(false);
  SwitchState(PROC_SELECT_CURVE);
}

bool TextOnCurve::OnButtonClick(int buttonID) {
  const zvapi::ICurve2DPtr curve = GetCurve();
  switch (buttonID) {
    case IDS_NAME_WHOLE_CURVE:
      m_parProc.wholeCurve = true;
      if (m_editPoint) m_editPoint->SetName(LoadStrFormat(IDS_NAME_POINT, L'%'));
      SetControlVisible(IDS_NAME_POINT2, false);
      if (curve) {
        // A closed curve has no end of its own to start from, so its start stays editable. On an
        // open one the whole text needs no point and the spin is switched off.
        if (curve->IsClosed()) {
          SwitchState(PROC_SELECT_POINT1);
        } else {
          Enable(m_editPoint, false);
          SwitchState(PROC_WAIT_CREATE);
        }
        SnapOn();
      }
      break;
    case IDS_NAME_PART_CURVE:
      m_parProc.wholeCurve = false;
      if (m_editPoint) m_editPoint->SetName(LoadStrFormat(IDS_NAME_POINT1, L'%'));
      SetControlVisible(IDS_NAME_POINT2, true);
      if (curve) {
        // Freed first, since a second end still marked as fixed would make the click on the first
        // one skip the choice of the second.
        Mark(m_editPoint2, zvCheckVariable);
        SwitchState(PROC_SELECT_POINT1);
        SnapOn();
      }
      break;
    case IDS_NAME_ORIENTATION_CURVE: m_parProc.orientAngle = false; break;
    case IDS_NAME_ORIENTATION_ANGLE: m_parProc.orientAngle = true; break;
    case IDS_BYPASS_FORWARD: m_parProc.bypass = true; break;
    case IDS_BYPASS_BACK: m_parProc.bypass = false; break;
    case IDS_NAME_DIRECTION_FORWARD: m_parProc.direction = false; break;
    case IDS_NAME_DIRECTION_BACK: m_parProc.direction = true; break;
    default: return false;
  }
  m_changed = true;
  return true;
}

bool TextOnCurve::OnButtonUpdate(int buttonId, bool& enable, int& checked) {
  // Enter needs a curve, a text and a state in which no point is still being chosen. The answer
  // for other buttons is left as the host passed it.
  if (buttonId == zvapi::pbEnter)
    enable = m_selector->GetObject(0) && !m_parProc.text.empty() &&
             (m_state == PROC_WAIT_CREATE || m_state == PROC_LOADED);
  return true;
}

void TextOnCurve::ProcessActivate() {
  // Entering the present state once more brings back its prompt, cursor and check marks. While
  // properties are copied, that process has prompts of its own.
  if (!m_copyObjPropsMode) SwitchState(m_state);
}

// A prompt of 0 or a negative cursor leaves that part as it is, so either can be changed alone.
void TextOnCurve::Announce(int prompt, int cursor) {
  if (!m_process) return;
  if (prompt) {
    m_process->SetPrompt(LoadStr(prompt));
    m_process->UpdateState();
  }
  if (cursor >= 0) {
    m_process->SetCursor(cursor);
    m_process->UpdateState();
  }
}

// Also called with the state already in force, to refresh prompt and controls. The state is stored
// before anything else because drawing chooses its symbols and the text by it. Choosing a curve
// returns without the redraw at the end.
void TextOnCurve::SwitchState(ProcState newstate) {
  m_state = newstate;
  const zvapi::ICurve2DPtr curve = GetCurve();
  const bool closed = curve && curve->IsClosed();
  const bool part = !m_parProc.wholeCurve;
  switch (newstate) {
    case PROC_SELECT_CURVE:
      Announce(IDS_STATE_CHOOSING, zvapi::zvCursorCatch);
      Mark(m_editPoint, zvCheckVariable);
      Mark(m_editPoint2, zvCheckVariable);
      // A flag that came from a record would keep SetNonDynamicPoint from placing the start on the
      // next curve.
      m_parProc.dynamic = false;
      return;
    case PROC_SELECT_POINT1:
      Announce(IDS_STATE_BEGIN_POINT, IDP_CURPOINT1);
      if (m_editPoint) {
        m_editPoint->SetEnable(true);
        m_editPoint->SetCheckState(zvCheckCurrent);
        if (!IsFixed(m_editPoint2)) Mark(m_editPoint2, zvCheckVariable);
        SetControlEnable(m_editPoint->GetId(), true);
        SetControlEnable(IDS_NAME_POINT2, true);
        // Only between two points of a closed curve are there two ways to go round, so the choice
        // is offered for a part there and withdrawn for a whole text.
        if (closed && part) SetControlEnable(IDS_NAME_BYPASS, true);
        if (m_parProc.wholeCurve) SetControlEnable(IDS_NAME_BYPASS, false);
        // Gives the start a place by the alignment until the cursor moves. It overwrites
        // m_parProc.t, so a caller that wants another value must set it after the switch.
        SetNonDynamicPoint();
      }
      SnapOn();
      break;
    case PROC_SELECT_POINT2:
      Announce(IDS_STATE_END_POINT, IDP_CURPOINT2);
      Mark(m_editPoint2, zvCheckCurrent);
      Mark(m_editPoint, zvCheckFixed);
      break;
    case PROC_WAIT_CREATE: {
      Announce(m_parProc.m_elements.m_elements.empty() ? IDS_STATE_TEXTING : IDS_HINT_CREATE,
               zvapi::zvCursorDefault);
      if (closed) Enable(m_editPoint, true);
      if (part) {
        Enable(m_editPoint, true);
        SetControlEnable(IDS_NAME_POINT2, true);
        if (closed) SetControlEnable(IDS_NAME_BYPASS, true);
        Mark(m_editPoint2, zvCheckFixed);
      }
      const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
      // The second end was marked above, and that order matters: for a part, its mark makes this
      // test true, so both ends end up fixed.
      if (closed || (part && doc2D && doc2D->GetLibraryObjectSetting()) || IsFixed(m_editPoint2))
        Mark(m_editPoint, zvCheckFixed);
      break;
    }
    case PROC_LOADED:
      FillControls();
      // A text over a whole open curve has no ends to edit, and its spins are left alone.
      if (!(m_parProc.wholeCurve && !closed)) {
        Enable(m_editPoint, true);
        Enable(m_editPoint2, true);
        Mark(m_editPoint, zvCheckFixed);
        Mark(m_editPoint2, zvCheckFixed);
      }
      break;
    default: return;
  }
  Redraw();
}

void TextOnCurve::SaveMacro() {
  if (m_editMacro) {
    RedrawMacro();
    return;
  }
  // Draw makes this object only when there are elements to place, so without a drawn text there is
  // nothing to store.
  if (!m_tmpMacro) return;
  // Without a group to store it through, nothing is stored: the text stays in the phantom.
  const zvapi::IDrawingGroupPtr group = NewGroup(true);
  if (!group) return;
  // Stored without its storage and record, the object would be no text on curve: a host call
  // that throws before both are made takes it back out of the drawing.
  const zl::IfThrown takeBack([&] {
    group->ReleaseObjects(true);
    group->Remove();
    if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_tmpMacro)) object->Delete();
    m_tmpMacro.reset();
  });
  group->AddObjects({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_tmpMacro)});
  group->Store();
  SaveObjectToStorage(m_tmpMacro);
  group->ReleaseObjects(true);
  group->Remove();
  if (m_phantomGroup) m_phantomGroup->ReleaseObjects(false);
  SaveParam(m_tmpMacro);
  m_tmpMacro->SetName(LoadStr(IDS_TEXT_CURVE));
  // Let go only after the record and the name are written, since both go through it. The next text
  // gets a new object in Draw.
  m_tmpMacro.reset();
}

void TextOnCurve::EndProcess() {
  // The end of copying properties is not the end of the command: its phantom, snapping and
  // settings are still in use.
  if (m_copyObjPropsMode) return;
  m_curentState.SetState(m_parProc);
  if (zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr)
    if (error->GetErrorType() == zvapi::etLibraryClose) error->ClearError();
  SnapRestore();
  if (m_phantomGroup) {
    // The phantom gives up the group before the group is removed, so that it is not left pointing
    // to one that is gone.
    if (const IProcess2DPtr process{m_process.get()})
      if (const zvapi::IPhantom2DPtr phantom = process->GetPhantom()) phantom->SetGroup(nullptr);
    m_phantomGroup->Remove();
    m_phantomGroup.reset();
  }
  PropertyManagerObject::EndProcess();
}

void TextOnCurve::EndProcessCopyParam() {
  m_changed = true;
  PropertyManagerObject::EndProcessCopyParam();
}

// ---- The curve ------------------------------------------------------------------------------

zvapi::ICurve2DPtr TextOnCurve::GetCurve() {
  // Fetched on each call rather than kept, so a newly chosen base object is seen at once. Without
  // one the answer is null, and callers have to check it.
  const zvapi::IDrawingObjectPtr object = m_selector->GetObject(0);
  return object ? object->GetCurve2D() : nullptr;
}

bool TextOnCurve::IsCorrectCurve(const zvapi::IDrawingObjectPtr& curve) {
  if (!curve) return false;
  if (!curve->IsCurve() || !curve->IsGeometry()) return false;
  // The text is drawn into the active view, so its curve has to lie there too. For the same
  // reason, reading a stored curve works only while its view is the active one.
  if (!zvapi::IsSameObject(curve->GetView(), GetActiveView())) return false;
  const zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr;
  if (!error) return false;
  const zvapi::ErrorType before = error->GetErrorType();
  // A trial call: a curve the host cannot compute shows itself by a change of the last error. That
  // error is then cleared, as it came from the trial. Without an error object nothing can be told,
  // and the curve is refused.
  if (const zvapi::ICurve2DPtr math = curve->GetCurve2D()) math->GetParamMax();
  if (error->GetErrorType() != before) {
    error->ClearError();
    return false;
  }
  return true;
}

// A refused object leaves the present curve and the phantom as they were.
bool TextOnCurve::SetCurve(const zvapi::IDrawingObjectPtr& curve) {
  if (!IsCorrectCurve(curve)) return false;
  int index = 0;
  m_selector->SetObject(index, curve);
  m_changed = true;
  return true;
}

void TextOnCurve::SetTmpObject(const zvapi::IDrawingObjectPtr& obj) {
  if (IsCorrectCurve(obj))
    m_selector->SetCurTmpSelectObject(obj);
  else
    m_selector->ClearCurTmpSelectObject();
}

zvapi::IDrawingObjectPtr TextOnCurve::GetTmpObject() { return m_selector->GetCurTmpSelectObject(); }

// A move of the cursor only highlights and answers false, so the caller changes state on a click
// alone, and only if the curve was accepted.
bool TextOnCurve::Lighting(const zvapi::IDrawingObjectPtr& obj, bool dynamic) {
  if (dynamic) {
    SetTmpObject(obj);
    return false;
  }
  return obj && SetCurve(obj);
}

void TextOnCurve::SetNonDynamicPoint() {
  if (m_parProc.dynamic) return;
  const zvapi::ICurve2DPtr curve = GetCurve();
  const double tMax = curve ? curve->GetParamMax() : 0.0;
  const bool back = m_parProc.direction;
  // Alignments 0 and 3 start at the far end and 2 at the near one, and the reversed direction
  // swaps them; 1 takes the middle either way. With a tMax of 200, forward alignment 0 gives 200,
  // alignment 2 gives kBeforeStart. Other values leave the start untouched.
  switch (m_parProc.align) {
    case 0:
    case 3: m_parProc.t = back ? kBeforeStart : tMax; break;
    case 1: m_parProc.t = (tMax + kBeforeStart) * 0.5; break;
    case 2: m_parProc.t = back ? tMax : kBeforeStart; break;
    default: break;
  }
}

// ---- Phantom and macro drawing --------------------------------------------------------------

void TextOnCurve::RedrawPhantom() {
  // Without a group there is nothing on the screen yet, so the first call draws whether or not
  // something is marked as changed.
  if (!m_changed && m_phantomGroup) return;
  const IProcess2DPtr process{m_process.get()};
  const zvapi::IPhantom2DPtr phantom = process ? process->GetPhantom() : nullptr;
  if (phantom) {
    const bool existed = bool(m_phantomGroup);
    if (existed) {
      phantom->BeginRefresh();
    } else {
      phantom->SetType(zvapi::zvUserPhantom);
      if (const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D())
        if (const zvapi::IDrawingGroupsPtr groups = doc2D->GetDrawingGroups())
          m_phantomGroup = groups->NewGroup(true, L"phantom");
      phantom->SetGroup(m_phantomGroup);
    }
    if (m_phantomGroup) {
      // The objects of the previous drawing go first, or old texts and point symbols would pile up
      // in the group. What Draw makes while the group is open for drawing belongs to it.
      m_phantomGroup->ReleaseObjects(true);
      m_phantomGroup->OpenForDrawing();
      Draw();
      m_phantomGroup->CloseForDrawing();
    }
    if (existed) {
      phantom->Refresh();
      phantom->EndRefresh();
    }
  }
  m_changed = false;
}

// Draws into whatever group its caller has opened: the point symbols for the present state, the
// text itself and the mark at the curve's start. It needs a curve and an active view that can hold
// drawing objects.
bool TextOnCurve::Draw() {
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (!curve) return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  curve->PointOn(m_parProc.t, x1, y1);
  curve->PointOn(m_parProc.t2, x2, y2);
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  if (!container) return false;
  const bool hasElements = !m_parProc.m_elements.m_elements.empty();
  const bool part = !m_parProc.wholeCurve;

  // Once the finished text is shown and only waits for Enter, the symbols of its ends are left
  // out.
  if (!(m_state == PROC_WAIT_CREATE && hasElements)) {
    if (IsFixed(m_editPoint) && (part || curve->IsClosed()))
      Point(container, x1, y1, kPointFixed);
    else if (m_state == PROC_SELECT_POINT1)
      Point(container, x1, y1, kPointUnderCursor);
    // Two ends at the same parameter get one symbol, not two on top of each other.
    if (IsFixed(m_editPoint2) && part && m_parProc.t != m_parProc.t2)
      Point(container, x2, y2, kPointFixed);
    else if (m_state == PROC_SELECT_POINT2)
      Point(container, x2, y2, kPointUnderCursor);
  }

  if (hasElements &&
      (m_state == PROC_SELECT_POINT2 || m_state == PROC_WAIT_CREATE || m_state == PROC_LOADED)) {
    const zvapi::IMacroObjectsPtr macros = container->GetMacroObjects();
    // Each drawing makes a new object and m_tmpMacro follows it, so SaveMacro stores the text as
    // it was last shown.
    m_tmpMacro = macros ? macros->Add() : nullptr;
    if (m_tmpMacro) {
      const auto macroContainer = zvapi::QueryPtr<zvapi::IDrawingContainer>(m_tmpMacro);
      {
        // The inner block ends the life of this object before the macro is updated below.
        MyText text(m_parProc, curve, macroContainer ? macroContainer->GetDrawingTexts() : nullptr);
        text.Draw();
      }
      if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_tmpMacro)) object->Update();
    }
  }

  if (m_state != PROC_WAIT_CREATE) {
    double sx = 0, sy = 0;
    curve->PointOn(curve->GetParamMin(), sx, sy);
    Point(container, sx, sy, kCurveStart);
  }
  return true;
}

void TextOnCurve::RedrawMacro() {
  if (!m_editMacro) return;
  const auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(m_editMacro);
  if (!container) return;
  // Without its curve the object keeps its drawing, record and reference as they are.
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (!curve) return;
  const zvapi::IDrawingGroupPtr group = NewGroup(true);
  if (!group) return;
  // A host call that throws while the texts are laid out leaves none of them behind.
  const zl::IfThrown dropGroup([&group] {
    group->CloseForDrawing();
    group->ReleaseObjects(true);
    group->Remove();
  });
  group->OpenForDrawing();
  {
    MyText text(m_parProc, curve, container->GetDrawingTexts());
    text.Draw();
  }
  group->CloseForDrawing();
  // The old contents are replaced only now, after the new texts have been laid out completely.
  // Record and curve reference follow, so that what is stored matches what is drawn.
  m_editMacro->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)});
  group->ReleaseObjects(false);
  group->Remove();
  SaveParam(m_editMacro);
  SaveObjectToStorage(m_editMacro);
}

// ---- Storage --------------------------------------------------------------------------------

void TextOnCurve::SaveParam(CBuf& buf) const {
  // The version comes before the body and decides how the elements are read. Version 2 added the
  // element style; a further change of layout needs a new number here and in LoadParam.
  buf.AddByte(2);
  m_parProc.SaveParam(buf);
}

bool TextOnCurve::LoadParam(CBuf& buf) {
  const uint8_t version = buf.NextByte();
  // An unknown version is refused before m_parProc is touched.
  if (version != 1 && version != 2) return false;
  return m_parProc.LoadParam(buf, version);
}

void TextOnCurve::SaveParam(zvapi::IMacroObjectPtr macro) {
  const zvapi::IUserParametersPtr parameters = macro ? macro->GetUserParameters() : nullptr;
  if (!parameters) return;
  // An object stored without this library's identity could never be found as ours again.
  const zvapi::IProceduresLibraryPtr library = GetLibrary();
  if (!library) return;
  CBuf buf;
  SaveParam(buf);
  parameters->SetRecord(buf.NextVector<uint8_t>(buf.GetSize()));
  parameters->SetRelativeLibraryPath(GetRelativeLibraryPath());
  parameters->SetLibraryIdentity(library->GetIdentityString());
  // The type by which redrawing and copying tell a text on curve from other objects of this
  // library, through IsZellibObj.
  parameters->SetObjectType(kTextOnCurveObject);
  macro->SetLibraryObject(true);
  macro->SetLibraryEdit(true);
  if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(macro)) object->Update();
}

bool TextOnCurve::LoadParam(zvapi::IMacroObjectPtr macro) {
  const zvapi::IUserParametersPtr parameters = macro ? macro->GetUserParameters() : nullptr;
  if (!parameters) return false;
  const std::vector<uint8_t> record = parameters->GetRecord();
  // The buffer takes a 32-bit size, so a longer record would be cut by the cast below and is
  // refused instead.
  if (record.empty() || record.size() > UINT32_MAX) return false;
  CBuf buf;
  buf.Add(record.data(), uint32_t(record.size()));
  return LoadParam(buf);
}

zvapi::IUserDataStoragesPtr TextOnCurve::ObjectStorages(const zvapi::IMacroObjectPtr& macro,
                                                        bool create) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IUserDataStoragesMngPtr manager = doc2D ? doc2D->GetUserDataStoragesMng() : nullptr;
  if (!macro || !manager) return nullptr;
  const auto object = zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro);
  return create ? manager->GetOrCreateStorages(object) : manager->GetStorages(object);
}

bool TextOnCurve::SaveObjectToStorage(zvapi::IMacroObjectPtr macro) {
  const zvapi::IUserDataStoragesPtr storages = ObjectStorages(macro, true);
  if (!storages) return false;
  // Nothing written is no success: the object would lose its curve.
  const zvapi::IUserDataStoragePtr storage = storages->GetOrCreateStorage(kObjectStorage);
  if (!storage) return false;
  // Emptied first, so that saving again replaces the reference instead of adding a second one:
  // loading takes the first object in the list.
  storage->Clear(L"");
  storage->AddObjects(L"", {zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_selector->GetObject(0))},
                      kCurveList);
  return true;
}

bool TextOnCurve::LoadObjectFromStorage(zvapi::IMacroObjectPtr macro) {
  // Reading leaves no trace: an object without storages has no curve stored either.
  const zvapi::IUserDataStoragesPtr storages = ObjectStorages(macro, false);
  if (!storages) return false;
  const zvapi::IUserDataStoragePtr storage = storages->GetStorage(kObjectStorage);
  if (!storage) return false;
  const std::vector<zvapi::IZelvraAPIObjectPtr> list = storage->GetObjects(kCurveList);
  const zvapi::IDrawingObjectPtr curve =
      list.empty() ? nullptr : zvapi::QueryPtr<zvapi::IDrawingObject>(list.front());
  if (!curve) {
    // The storage is there but its curve is gone, and the selector is told so. Without a storage
    // the selector stays as it was.
    m_selector->AddMissingObject();
    return false;
  }
  return SetCurve(curve);
}

// ---- Panel ----------------------------------------------------------------------------------

void TextOnCurve::ShowControls() {
  if (m_procParam) m_procParam->AddSpecButton(zvapi::pbCopyProps, 0, L"", L"");
  m_selector->CreateSelector(IDS_BASE_OBJECT_PROMPT, true);

  if (const IPropertyMultiButtonPtr method = CreateMultiButton(zvapi::zvRadioButton)) {
    InitPropertyControl(method, IDS_NAME_METHOD, true, true);
    AddButton2(method, IDS_NAME_WHOLE_CURVE, 0xE032, IDS_TIPS_WHOLE_CURVE, m_parProc.wholeCurve,
               true, true);
    AddButton2(method, IDS_NAME_PART_CURVE, 0xE033, IDS_TIPS_PART_CURVE, !m_parProc.wholeCurve,
               true, true);
  }

  const zvapi::ICurve2DPtr curve = GetCurve();
  // Builds both end spins. The stored parameter is shown as a percentage of the curve's length,
  // hence the range of 0 to 100, and without a curve the value is 0.
  auto spin = [&](int id, double t, bool visible) -> IPropertySpinEditPtr {
    const IPropertySpinEditPtr edit = zvapi::QueryPtr<zvapi::IPropertySpinEdit>(
        m_curentCollection ? m_curentCollection->Add(zvapi::zvControlSpinReal) : nullptr);
    if (!edit) return nullptr;
    InitPropertyControl(edit, id, LoadStrFormat(id, L'%'), false, visible);
    edit->SetShowCheck(true);
    edit->SetCheckState(zvCheckVariable);
    edit->SetValue(GetParameter(t, curve));
    edit->SetRange(0, 100);
    edit->SetOption(1);
    return edit;
  };
  // The mode at this moment fixes the id of the first spin for as long as the panel lives.
  m_editPoint = spin(m_parProc.wholeCurve ? IDS_NAME_POINT : IDS_NAME_POINT1, m_parProc.t, true);
  m_editPoint2 = spin(IDS_NAME_POINT2, m_parProc.t2, !m_parProc.wholeCurve);

  if (const IPropertyEditPtr shift = zvapi::QueryPtr<zvapi::IPropertyEdit>(
          m_curentCollection ? m_curentCollection->Add(zvapi::zvControlEditLength) : nullptr)) {
    InitPropertyControl(shift, IDS_NAME_SHIFT, true, true);
    shift->SetValue(m_parProc.shift);
    shift->SetRange(-kShiftLimit, kShiftLimit);
  }

  // Builds a pair of radio buttons from one flag, so that exactly one of the two starts pressed.
  auto group = [&](int id, bool enable, int first, int firstIcon, int firstTips, int second,
                   int secondIcon, int secondTips, bool firstPressed) {
    const IPropertyMultiButtonPtr buttons = CreateMultiButton(zvapi::zvRadioButton);
    if (!buttons) return;
    InitPropertyControl(buttons, id, enable, true);
    AddButton2(buttons, first, firstIcon, firstTips, firstPressed, true, true);
    AddButton2(buttons, second, secondIcon, secondTips, !firstPressed, true, true);
  };
  group(IDS_NAME_DIRECTION_COMBO, true, IDS_NAME_DIRECTION_FORWARD, 0xE034,
        IDS_TIPS_DIRECTION_FORWARD, IDS_NAME_DIRECTION_BACK, 0xE035, IDS_TIPS_DIRECTION_BACK,
        !m_parProc.direction);
  // Starts disabled, since the way round matters only for a part of a closed curve; SwitchState
  // enables it when that is the case.
  group(IDS_NAME_BYPASS, false, IDS_BYPASS_FORWARD, 0xE036, IDS_BYPASS_FORWARD, IDS_BYPASS_BACK,
        0xE037, IDS_BYPASS_BACK, m_parProc.bypass);
  group(IDS_NAME_ORIENTATION, true, IDS_NAME_ORIENTATION_CURVE, 0xE039, IDS_TIPS_ORIENT_CURVE,
        IDS_NAME_ORIENTATION_ANGLE, 0xE038, IDS_TIPS_ORINENT_ANGLE, !m_parProc.orientAngle);

  if (const IPropertyListPtr angles = zvapi::QueryPtr<zvapi::IPropertyList>(
          m_curentCollection ? m_curentCollection->Add(zvapi::zvControlListAngle) : nullptr)) {
    InitPropertyControl(angles, IDS_NAME_TEXT_ANGLE, true, true);
    for (double a : CreateArrayOfAngles<double>()) angles->AddValue(a);
    angles->SetValue(m_parProc.angle);
  }

  if (const auto preview = zvapi::QueryPtr<zvapi::IPropertyPreviewText>(
          m_curentCollection ? m_curentCollection->Add(zvapi::zvControlPreviewText) : nullptr)) {
    InitPropertyControl(preview, IDS_NAME_PREVIEW_TEXT, true, true);
    preview->SetHyperlink(true);
    preview->SetNaturalSize(true);
  }

  if (const IPropertyCheckBoxPtr box = CreateCheckBox(m_parProc.transpBack, false))
    InitPropertyControl(box, IDS_NAME_CLEAR_BACKGROUND, true, !IsSketch());
}

void TextOnCurve::FillControls() {
  if (const auto direction = zvapi::QueryPtr<zvapi::IPropertyMultiButton>(
          GetPropertyControl(IDS_NAME_DIRECTION_COMBO))) {
    // Both buttons are released before the right one is pressed, so the earlier choice does not
    // stay pressed beside it.
    direction->SetButtonChecked(IDS_NAME_DIRECTION_FORWARD, false);
    direction->SetButtonChecked(IDS_NAME_DIRECTION_BACK, false);
    direction->SetButtonChecked(
        m_parProc.direction ? IDS_NAME_DIRECTION_BACK : IDS_NAME_DIRECTION_FORWARD, true);
  }
  InitPreviewText();
}

void TextOnCurve::InitPreviewText() {
  const auto preview =
      zvapi::QueryPtr<zvapi::IPropertyPreviewText>(GetPropertyControl(IDS_NAME_PREVIEW_TEXT));
  if (!preview) return;
  const zvapi::ITextPtr text = preview->GetPreviewText();
  const zvapi::ISerializerPtr serializer = text ? text->GetSerializer() : nullptr;
  // The formatted form is preferred and the plain text stands in when there is none. WorkOnText
  // chooses in the same way, so the preview and the editor start from the same text.
  if (serializer && !m_parProc.xmlText.empty())
    serializer->Load(m_parProc.xmlText);
  else if (text)
    text->SetStr(m_parProc.text);
  preview->Refresh();
}

void TextOnCurve::BreakTextToElements(zvapi::IDrawingTextPtr& pText, bool clear) {
  m_parProc.m_elements.BreakTextToElements(pText, clear);
}

bool TextOnCurve::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  const int id = control->GetId();
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (IsFirstPointSpin(id) || id == IDS_NAME_POINT2) {
    if (IsFirstPointSpin(id)) {
      if (m_editPoint) m_parProc.t = GetCurveParameter(m_editPoint->GetValue(), curve);
    } else if (m_editPoint2) {
      m_parProc.t2 = GetCurveParameter(m_editPoint2->GetValue(), curve);
    }
    // Until the second end is fixed it goes along with the first, so that it does not keep a place
    // from an earlier choice.
    if (m_state == PROC_SELECT_POINT1 && !IsFixed(m_editPoint2)) m_parProc.t2 = m_parProc.t;
    // With the ends that the mode needs fixed, the text can be created; with only the first fixed,
    // the second is asked for. While the first is still free, the state stays.
    if (IsFixed(m_editPoint) && (IsFixed(m_editPoint2) || m_parProc.wholeCurve))
      SwitchState(PROC_WAIT_CREATE);
    else if (IsFixed(m_editPoint) && !IsFixed(m_editPoint2))
      SwitchState(PROC_SELECT_POINT2);
  } else if (id == IDS_NAME_SHIFT) {
    if (const auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(IDS_NAME_SHIFT)))
      if (const double shift = edit->GetValue(); std::isfinite(shift)) m_parProc.shift = shift;
  } else if (id == IDS_NAME_TEXT_ANGLE) {
    if (const auto list =
            zvapi::QueryPtr<zvapi::IPropertyList>(GetPropertyControl(IDS_NAME_TEXT_ANGLE)))
      if (const double angle = list->GetValue(); std::isfinite(angle)) m_parProc.angle = angle;
  } else if (id == IDS_NAME_CLEAR_BACKGROUND) {
    // Flipped rather than read from the box, so the box and the field have to start from the same
    // value, as ShowControls makes them.
    m_parProc.transpBack = !m_parProc.transpBack;
  } else {
    return false;
  }
  m_changed = true;
  return true;
}

bool TextOnCurve::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (!control) return false;
  const int id = control->GetId();
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (id == IDS_NAME_PREVIEW_TEXT) {
    OnEditFocus(control, true);
  } else if (id == IDS_BASE_OBJECT) {
    // Choosing another base object starts over: curve, ends and phantom contents are dropped. The
    // spins are disabled last, after SwitchState has set their marks, and come back when a point
    // is asked for.
    m_selector->ClearObjectsArray(false);
    SwitchState(PROC_SELECT_CURVE);
    SnapOff();
    Enable(m_editPoint, false);
    Enable(m_editPoint2, false);
    m_parProc.t = 0;
    m_parProc.t2 = 0;
    if (m_phantomGroup) m_phantomGroup->ReleaseObjects(true);
  } else if (IsFirstPointSpin(id)) {
    if (!m_editPoint) return false;
    if (IsFixed(m_editPoint)) {
      SwitchState(PROC_SELECT_POINT1);
      // Set after the switch on purpose: entering that state places the start by the alignment and
      // would overwrite the value the user sees in the spin.
      m_parProc.t = GetCurveParameter(m_editPoint->GetValue(), curve);
    } else {
      m_editPoint->SetCheckState(zvCheckFixed);
      // Here the value is taken before the switch, so that the drawing of the new state already
      // uses it.
      m_parProc.t = GetCurveParameter(m_editPoint->GetValue(), curve);
      SwitchState(m_parProc.wholeCurve || IsFixed(m_editPoint2) ? PROC_WAIT_CREATE
                                                                : PROC_SELECT_POINT2);
    }
  } else if (id == IDS_NAME_POINT2) {
    if (!m_editPoint2) return false;
    if (IsFixed(m_editPoint2)) {
      // Releasing the second end leads back to choosing it only if the first is settled. Otherwise
      // the mark alone is taken away and the first end is still the one being chosen.
      if (IsFixed(m_editPoint)) {
        m_editPoint2->SetCheckState(zvCheckCurrent);
        SwitchState(PROC_SELECT_POINT2);
      } else {
        m_editPoint2->SetCheckState(zvCheckVariable);
      }
    } else {
      m_editPoint2->SetCheckState(zvCheckFixed);
      m_parProc.t2 = GetCurveParameter(m_editPoint2->GetValue(), curve);
      if (IsFixed(m_editPoint)) SwitchState(PROC_WAIT_CREATE);
    }
  } else {
    return false;
  }
  m_changed = true;
  RedrawPhantom();
  return true;
}

// Lends the callback a temporary drawing text filled with the stored text, and deletes it
// afterwards. False means that no such text could be made; true says nothing about what the
// callback did with it.
bool TextOnCurve::WorkOnText(const TextWork& work) {
  const zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  const zvapi::IDrawingTextsPtr texts = container ? container->GetDrawingTexts() : nullptr;
  const zvapi::IDrawingGroupPtr group = texts ? NewGroup(true) : nullptr;
  if (!group) return false;
  zvapi::IDrawingTextPtr drawingText = texts->Add();
  // The text is only the editor's: it goes on every way out, a host call that threw included.
  const zl::IfThrown dropText([&] {
    group->Remove();
    if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText)) object->Delete();
  });
  if (const zvapi::ITextPtr text = zvapi::QueryPtr<zvapi::IText>(drawingText)) {
    const zvapi::ISerializerPtr serializer = text->GetSerializer();
    if (serializer && !m_parProc.xmlText.empty())
      serializer->Load(m_parProc.xmlText);
    else
      text->SetStr(m_parProc.text);
    work(drawingText, text, serializer, *group);
  }
  group->Remove();
  // A text the host never took in (cancelled, or its update refused) is not in the group either.
  if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText)) object->Delete();
  return true;
}

void TextOnCurve::OnEditFocus(const IPropertyControlPtr& control, bool setFocus) {
  if (!setFocus || !control || control->GetId() != IDS_NAME_PREVIEW_TEXT) return;
  bool changed = false;
  const bool worked = WorkOnText([&](zvapi::IDrawingTextPtr& drawingText,
                                     const zvapi::ITextPtr& text,
                                     const zvapi::ISerializerPtr& serializer,
                                     zvapi::IDrawingGroup& group) {
    changed = text->RunTextEditor(zelvraApp ? zelvraApp->GetTextEditorValue() : 0);
    // A cancelled editor leaves the text, its formatted form and the elements as they were.
    if (!changed) return;
    const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText);
    // The update runs while the group is open, so the temporary text goes into the group and not
    // loose into the drawing.
    group.OpenForDrawing();
    const bool updated = object && object->Update();
    group.CloseForDrawing();
    if (updated) {
      // The plain text, the formatted text and the elements are three forms of one text and have
      // to change together. If the host refuses the update, all three are emptied, so that none of
      // them outlives the others.
      m_parProc.text = UpToNul(text->GetStr());
      if (serializer) m_parProc.xmlText = serializer->Save();
      BreakTextToElements(drawingText, true);
    } else {
      m_parProc.text.clear();
      m_parProc.xmlText.clear();
      m_parProc.m_elements.Clear();
      if (zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr)
        error->ClearError();
    }
    InitPreviewText();
  });
  if (!worked) return;
  if (changed) {
    m_changed = true;
    // While the start is being chosen the phantom shows no text, so the redraw can wait; m_changed
    // stays set for it.
    if (m_state != PROC_SELECT_POINT1) RedrawPhantom();
  }
  // Enters the same state again because the prompt depends on the text: with elements it invites
  // to create, without them it asks for the text.
  SwitchState(m_state);
}

zvapi::zvProcessContextMenuType TextOnCurve::GetContextMenuType(int, int) {
  return zvapi::zvProcessContextPanel;
}

void TextOnCurve::FillContextPanel(const IProcessContextPanelPtr& contextPanel) {
  if (contextPanel) contextPanel->AddControl(IDS_BASE_OBJECT);
}

bool TextOnCurve::GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId,
                                          int pointIndex,
                                          const IMouseEnterLeaveParametersPtr& parameters) {
  if (buttonId != 0 || pointIndex != 0 || !parameters || !control) return false;
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (!curve) return false;
  const int id = control->GetId();
  if (!IsFirstPointSpin(id) && id != IDS_NAME_POINT2) return false;
  const double t = id == IDS_NAME_POINT2 ? m_parProc.t2 : m_parProc.t;
  double x = 0, y = 0;
  const bool on = curve->PointOn(t, x, y);
  if (on) {
    parameters->SetPoint(x, y);
    parameters->SetValid(true);
  }
  return on;
}

bool TextOnCurve::GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                                          zvapi::IMouseEnterLeaveParameters& parameters) {
  if (!m_selector->GetObject(0) || propertyId != ID_PROP_SHIFT || pointIndex != 0) return false;
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (!curve) return false;
  // The marker stands where the shift handle does: at the anchor, moved along the normal by the
  // signed shift. Get works out the same point, and the two have to stay alike.
  const double t1 = ShiftAnchor(curve);
  double x = 0, y = 0;
  curve->PointOn(t1, x, y);
  if (const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr)
    math->MovePoint(x, y, curve->GetNormalAtParam(t1), ShiftSign() * m_parProc.shift);
  parameters.SetPoint(x, y);
  parameters.SetValid(true);
  return true;
}

// ---- Hot points ------------------------------------------------------------------------------

double TextOnCurve::ShiftSign() const {
  // Tells to which side of the normal a positive shift goes. Reversing the direction flips it, and
  // so does a part that runs from a larger parameter to a smaller one: t = 2 and t2 = 5 give 1
  // forward and -1 back, while t = 5 and t2 = 2 give -1 forward and 1 back. Equal ends give 1
  // either way.
  const ParProc& p = m_parProc;
  if (p.wholeCurve) return p.direction ? -1 : 1;
  if (p.direction) return p.t2 > p.t ? -1 : 1;
  return p.t <= p.t2 ? 1 : -1;
}

double TextOnCurve::ShiftAnchor(const zvapi::ICurve2DPtr& curve) const {
  // The curve must not be null here; callers check it first. The start parameter has no meaning
  // for a whole open curve, so the curve's own start is used instead.
  return m_parProc.wholeCurve && !curve->IsClosed() ? curve->GetParamMin() : m_parProc.t;
}

bool TextOnCurve::Get(int index, zvapi::IObject2DHotPoint& hotPoint) {
  hotPoint.SetCursor(IDP_HPCURSOR);
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (!curve) return false;
  bool result = false;
  double x = 0, y = 0;
  switch (index) {
    case 0: {
      if (m_editMacro) {
        LoadParam(m_editMacro);
        LoadObjectFromStorage(m_editMacro);
      }
      const double anchor = ShiftAnchor(curve);
      const double angle = curve->GetNormalAtParam(anchor);
      const double sign = ShiftSign();
      curve->PointOn(anchor, x, y);
      if (const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr)
        math->MovePoint(x, y, angle, sign * m_parProc.shift);
      hotPoint.SetX(x);
      hotPoint.SetY(y);
      // The offset carries the sign of the shift, so the triangle stands off to the side on which
      // a positive shift moves the text.
      hotPoint.SetOffset(sign * 4.0);
      hotPoint.SetAngle(angle);
      hotPoint.SetType(zvapi::zvHPTriangleDisplaced);
      result = true;
      break;
    }
    case 1:
      // A text over a whole open curve has no start to drag. The second end below exists only for
      // a part.
      if (m_parProc.wholeCurve && !curve->IsClosed()) break;
      curve->PointOn(m_parProc.t, x, y);
      hotPoint.SetX(x);
      hotPoint.SetY(y);
      hotPoint.SetType(zvapi::zvHPMiddlepoint);
      result = true;
      break;
    case 2:
      if (m_parProc.wholeCurve) break;
      curve->PointOn(m_parProc.t2, x, y);
      hotPoint.SetX(x);
      hotPoint.SetY(y);
      hotPoint.SetType(zvapi::zvHPMiddlepoint);
      result = true;
      break;
    default: break;
  }
  hotPoint.SetCursor(IDP_HPCURSOR);
  return result;
}

bool TextOnCurve::Set(int index, double x, double y) {
  if (index < 0 || index > 2) return false;
  const zvapi::ICurve2DPtr curve = GetCurve();
  if (index == 1) {
    m_parProc.t = GetProjectionOnCurveParameter(curve, x, y);
  } else if (index == 2) {
    m_parProc.t2 = GetProjectionOnCurveParameter(curve, x, y);
    // Dragging the second end makes sense only for a part, so the text becomes one.
    m_parProc.wholeCurve = false;
  } else {
    m_parProc.shift = 0.0;
    const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
    double px = 0, py = 0, tp = 0, tangent = 0;
    // The comma drops the result of the projection on purpose: the branch is taken whatever it
    // says. Without a document or a curve the shift stays at the 0 set above.
    if (doc2D && curve && (curve->Project(x, y, px, py, tp, tangent), true)) {
      // Across the curve along the same angle the handle is shown at, so that a drag to where the
      // handle stands keeps the shift.
      if (const zvapi::ILocalCoordinateSystem2DPtr local =
              doc2D->AddLocalCoordinateSystem(px, py, curve->GetNormalAtParam(tp), 1.0, 1.0)) {
        double lx = x, ly = y;
        local->ViewToLocal(lx, ly);
        local->Remove();
        // The local x axis runs along the normal, so lx is the signed distance from the curve. The
        // sign is 1 or -1, so applying it again undoes it: with sign -1 a shift of 5 shows the
        // handle at -5, and dropping it there gives -1 * -5 = 5.
        m_parProc.shift = ShiftSign() * lx;
      }
    }
  }
  // Draws the object anew and saves its record and curve reference, so a drag is stored at once.
  // Without an object being edited, or without its curve, nothing is stored.
  RedrawMacro();
  return true;
}

std::wstring TextOnCurve::GetCursorTextEx(int index) {
  if (index == 0) return LoadStrFormat(IDS_CURSOR_SHIFT, m_parProc.shift);
  if (index != 1 && index != 2) return {};
  const double t = index == 1 ? m_parProc.t : m_parProc.t2;
  // Shown as a percentage of the length, the same measure as in the spins, and not as the raw
  // parameter.
  return LoadStrFormat(IDS_CURSOR_POINT, index, GetParameter(t, GetCurve()));
}

std::wstring TextOnCurve::GetGroupName() { return LoadStr(IDS_TEXT_CURVE); }

// ---- Object properties -----------------------------------------------------------------------

namespace {

// The ids must follow each other without a gap from ID_PROP_TEXT_PARAM on, since GetPropertyID
// adds the index to it. A new property needs a place in that row, a higher count here and its
// cases below.
constexpr int kPropertyCount = 8;
constexpr double kAngleLimit = 360.0;

}  // namespace

int TextOnCurve::GetPropertyID(int index) {
  // 0 stands for no property, and GetProperty answers false for it.
  return index >= 0 && index < kPropertyCount ? ID_PROP_TEXT_PARAM + index : 0;
}

std::wstring TextOnCurve::GetPropertyGroup(int propertyId) {
  switch (propertyId) {
    case ID_PROP_WHOLE_CURVE: return L"ZELLIB_PROP_WHOLE_CURVE";
    case ID_PROP_DIRECTION: return L"ZELLIB_PROP_DIRECTION";
    case ID_PROP_ORIENTATION: return L"ZELLIB_PROP_ORIENTATION";
    default: return {};
  }
}

bool TextOnCurve::GetProperty(int index, zvapi::IPropertyParam& param) {
  const int id = GetPropertyID(index);
  param.SetId(id);
  if (!id) return false;
  param.SetResourceModule(GetModule());
  // A sketch has no background setting, so the property gets an id but no control, and
  // UpdateProperty gives it no value.
  if (id == ID_PROP_TRANSPARENT && IsSketch()) return true;
  switch (id) {
    case ID_PROP_TEXT_PARAM: param.SetControlType(zvapi::zvOPControlGroup); break;
    case ID_PROP_WHOLE_CURVE:
    case ID_PROP_DIRECTION:
    case ID_PROP_ORIENTATION:
      param.SetControlType(zvapi::zvOPControlFontImageList);
      param.SetGroupText(GetPropertyGroup(id));
      param.SetValue(0);
      break;
    case ID_PROP_SHIFT:
      param.SetControlType(zvapi::zvOPControlEditDouble);
      param.SetValue(0.0);
      param.SetMinValue(-kShiftLimit);
      param.SetMaxValue(kShiftLimit);
      break;
    case ID_PROP_ANGLE:
      param.SetControlType(zvapi::zvOPControlListDouble);
      param.SetValue(0.0);
      param.SetMinValue(-kAngleLimit);
      param.SetMaxValue(kAngleLimit);
      break;
    case ID_PROP_TEXT:
      param.SetControlType(zvapi::zvOPControlText);
      param.SetValue(std::wstring());
      break;
    case ID_PROP_TRANSPARENT:
      param.SetControlType(zvapi::zvOPControlListCheck);
      param.SetValue(false);
      break;
    default: break;
  }
  // Without a curve there is nothing the settings could act on; only the group heading stays
  // enabled.
  param.SetEnable(id == ID_PROP_TEXT_PARAM || GetCurve());
  // The shift points at its place on the curve wherever the panel can show it.
  if (id == ID_PROP_SHIFT) param.SetMarker(param.GetMarkerAvailable());
  return true;
}

bool TextOnCurve::UpdateProperty(zvapi::IPropertyParam& param) {
  const ParProc& p = m_parProc;
  switch (param.GetId()) {
    case ID_PROP_WHOLE_CURVE:
      // The list values are the ids of the panel's buttons, and ApplyProperty compares with the
      // same ids.
      param.SetValue(p.wholeCurve ? IDS_NAME_WHOLE_CURVE : IDS_NAME_PART_CURVE);
      break;
    case ID_PROP_SHIFT: param.SetValue(p.shift); break;
    case ID_PROP_DIRECTION:
      param.SetValue(p.direction ? IDS_NAME_DIRECTION_BACK : IDS_NAME_DIRECTION_FORWARD);
      break;
    case ID_PROP_ORIENTATION:
      param.SetValue(p.orientAngle ? IDS_NAME_ORIENTATION_ANGLE : IDS_NAME_ORIENTATION_CURVE);
      break;
    case ID_PROP_ANGLE:
      param.SetValue(p.angle);
      param.SetListItems(CreateArrayOfAngles<zvapi::PropertyValue>());
      break;
    case ID_PROP_TEXT:
      param.SetValue(p.text);
      // The formatted text travels in the group text beside the plain one, and ApplyProperty takes
      // it back from there. A change on one side alone would lose the formatting.
      param.SetGroupText(p.xmlText);
      break;
    case ID_PROP_TRANSPARENT:
      if (IsSketch()) return false;
      param.SetValue(p.transpBack);
      break;
    default: return false;
  }
  return true;
}

// Changes m_parProc only; drawing and storing are not done here.
bool TextOnCurve::ApplyProperty(zvapi::IPropertyParam& param) {
  const zvapi::PropertyValue value = param.GetValue();
  ParProc& p = m_parProc;
  switch (param.GetId()) {
    case ID_PROP_WHOLE_CURVE:
      p.wholeCurve = value.AsInt() == IDS_NAME_WHOLE_CURVE;
      if (!p.wholeCurve) {
        const zvapi::ICurve2DPtr curve = GetCurve();
        // A new part begins as the whole range of the curve, so the text has both ends at known
        // places until the user moves them.
        p.t = curve ? curve->GetParamMin() : 0.0;
        p.t2 = curve ? curve->GetParamMax() : 0.0;
      }
      return true;
    case ID_PROP_SHIFT:
    case ID_PROP_ANGLE: {
      // A value no drawing can hold is not taken.
      const double v = value.AsDouble();
      if (!std::isfinite(v)) return false;
      (param.GetId() == ID_PROP_SHIFT ? p.shift : p.angle) = v;
      return true;
    }
    case ID_PROP_DIRECTION: p.direction = value.AsInt() == IDS_NAME_DIRECTION_BACK; return true;
    case ID_PROP_ORIENTATION:
      p.orientAngle = value.AsInt() == IDS_NAME_ORIENTATION_ANGLE;
      return true;
    case ID_PROP_TRANSPARENT: p.transpBack = value.AsBool(); return true;
    case ID_PROP_TEXT:
      // Both forms are set before WorkOnText, which fills its temporary text from them. That text
      // is then broken into elements, since the layout works on these and not on the string.
      p.text = UpToNul(value.AsString());
      p.xmlText = param.GetGroupText();
      WorkOnText([&](zvapi::IDrawingTextPtr& drawingText, const zvapi::ITextPtr&,
                     const zvapi::ISerializerPtr&, zvapi::IDrawingGroup& group) {
        group.OpenForDrawing();
        if (const auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(drawingText))
          object->Update();
        group.CloseForDrawing();
        BreakTextToElements(drawingText, true);
      });
      return true;
    default: return false;
  }
}

// ---- Copying properties from another object -------------------------------------------------

bool TextOnCurve::CopyPropsPlacement2DChange(double x, double y, double, bool dynamic) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::ISelectionManagerPtr selection = doc2D ? doc2D->GetSelectionManager() : nullptr;
  if (!selection) return false;
  const auto asObject = [](const zvapi::IDrawingObjectPtr& o) {
    return std::vector<zvapi::IZelvraAPIObjectPtr>{zvapi::QueryPtr<zvapi::IZelvraAPIObject>(o)};
  };
  if (dynamic) {
    // The highlight of the object found before is taken back before another is looked for, so that
    // at most one source is highlighted.
    if (m_foundObj) selection->Unselect(asObject(m_foundObj));
    if (const zvapi::IViewPtr view = GetActiveView()) {
      zvapi::IZelvraAPIObjectPtr extra;
      const zvapi::IDrawingObjectPtr found =
          view->FindObject(x, y, doc2D->GetPickAperture(), extra);
      if (!zvapi::IsSameObject(found, m_foundObj)) m_foundObj = found;
    }
    if (!m_foundObj) return true;
    const zvapi::IMacroObjectPtr macro = zvapi::QueryPtr<zvapi::IMacroObject>(m_foundObj);
    // Two kinds of source are accepted: a text on curve and an ordinary drawing text. A macro of
    // another kind is passed over.
    const bool source = macro ? IsZellibObj(macro) == kTextOnCurveObject
                              : bool(zvapi::QueryPtr<zvapi::IDrawingText>(m_foundObj));
    if (source)
      selection->Select(asObject(m_foundObj));
    else
      m_foundObj.reset();
    return true;
  }

  // A click uses the object that the last cursor move found. The answer is true as long as nothing
  // was copied and false once it was.
  if (!m_foundObj) return true;
  bool answer = true;
  if (const zvapi::IMacroObjectPtr macro = zvapi::QueryPtr<zvapi::IMacroObject>(m_foundObj);
      macro && IsZellibObj(macro) == kTextOnCurveObject) {
    // Only the record is read, not the stored curve reference, so text and settings are taken over
    // while the text stays on its own curve.
    LoadParam(macro);
    if (GetCurve()) m_state = PROC_WAIT_CREATE;
    FillControls();
    answer = false;
  } else {
    zvapi::IDrawingTextPtr drawingText = zvapi::QueryPtr<zvapi::IDrawingText>(m_foundObj);
    const zvapi::ITextPtr text = zvapi::QueryPtr<zvapi::IText>(drawingText);
    if (const zvapi::ISerializerPtr serializer = text ? text->GetSerializer() : nullptr) {
      // An ordinary text gives only its contents; placing and direction stay as set in the
      // command.
      m_parProc.xmlText = serializer->Save();
      m_parProc.text = UpToNul(text->GetStr());
      BreakTextToElements(drawingText, true);
      FillControls();
      answer = false;
    }
  }
  selection->Unselect(asObject(m_foundObj));
  m_foundObj.reset();
  return answer;
}

// ---- Redrawing every text on curve ----------------------------------------------------------

void TextOnCurveRedrawer::RunTextOnCurveRedrawer() {
  // RedrawInView works on the active view alone. A fragment, or a macro being edited, needs one
  // pass, while in a drawing each view is made current in turn.
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return;
  zl::ChangeBracket change(doc2D, true, false);
  const bool macroEditing = IsMacroEditRegime(doc2D);
  const zvapi::zvDocumentTypeEnum type = doc2D->GetDocumentType();
  if (type == zvapi::zvDocumentFragment) {
    RedrawInView();
  } else if (type == zvapi::zvDocumentDrawing && !macroEditing) {
    const zvapi::IViewsAndLayersManagerPtr manager = doc2D->GetViewsAndLayersManager();
    const zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
    if (views) {
      // Remembered before the loop changes it, so that the user is back in the same view at the
      // end.
      const zvapi::IViewPtr current = views->GetActiveView();
      const int count = views->GetCount();
      for (int i = 0; i < count; ++i) {
        const zvapi::IViewPtr view = views->GetView(i);
        if (!view) continue;
        view->MakeCurrent();
        view->Update();
        RedrawInView();
      }
      if (current) {
        current->MakeCurrent();
        current->Update();
      }
    }
  } else if (macroEditing) {
    RedrawInView();
  }
}

void TextOnCurveRedrawer::RedrawInView() {
  const auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  const zvapi::IMacroObjectsPtr macros = container ? container->GetMacroObjects() : nullptr;
  if (!macros) return;
  // Only texts on curve: holes, threads and older objects of this library keep records of their
  // own, which may begin with the same version bytes.
  std::vector<zvapi::IMacroObjectPtr> ourMacros;
  // The objects are gathered first and redrawn afterwards, so the collection is not walked by
  // index while redrawing changes its objects.
  const int count = macros->GetCount();
  for (int i = 0; i < count; ++i)
    if (zvapi::IMacroObjectPtr macro = macros->GetItem(i))
      if (IsZellibObj(macro) == kTextOnCurveObject) ourMacros.push_back(macro);
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  std::vector<zvapi::IZelvraAPIObjectPtr> withoutCurve;
  if (!ourMacros.empty()) {
    {
      zl::ChangeBracket change(doc2D, true, false);
      for (const zvapi::IMacroObjectPtr& macro : ourMacros) {
        // RedrawMacro draws into m_editMacro and takes its settings from m_parProc and its curve
        // from the selector, so all three have to be loaded for this object before the call.
        m_editMacro = macro;
        if (!LoadParam(macro)) continue;
        if (!LoadObjectFromStorage(macro)) {
          // A text whose curve cannot be found or used keeps its drawing and is noted for the
          // question below. One whose record cannot be read is passed over without a word.
          withoutCurve.push_back(zvapi::QueryPtr<zvapi::IZelvraAPIObject>(macro));
          continue;
        }
        RedrawMacro();
        m_parProc.m_elements.Clear();
      }
    }
    // The curves were picked one by one; none stays highlighted.
    m_selector->ClearObjectsArray(false);
  }
  // The question comes only when a text was left without its curve, and offers to select those
  // texts. In a drawing it is put once for each view that has some, as this method runs per view.
  if (withoutCurve.empty()) return;
  const int answer = ShowMessageDialog(nullptr, IDS_WITHOUTCURVE, CMP_TEXT_ON_CURVE_REDRAWER, 0,
                                       IDS_SELECT_OBJECTS, IDS_CLOSE, 0, CMP_TEXT_ON_CURVE_REDRAWER,
                                       zvapi::zvButtonSetYesNo, zvapi::zvMessageWarning, false);
  if (answer == 6 && doc2D)
    if (const zvapi::ISelectionManagerPtr selection = doc2D->GetSelectionManager())
      selection->Select(withoutCurve);
}
