/*
 * Carries a hole from its stored or last-used parameters, through the panel, the host's property
 * window and the hot points, to its drawn outline. These inputs write into the same m_baseParam
 * and m_holeParam, and GetGroup draws from them with the outline method of the hole's kind. For
 * countersunk and conical holes that method also works out the sizes that follow from the others,
 * writes them back and shows them in the panel, so these are up to date only after a drawing. What
 * differs between the kinds, such as their controls, properties and outline, comes from the
 * HoleKind table. HoleCommand creates a hole and hands it to the property manager.
 */
#include "Hole/Holes.h"
#include "Tolerances.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Hole/HoleKinds.h"
#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"
#include "zellib.h"

using zvapi::CheckStateEnum;

namespace {

constexpr double kMinSize = zl::tol::kLeastHoleSize;
constexpr int kTemplateLoadButton = 5245;
constexpr int kTemplateSaveButton = 5248;

// The fixed angle lists of the panel, in degrees.
const std::vector<double> kCountersinkAngles{60, 90, 110, 118, 120, 145, 150};
const std::vector<double> kConeAngles{0.5, 1, 1.5, 2,  3,  4,  5,  6,  7,
                                      8,   9, 10,  15, 20, 30, 45, 60, 90};
const std::vector<double> kDrillAngles{30, 60, 90, 110, 118, 120, 145, 150, 180};

// A button of a button group: its id (and name), icon, tip and font.
struct GroupButton {
  int id, icon, tip;
  bool libraryFont;
};

}  // namespace

Hole::Hole(int comm, HoleType hType, const zvapi::IMacroObjectPtr& macro, bool interactive)
    : HoleBase(comm, hType, macro, interactive) {
  // A new hole has no macro object with a readable record, so GetParam fails and the last-used
  // values are loaded. The call stands here and not in the base constructor, where Hole's own
  // LoadParam could not be reached yet.
  if (!GetParam(macro, true))
    if (HoleConfig* config = GetHoleConfig())
      config->LoadConfigParam(m_baseParam, m_holeParam, m_autoReduce);
}

// The parameters come ready from the caller, so neither the object's record nor the last-used
// values are read.
Hole::Hole(int comm, const BaseHoleParam& bhParam, const HoleParam& hParam,
           const zvapi::IMacroObjectPtr& macro)
    : HoleBase(comm, bhParam, macro), m_holeParam(hParam) {}

void Hole::Assign(Hole& other) {
  HoleBase::Assign(other);
  m_holeParam.Assign(other.m_holeParam);
}

void Hole::CopyParam(HoleBase* other) {
  // Only holes give their values to a hole.
  if (auto* hole = dynamic_cast<Hole*>(other)) Assign(*hole);
}

void Hole::SetLength(double val) {
  m_holeParam.l1 = val;
  m_changed = true;
}

// A hole without a thread is drawn with its own diameter, which the copied one becomes, with
// what follows from it as when it is typed in.
bool Hole::CopyDiameter(double d) {
  if (!SetDiameter(d)) return false;
  if (!m_holeParam.IsDrawThread()) ChangeDiameter(d, false);
  return true;
}

// m_valid is what Validate found, and GetGroup calls that after drawing, so the answer is about
// the sizes last drawn and not about an edit made since.
bool Hole::IsValidParams() { return m_valid && m_holeParam.diam >= kMinSize; }

void Hole::StoreTmpElement(double x, double y) {
  if (!IsValidParams()) return;
  HoleBase::StoreTmpElement(x, y);
  // Storing a new hole makes its values the last-used ones. Editing an existing hole leaves them
  // alone, so the next new hole does not take over the sizes of an old one.
  if (!IsEditMode())
    if (HoleConfig* config = GetHoleConfig())
      config->SaveConfigParam(m_baseParam, m_holeParam, m_autoReduce);
}

void Hole::SaveParam(CBuf& buf) {
  // The order is part of the stored format: the common part first, the hole's sizes after it.
  HoleBase::SaveParam(buf);
  m_holeParam.SaveParam(buf);
}

bool Hole::LoadHoleParam(CBuf& buf, bool keepLength) {
  // Read into copies, which replace the hole's own values only after the whole record was
  // accepted, so a failed read changes nothing. keepLength is true for templates and last-used
  // values and false for a stored object.
  BaseHoleParam base = m_baseParam;
  HoleParam hole = m_holeParam;
  // A record of another kind (an external thread) is not read into a hole.
  if (!ReadHoleRecord(buf, base, hole, keepLength)) return false;
  m_baseParam = base;
  m_holeParam = hole;
  // The command is derived from the type just read, so that a template of another kind also
  // switches the running command.
  m_command = kFirstHoleCommand + m_baseParam.holeType;
  return true;
}

// A stored object brings its curve reference; a template or the last-used values do not.
bool Hole::LoadParam(CBuf& buf) {
  if (!LoadHoleParam(buf, false)) return false;
  ReadCurveReference();
  return true;
}

bool Hole::LoadConfigParam(CBuf& buf) { return LoadHoleParam(buf, true); }

void Hole::CorrectLenght(double& length) { CorrectHoleLength(m_baseParam, m_holeParam, length); }

void Hole::Validate() { m_valid = IsValidHoleSizes(m_baseParam, m_holeParam); }

double Hole::GetAngleHPointLocation() {
  // Gives the distance along the axis from the base point to the angle's hot point: in a side view
  // 5 beyond the bottom of the drill, in a top view the radius of the drawn hole.
  const HoleParam& p = m_holeParam;
  if (m_baseParam.view == hv_topView) {
    const HoleKind* kind = Kind();
    return kind && kind->topRadius ? kind->topRadius(p) : p.dr * 0.5;
  }
  const double r = p.dr * 0.5;
  // The radius the drill bottom is built on: for a thread the wall lies inside the diameter by the
  // coefficient times the pitch.
  const double rr = p.IsDrawThread() ? r - p.m_koeff * p.m_p : r;
  switch (m_baseParam.drillType) {
    // The tip lies deeper than l1 by the height of the drill cone. For l1 = 20, a radius of 5 and
    // an angle of 118 that is 5 * tan(31), about 3.0, so the point is placed at about 28.0.
    case dt_conicDrilled: return p.l1 + std::abs(rr) * TanD(90.0 - p.a / 2.0) + 5.0;
    case dt_flatDrilled:
    case dt_throughDrilled: return p.l1 + 5.0;
    case dt_sphereDrilled:
      if (IsConicHole()) {
        double xc = 0, yc = 0;
        // The normals to the two walls at the bottom corners meet in the centre of the sphere. The
        // distance from there to a corner is the radius, so xc plus that radius is the lowest
        // point on the axis. Parallel walls have no such centre and fall to the half sphere below.
        if (IntersectLineLine(p.l1, rr, 270.0 - p.b / 2.0, p.l1, -rr, 90.0 + p.b / 2.0, xc, yc))
          return xc + std::hypot(p.l1 - xc, rr - yc) + 5.0;
        return p.l1 + rr + 5.0;
      }
      return p.l1 + rr + 5.0;
    default: return 0;
  }
}

// ---- Hot points ----------------------------------------------------------------------------

bool Hole::Get(int index, zvapi::IObject2DHotPoint& hotPoint) {
  // Points 0 and 1 belong to the base class. This class adds 2 for the length and 3 for the thread
  // length, in the side view only, and 3 only for a thread that does not run the full length.
  // False means that the point is not shown.
  if (index == 0 || index == 1) return HoleBase::Get(index, hotPoint);
  const HoleParam& p = m_holeParam;
  if (m_baseParam.view != hv_sideView) return false;
  double x = 0;
  if (index == 2)
    x = p.l1;
  else if (index == 3 && p.IsDrawThread() && !p.thread_full)
    x = GetDistToHLine();
  else
    return false;
  hotPoint.SetX(x);
  hotPoint.SetY(m_y0);
  hotPoint.SetCursor(CURSOR_LENGTH);
  return true;
}

bool Hole::Set(int index, double x, double y) {
  if (index == 0 || index == 1) return HoleBase::Set(index, x, y);
  HoleParam& p = m_holeParam;
  if (index == 2) {
    // The distance to the line across the axis at the base point has no sign: with the base at the
    // origin a drag to (-15, 4) gives 15. That is why x is tested separately below to learn the
    // direction.
    double length = DistancePointLine(x, y, m_x0, m_y0, 90.0);
    CorrectLenght(length);
    p.l1 = length;
    if (x < 0) {
      // Dragged behind the base point: the hole turns about it and goes the other way.
      SetPlacement(0, 0, 180.0);
      // The stored angles follow the half turn and are kept within a full circle, so 270 becomes
      // 450 and then 90. The slope angle turns with it, which keeps the hole in the right relation
      // to its curve.
      m_baseParam.angle = std::fmod(m_baseParam.angle + 180.0, 360.0);
      m_slopeAngle = Angle360(m_slopeAngle + 180.0);
    }
    RedrawMacro();
    return true;
  }
  if (index == 3) {
    const HoleKind* kind = Kind();
    // The thread is measured from where the kind says it starts, not from the base point, so the
    // calculation below works on the distance past that start.
    const double start = kind ? kind->threadStart(p) : 0.0;
    const double d = x > start ? DistancePointLine(x, y, start, m_y0, 90.0) : 0.0;
    // Keeps the thread between the least size and what is left of the hole. With a start at 5 and
    // l1 = 30, a drag to 40 gives a distance of 35, cut to 25, and a drag to 3 gives 0, raised to
    // kMinSize.
    p.h = d < kMinSize ? kMinSize : std::min(d, p.l1 - start);
    RedrawMacro();
    return true;
  }
  return false;
}

std::wstring Hole::GetCursorTextEx(int index) {
  if (index == 0 || index == 1) return HoleBase::GetCursorTextEx(index);
  if (!m_refMacr) return {};
  if (index == 2) return LoadStrFormat(IDS_CURSTXT_LENGTH, m_holeParam.l1);
  if (index == 3) return LoadStrFormat(IDS_CURSTXT_H, m_holeParam.h);
  return {};
}

// ---- Object properties ---------------------------------------------------------------------

namespace {

// The properties every hole lists first, then those of its kind.
constexpr int kCommonProperties[] = {
    ID_PROP_HOLE_PARAM, ID_PROP_VIEW, ID_PROP_HOLE_STYLE, ID_PROP_AXIS, ID_PROP_THREAD,
    ID_PROP_D1,         ID_PROP_P,    ID_PROP_H_TYPE,     ID_PROP_H,    ID_PROP_L1};

// An image list shows the entry of the value (0 or a fallback when none matches) and takes the
// value of the entry chosen; one that matches none changes nothing.
struct ImageEntry {
  int entry, value;
};
int EntryOf(std::initializer_list<ImageEntry> entries, int value, int none = 0) {
  for (const ImageEntry& e : entries)
    if (e.value == value) return e.entry;
  return none;
}
template <class T>
void TakeEntry(std::initializer_list<ImageEntry> entries, int chosen, T& field) {
  // The cast lets one kind of table serve integer fields such as lineStyle and enum fields such as
  // view.
  for (const ImageEntry& e : entries)
    if (e.entry == chosen) field = static_cast<T>(e.value);
}

constexpr std::initializer_list<ImageEntry> kViewEntries = {{IDS_VIEW_SIDE, hv_sideView},
                                                            {IDS_VIEW_TOP, hv_topView}};
// The values 1, 4 and 5 are the line styles that OnButtonClick sets and the panel compares with,
// and DrawDrillAndAxis treats 4 as the dashed one. A changed number has to be changed in all those
// places.
constexpr std::initializer_list<ImageEntry> kHoleStyleEntries = {
    {IDS_HOLE_STYLE_NORMAL, 1}, {IDS_HOLE_STYLE_HIDDEN, 4}, {IDS_HOLE_STYLE_THINLINE, 5}};
constexpr std::initializer_list<ImageEntry> kZenkEntries = {
    {IDS_PAR_BY_DIAM_ANGLE, bt_byDiamAngle},
    {IDS_PAR_BY_DIAM_HEIGHT, bt_byDiamHeight},
    {IDS_PAR_BY_HEIGHT_ANGLE, bt_byHeightAngle}};
constexpr std::initializer_list<ImageEntry> kConicEntries = {{IDS_PAR_BY_DIAM, bt_byDiam},
                                                             {IDS_PAR_BY_ANGLE, bt_byAngle}};
constexpr std::initializer_list<ImageEntry> kDrillEntries = {
    {IDS_CONIC_DRILLED, dt_conicDrilled},
    {IDS_FLAT_DRILLED, dt_flatDrilled},
    {IDS_SPHERE_DRILLED, dt_sphereDrilled},
    {IDS_REACH_THROUGH, dt_throughDrilled}};

}  // namespace

int Hole::GetPropertyID(int index) {
  if (index < 0) return 0;
  if (index < static_cast<int>(std::size(kCommonProperties))) return kCommonProperties[index];
  const HoleKind* kind = Kind();
  if (!kind) return 0;
  const std::span<const int> own = kind->properties;
  // Indexes past the ten common properties count on into the list of the kind: index 12 is the
  // kind's third property, own[2]. Past the end the answer is 0, which closes the list.
  const size_t i = static_cast<size_t>(index) - std::size(kCommonProperties);
  return i < own.size() ? own[i] : 0;
}

std::wstring Hole::GetGroupName() { return LoadStr(IDS_HOLE); }

bool Hole::UpdateProperty(zvapi::IPropertyParam& param) {
  const int id = param.GetId();
  if (ReloadOnGroupHeader(id)) return false;
  const HoleParam& p = m_holeParam;
  const BaseHoleParam& b = m_baseParam;
  const bool thread = p.IsDrawThread();
  using V = zvapi::PropertyValue;
  // Sets the value and, when a second argument is given, the enabled state. Rows called without it
  // keep the state they already have.
  auto shown = [&](const V& value, std::optional<bool> enabled = std::nullopt) {
    param.SetValue(value);
    if (enabled) SetPropertyEnabled(param, *enabled);
    return true;
  };
  ThreadPropertyLists lists = PropertyLists();
  // The refill stands before the switch, because filling a list can move the thread's pitch or
  // diameter onto the standard's table, and the row should show the number after that move.
  RefreshThreadList(id, param, lists);
  switch (id) {
    case ID_PROP_VIEW: return shown(V(EntryOf(kViewEntries, b.view)));
    case ID_PROP_HOLE_STYLE: return shown(V(EntryOf(kHoleStyleEntries, b.lineStyle, 1)));
    case ID_PROP_AXIS: return shown(V(b.drawAxis));
    case ID_PROP_THREAD: return shown(V(p.m_threadPattern));
    case ID_PROP_D1: return shown(V(p.dr));
    case ID_PROP_P: return shown(V(p.m_p), thread);
    case ID_PROP_H_TYPE: return shown(V(p.thread_full ? IDS_H_FULL : IDS_H_BY_LENGTH), thread);
    case ID_PROP_H: return shown(V(p.h), thread && !p.thread_full);
    case ID_PROP_L1: return shown(V(p.l1));
    case ID_PROP_ZENK_PARAM: return shown(V(EntryOf(kZenkEntries, p.zenkBuildType)));
    case ID_PROP_CONIC_PARAM: return shown(V(EntryOf(kConicEntries, p.conicBuildType)));
    case ID_PROP_D2:
    case ID_PROP_D2_CEK: return shown(V(p.d2));
    // The size that follows from the other two cannot be edited: d2 when height and angle are
    // given, l2 when diameter and angle are, s when diameter and height are. This mirrors the
    // choice in DrawZenkHole, which would overwrite a typed value at the next drawing.
    case ID_PROP_D2_ZENK: return shown(V(p.d2), p.zenkBuildType != bt_byHeightAngle);
    case ID_PROP_L2: return shown(V(p.l2), p.zenkBuildType != bt_byDiamAngle);
    case ID_PROP_L3: return shown(V(p.l3));
    // A ht_zenk_cek hole takes its angle as input whatever the build type says, since
    // DrawZenkCekHole always derives l2 from d2 and s.
    case ID_PROP_S:
      return shown(V(p.s), p.zenkBuildType != bt_byDiamHeight || b.holeType == ht_zenk_cek);
    // The same rule for the cone: of d3 and b one is given and the other is worked out by
    // DrawConicHole.
    case ID_PROP_D3: return shown(V(p.d3), p.conicBuildType == bt_byDiam);
    case ID_PROP_B: return shown(V(p.b), p.conicBuildType == bt_byAngle);
    case ID_PROP_DRILL: return shown(V(EntryOf(kDrillEntries, b.drillType)));
    case ID_PROP_A: return shown(V(p.a), b.drillType == dt_conicDrilled);
    default: return false;
  }
}

bool Hole::ApplyHoleDiameter(double d) {
  // Written as a negation so that a NaN is refused together with zero and negative numbers.
  if (!(d > 0)) return false;
  // Worked on a copy: a diameter the thread refuses leaves the hole as it was.
  HoleParam changed = m_holeParam;
  // The dependent diameters are worked out from the hole as it is now, with its old diameter, so
  // this must come before the new one is taken over.
  if (!DependentHoleDiameters(m_baseParam.holeType, m_holeParam, d, changed.d2, changed.d3))
    return false;
  changed.dr = d;
  if (!changed.SetDiameter(d)) return false;
  m_holeParam = changed;
  // A new diameter can have another set of pitches in the standard, so both lists are refilled
  // when the host next updates their rows.
  needUpdatePropDiam = needUpdatePropStep = true;
  return true;
}

bool Hole::ApplyProperty(zvapi::IPropertyParam& param) {
  const int id = param.GetId();
  const zvapi::PropertyValue value = param.GetValue();
  HoleParam& p = m_holeParam;
  BaseHoleParam& b = m_baseParam;
  // Read for each row, also for those that hold a text or a flag. Their rows have no limits, so
  // the test below lets them pass and the switch takes the value in its own type.
  const double number = value.AsDouble();
  // A number outside its row's limits is not taken.
  if (!WithinPropertyLimits(id, number)) return false;
  switch (id) {
    case ID_PROP_VIEW: TakeEntry(kViewEntries, value.AsInt(), b.view); break;
    case ID_PROP_HOLE_STYLE: TakeEntry(kHoleStyleEntries, value.AsInt(), b.lineStyle); break;
    case ID_PROP_AXIS: b.drawAxis = value.AsBool(); break;
    case ID_PROP_THREAD:
      p.SetThreadPattern(value.AsString(), IsConicHole());
      // Another standard has other diameters and pitches, so neither list may keep its items.
      needUpdatePropDiam = needUpdatePropStep = true;
      break;
    case ID_PROP_D1:
      if (!ApplyHoleDiameter(number)) return false;
      break;
    case ID_PROP_P:
      // SetStep is given the diameter flag so that it can ask for a new diameter list itself. A
      // refused pitch returns before the pitch flag and m_changed are touched.
      if (!p.SetStep(number, &needUpdatePropDiam)) return false;
      needUpdatePropStep = true;
      break;
    case ID_PROP_H_TYPE: p.thread_full = value.AsInt() == IDS_H_FULL; break;
    case ID_PROP_H: p.h = number; break;
    case ID_PROP_L1: p.l1 = number; break;
    case ID_PROP_ZENK_PARAM: TakeEntry(kZenkEntries, value.AsInt(), p.zenkBuildType); break;
    case ID_PROP_CONIC_PARAM: TakeEntry(kConicEntries, value.AsInt(), p.conicBuildType); break;
    case ID_PROP_D2:
    case ID_PROP_D2_ZENK:
    case ID_PROP_D2_CEK: p.d2 = number; break;
    case ID_PROP_L2: p.l2 = number; break;
    case ID_PROP_L3: p.l3 = number; break;
    case ID_PROP_S: p.s = number; break;
    case ID_PROP_D3: p.d3 = number; break;
    case ID_PROP_B: p.b = number; break;
    case ID_PROP_DRILL: TakeEntry(kDrillEntries, value.AsInt(), b.drillType); break;
    case ID_PROP_A: p.a = number; break;
    default: return false;
  }
  m_changed = true;
  return true;
}

// ---- Process -------------------------------------------------------------------------------

bool Hole::TryExecute(const zvapi::ILibraryPtr&, int commandId) {
  zvapi::IZelvraDocumentPtr active = zelvraApp ? zelvraApp->GetActiveDocument() : nullptr;
  // One document can be reached through two different interface pointers, so unequal pointers are
  // compared as objects too. Two null pointers count as the same document.
  const bool sameDocument =
      m_doc == active || (m_doc && active && zvapi::IsSameObject(m_doc, active));
  // Choosing another hole command while this hole is being placed in the same document changes the
  // kind of the running hole. False then tells the caller not to start the command as a new
  // process; other commands and other documents get true.
  if (FindHoleKindOfCommand(commandId) && sameDocument) {
    OnProcButtonClick(commandId);
    return false;
  }
  return true;
}

bool Hole::RunProcess() {
  if (!HoleBase::RunProcess()) return false;
  ProcessActivate();
  return true;
}

void Hole::ProcessActivate() {
  // Library events are wanted only while new holes are placed, since TryExecute switches the kind
  // of a running hole. An edited hole or the copying of properties does not subscribe.
  if (m_copyObjPropsMode || IsEditMode()) return;
  AdviseLibraryMngEvent(this);
}

void Hole::EndProcess() {
  if (m_copyObjPropsMode) return;
  UnAdviseLibraryMngEvent(*this);
  HoleBase::EndProcess();
}

bool Hole::OnProcButtonClick(int buttonId) {
  if (const HoleKind* kind = FindHoleKindOfCommand(buttonId)) {
    // Taken before the type is replaced below, since IsConicHole answers for the present type and
    // the two are compared later.
    const bool wasConic = IsConicHole();
    m_command = buttonId;
    MarkRunning(buttonId);
    m_baseParam.holeType = kind->type;
    m_changed = true;
    if (m_procParam) m_procParam->SetCaption(LoadStr(GetObjIdName()));
    if (wasConic != IsConicHole()) {
      // The thread family changes between cylindrical and conical standards.
      RecalcThreadPatternCtrl();
      if (m_holeParam.IsDrawThread()) {
        // A standard's thread becomes the first standard of the new family, with that entry's
        // marking, pitch, coefficient and taper: the old standard's would name another thread.
        if (m_holeParam.IsPatternThread() && !m_holeParam.ApplyFirstPattern(IsConicHole()))
          m_holeParam.SetThreadPattern(std::wstring(), IsConicHole());
        if (IPropertyListPtr list{GetPropertyControl(IDS_THREAD).get()})
          list->SetText(m_holeParam.m_threadPattern);
        // Diameters before pitches: the pitches a standard offers depend on the diameter, so the
        // pitch list needs the diameter settled.
        RecalcThreadDiamCtrl();
        RecalcThreadStepCtrl();
      }
    }
    // The panel is brought up to date first. The redraw after it works out the dependent sizes of
    // the new kind, and the outline method puts them into the panel itself.
    RefreshControls();
    RedrawPhantom();
    return true;
  }
  if (buttonId == 55) {
    // False covers a cancelled dialog and a file that could not be read; the hole and the marked
    // button then stay as they were.
    if (!OnButtonClick(kTemplateLoadButton)) return false;
    // Loading a template has set m_command to the kind it holds, so that kind's button is marked
    // and not the template button.
    MarkRunning(m_command);
    RedrawPhantom();
    return true;
  }
  return HoleBase::OnProcButtonClick(buttonId);
}

// ---- Reactions -----------------------------------------------------------------------------

namespace {

double ValueOf(const IPropertyControlPtr& control) {
  // A control is an edit or a list, and the one that answers the query gives the number. A control
  // that is neither reads as 0.
  if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
    return edit->GetValue();
  if (IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control))
    return list->GetValue();
  return 0;
}

}  // namespace

void Hole::ChangeDiameter(double v, bool fromThreadList) {
  HoleParam& p = m_holeParam;
  // The cone keeps its ratio to the hole: the same diameter again changes nothing.
  double d2 = p.d2, d3 = p.d3;
  // When no dependent sizes can be worked out, only dr is changed below, and d2, d3 and the
  // thread's diameter keep their values. The locals start from the present sizes, so the
  // comparisons below find just what has really changed.
  if (DependentHoleDiameters(m_baseParam.holeType, p, v, d2, d3)) {
    if (d3 != p.d3) ShowDependentValue(IDS_CONIC_DIAM, p.d3 = d3);
    // Three edits stand for the one field d2, one for each kind that has it, so the three are kept
    // equal. ShowDependentValue passes over a control that does not exist.
    if (d2 != p.d2)
      for (int id : {IDS_ZENK_DIAM, IDS_CEK_DIAM, IDS_ZENK_CEK_DIAM}) ShowDependentValue(id, d2);
    p.d2 = d2;
    // A conical hole keeps its thread diameter: dr is the diameter at its bottom there, not the
    // one its thread is named by.
    if (!IsConicHole()) p.diam = v;
  }
  p.dr = v;
  if (fromThreadList) {
    // The pitch is settled before the marking is looked up, because GetThreadMarking takes both
    // the diameter and the pitch.
    RecalcThreadStepCtrl();
    // Cleared first, so that a thread whose standard is not found keeps no marking of the former
    // diameter.
    p.m_threadMarking.clear();
    ThreadPattern pattern;
    if (p.IsPatternThread() &&
        pattern.FindPattern(p.m_thread_fileName, p.m_threadPattern, IsConicHole()))
      p.m_threadMarking = pattern.GetThreadMarking(p.diam, p.m_p);
  } else if (IPropertyListPtr list{GetPropertyControl(IDS_THREAD_DIAM).get()}) {
    list->SetValue(v);
  }
}

bool Hole::OnChangeControlValue(const IPropertyControlPtr& control) {
  // A control that the base class has handled gives true, and a null control gives false. Past
  // this line the control can be used without a test.
  if (HoleBase::OnChangeControlValue(control) || !control) return control != nullptr;
  HoleParam& p = m_holeParam;
  const int id = control->GetId();
  switch (id) {
    case IDS_L2: p.l2 = ValueOf(control); break;
    case IDS_L3: p.l3 = ValueOf(control); break;
    case IDS_ZENK_DIAM:
    case IDS_CEK_DIAM:
    case IDS_ZENK_CEK_DIAM: p.d2 = ValueOf(control); break;
    case IDS_CONIC_DIAM: p.d3 = ValueOf(control); break;
    case IDS_H: p.h = ValueOf(control); break;
    case IDS_S_ANG: p.s = ValueOf(control); break;
    case IDS_B_ANG: p.b = ValueOf(control); break;
    case IDS_A_ANG: p.a = ValueOf(control); break;
    case IDS_AXIS:
      if (IPropertyCheckBoxPtr check{control.get()}) m_baseParam.drawAxis = check->GetChecked();
      break;
    case IDS_P: p.SetStep(ValueOf(control)); break;
    // The check box has no work of its own: it is passed on as a change of the thread list, and
    // that case reads the box to decide between a thread and none.
    case IDS_THREAD_ON:
      if (IPropertyControlPtr list = GetPropertyControl(IDS_THREAD))
        return OnChangeControlValue(list);
      return false;
    case IDS_THREAD: {
      const bool conic = IsConicHole();
      if (IPropertyCheckBoxPtr on{GetPropertyControl(IDS_THREAD_ON).get()}) {
        if (on->GetChecked()) {
          // The thread of a conical hole is measured at its entry, so its diameter is taken from
          // d3 with the thread's depth added before the standard is set.
          if (conic) p.diam = p.d3 + p.m_koeff * p.m_p;
          IPropertyListPtr list{control.get()};
          p.SetThreadPattern(list ? list->GetText() : std::wstring(), conic);
        } else {
          // Switching the thread off is stored as the choice of the no-thread entry, the same text
          // that the property list offers first.
          p.SetThreadPattern(LoadStr(IDS_NO_THREAD), conic);
        }
      }
      // The lists are renewed in the order of their dependence, the diameters first and then the
      // pitches for that diameter. The visible controls follow last, when it is known whether
      // there is a thread.
      RecalcThreadDiamCtrl();
      RecalcThreadStepCtrl();
      UpdateControls(uc_all);
      break;
    }
    case IDS_THREAD_DIAM: {
      // The hole-diameter edit shows the thread's diameter, which then goes as a new diameter.
      p.diam = ValueOf(control);
      if (zvapi::IPropertyEditPtr edit = Edit(IDS_HOLE_DIAM)) edit->SetValue(p.diam);
      // True says that the value came from the thread's list, so the pitches and the marking are
      // renewed and the list itself is not written again.
      ChangeDiameter(p.diam, true);
      break;
    }
    case IDS_HOLE_DIAM: ChangeDiameter(ValueOf(control), false); break;
    default: return false;
  }
  m_changed = true;
  return true;
}

bool Hole::OnButtonClick(int buttonId) {
  if (HoleBase::OnButtonClick(buttonId)) return true;
  HoleParam& p = m_holeParam;
  BaseHoleParam& b = m_baseParam;
  switch (buttonId) {
    case IDS_H_FULL:
    case IDS_H_BY_LENGTH:
      p.thread_full = buttonId == IDS_H_FULL;
      UpdateControls(uc_threadCtrl);
      break;
    case IDS_HOLE_STYLE_NORMAL: b.lineStyle = 1; break;
    case IDS_HOLE_STYLE_HIDDEN: b.lineStyle = 4; break;
    case IDS_HOLE_STYLE_THINLINE: b.lineStyle = 5; break;
    case IDS_PAR_BY_DIAM_ANGLE:
    case IDS_PAR_BY_DIAM_HEIGHT:
    case IDS_PAR_BY_HEIGHT_ANGLE:
      // The build type is the distance from the first button id. The ids must therefore stay
      // consecutive and in the order of the enum; the conical build types and drill types below
      // are worked out in the same way.
      p.zenkBuildType = static_cast<ZenkBuildType>(buttonId - IDS_PAR_BY_DIAM_ANGLE);
      UpdateControls(uc_holeCtrl);
      break;
    case IDS_PAR_BY_DIAM:
    case IDS_PAR_BY_ANGLE:
      p.conicBuildType = static_cast<ConicBuildType>(buttonId - IDS_PAR_BY_DIAM);
      UpdateControls(uc_holeCtrl);
      break;
    case IDS_CONIC_DRILLED:
    case IDS_FLAT_DRILLED:
    case IDS_SPHERE_DRILLED:
    case IDS_REACH_THROUGH:
      b.drillType = static_cast<DrillType>(buttonId - IDS_CONIC_DRILLED);
      UpdateControls(uc_drillCtrl);
      break;
    case IDS_VIEW_TOP:
      b.view = hv_topView;
      m_changed = true;
      // A top view needs no length: a hole whose point and angle are fixed is complete.
      if (CheckProcState(false) && m_autoReduce) {
        // The stored object is the phantom's own macro object, so it has to be drawn as a top view
        // before it is stored.
        RedrawPhantom();
        StoreTmpElement(b.xBase, b.yBase);
        return false;
      }
      break;
    case IDS_VIEW_SIDE:
      b.view = hv_sideView;
      m_changed = true;
      if (const zvapi::IDrawingObjectPtr curve = GetBaseCurve()) {
        // In a side view the direction of the hole is visible, so on a curve it is set again from
        // the curve at the base point, and the angle control is given the same value.
        b.angle = CurveAngleAt(curve, b.xBase, b.yBase);
        SetAngleCtrlValue(b.angle);
      }
      CheckProcState(false);
      break;
    // Saving changes nothing in the hole, so it leaves without setting m_changed.
    case kTemplateSaveButton: SaveParamToFile(); return false;
    case kTemplateLoadButton:
      if (!LoadParamFromFile()) return false;
      RefreshControls();
      break;
    default: return false;
  }
  m_changed = true;
  return true;
}

bool Hole::OnControlCommand(const IPropertyControlPtr& control, int buttonId) {
  if (HoleBase::OnControlCommand(control, buttonId)) return true;
  return ChooseThreadInDialog(control);
}

// ---- Panel ---------------------------------------------------------------------------------

void Hole::ShowControls() {
  HoleBase::ShowControls();
  if (!m_curentCollection) return;
  if (m_procParam) {
    // Each kind's button carries the command id of that kind, and OnProcButtonClick finds the kind
    // again by this id. A kind added to the table gets its button without a change here.
    for (const HoleKind& kind : HoleKinds())
      m_procParam->AddSpecButton(kind.command, kind.toolbarIcon, LoadStr(kind.nameId),
                                 std::wstring());
    m_procParam->AddSpecButton(55, 0xE013, LoadStr(IDS_TEMPLATE_HOLE), GetLibraryIconFont());
    m_procParam->AddSpecButton(zvapi::pbCopyProps, 0, std::wstring(), std::wstring());
  }

  const HoleParam& p = m_holeParam;
  // These helpers leave a control out when the host cannot make it. Later code must therefore look
  // a control up by id and be ready to find none.
  auto lengthEdit = [&](int id, double value, int option) {
    IPropertyEditPtr edit(m_curentCollection->Add(zvapi::zvControlEditLength).get());
    if (!edit) return;
    InitPropertyControl(IPropertyControlPtr(edit.get()), id, true, true);
    edit->SetWidth(8);
    edit->SetRange(kMinSize, kMaxHoleSize);
    edit->SetValue(value);
    if (option) edit->SetOption(option);
  };
  auto numberList = [&](int id) -> IPropertyListPtr {
    IPropertyListPtr list(m_curentCollection->Add(zvapi::zvControlListReal).get());
    if (!list) return nullptr;
    InitPropertyControl(IPropertyControlPtr(list.get()), id, true, true);
    list->SetWidth(8);
    return list;
  };
  auto angleList = [&](int id, double low, double high, const std::vector<double>& items,
                       int current, double value) {
    IPropertyListPtr list = numberList(id);
    if (!list) return;
    list->SetRange(low, high);
    list->Clear();
    for (double item : items) list->AddValue(item);
    // The index picks a first item and SetValue then puts in the hole's own angle, which need not
    // be one of the listed ones. In the other order the listed item could replace the angle.
    list->SetCurrentIndex(current);
    list->SetValue(value);
  };
  auto buttonGroup = [&](int id, zvapi::ButtonTypeEnum type,
                         std::initializer_list<std::pair<GroupButton, bool>> buttons) {
    IPropertyMultiButtonPtr group = CreateMultiButton(type);
    if (!group) return;
    InitPropertyControl(IPropertyControlPtr(group.get()), id, true, true);
    for (const auto& [b, pressed] : buttons)
      AddButton2(group, b.id, b.icon, b.tip, pressed, true, b.libraryFont);
  };

  if (IPropertyCheckBoxPtr thread = CreateCheckBox(p.IsDrawThread(), true))
    InitPropertyControl(IPropertyControlPtr(thread.get()), IDS_THREAD_ON, true, true);
  if (IPropertyListPtr list{m_curentCollection->Add(zvapi::zvControlListStr).get()}) {
    InitPropertyControl(IPropertyControlPtr(list.get()), IDS_THREAD, true, true);
    list->SetWidth(16);
    list->SetListOnly(true);
    RecalcThreadPatternCtrl();
    list->AddButton(IDS_THREAD, 0xE709, LoadStr(IDS_HOLE_SELECT), L"");
  }
  lengthEdit(IDS_HOLE_DIAM, p.dr, 2);
  if (IPropertyListPtr list = numberList(IDS_THREAD_DIAM)) {
    list->SetRange(kMinSize, kMaxHoleSize);
    list->SetValue(p.diam);
    RecalcThreadDiamCtrl();
  }
  if (IPropertyListPtr list = numberList(IDS_P)) {
    list->SetRange(kMinSize, kMaxHoleSize);
    list->SetValue(m_holeParam.m_p);
    RecalcThreadStepCtrl();
  }
  buttonGroup(IDS_H_TYPE, zvapi::zvRadioButton,
              {{{IDS_H_FULL, 0xE703, IDS_H_FULL, false}, p.thread_full},
               {{IDS_H_BY_LENGTH, 0xE702, IDS_H_BY_LENGTH, false}, !p.thread_full}});
  lengthEdit(IDS_H, p.h, 0);

  BeginPropertyGroup(IDS_DRAW_PARAM, false);
  const BaseHoleParam& b = m_baseParam;
  buttonGroup(IDS_VIEW, zvapi::zvRadioButton,
              {{{IDS_VIEW_SIDE, 0xE02E, IDS_TIPS_VIEW_SIDE, true}, b.view == hv_sideView},
               {{IDS_VIEW_TOP, 0xE02D, IDS_TIPS_VIEW_TOP, true}, b.view == hv_topView}});
  buttonGroup(
      IDS_HOLE_STYLE, zvapi::zvRadioButton,
      {{{IDS_HOLE_STYLE_NORMAL, 0xE029, IDS_HOLE_STYLE_NORMAL, true}, b.lineStyle == 1},
       {{IDS_HOLE_STYLE_HIDDEN, 0xE02B, IDS_HOLE_STYLE_HIDDEN, true}, b.lineStyle == 4},
       {{IDS_HOLE_STYLE_THINLINE, 0xE02A, IDS_HOLE_STYLE_THINLINE, true}, b.lineStyle == 5}});
  if (IPropertyCheckBoxPtr axis = CreateCheckBox(b.drawAxis, false))
    InitPropertyControl(IPropertyControlPtr(axis.get()), IDS_AXIS, true, true);
  EndPropertyGroup();

  BeginPropertyGroup(IDS_ZENK_CEK, false);
  // The edits for d2 and the other sizes of special kinds are made here for every hole.
  // UpdateControls then hides those that the present kind does not use, so switching the kind
  // needs no new controls.
  lengthEdit(IDS_ZENK_CEK_DIAM, p.d2, 0);
  lengthEdit(IDS_CEK_DIAM, p.d2, 0);
  lengthEdit(IDS_L3, p.l3, 0);
  buttonGroup(IDS_ZENK_PARAM, zvapi::zvRadioButton,
              {{{IDS_PAR_BY_DIAM_ANGLE, 0xE704, IDS_PAR_BY_DIAM_ANGLE, false},
                p.zenkBuildType == bt_byDiamAngle},
               {{IDS_PAR_BY_HEIGHT_ANGLE, 0xE705, IDS_PAR_BY_HEIGHT_ANGLE, false},
                p.zenkBuildType == bt_byHeightAngle},
               {{IDS_PAR_BY_DIAM_HEIGHT, 0xE706, IDS_PAR_BY_DIAM_HEIGHT, false},
                p.zenkBuildType == bt_byDiamHeight}});
  lengthEdit(IDS_ZENK_DIAM, p.d2, 0);
  lengthEdit(IDS_L2, p.l2, 0);
  // Index 1 is the 90 of kCountersinkAngles and index 0 below is the first angle of its list, so
  // reordering a list changes what is preselected.
  angleList(IDS_S_ANG, 10, 170, kCountersinkAngles, 1, p.s);
  buttonGroup(
      IDS_CONIC_PARAM, zvapi::zvRadioButton,
      {{{IDS_PAR_BY_DIAM, 0xE707, IDS_PAR_BY_DIAM, false}, p.conicBuildType == bt_byDiam},
       {{IDS_PAR_BY_ANGLE, 0xE708, IDS_PAR_BY_ANGLE, false}, p.conicBuildType == bt_byAngle}});
  lengthEdit(IDS_CONIC_DIAM, p.d3, 0);
  EnableControl(IDS_CONIC_DIAM, !p.IsDrawThread());
  angleList(IDS_B_ANG, kMinSize, 170, kConeAngles, 0, p.b);
  EnableControl(IDS_B_ANG, !p.IsPatternThread());
  EndPropertyGroup();

  BeginPropertyGroup(IDS_DRILL_TYPE, false);
  buttonGroup(
      IDS_DRILL_FORM, zvapi::zvRadioButton,
      {{{IDS_CONIC_DRILLED, 0xE6FF, IDS_CONIC_DRILLED, false}, b.drillType == dt_conicDrilled},
       {{IDS_FLAT_DRILLED, 0xE700, IDS_FLAT_DRILLED, false}, b.drillType == dt_flatDrilled},
       {{IDS_SPHERE_DRILLED, 0xE701, IDS_SPHERE_DRILLED, false}, b.drillType == dt_sphereDrilled},
       {{IDS_REACH_THROUGH, 0xE02C, IDS_REACH_THROUGH, true}, b.drillType == dt_throughDrilled}});
  angleList(IDS_A_ANG, 30, 180, kDrillAngles, 0, p.a);
  EndPropertyGroup();

  BeginPropertyGroup(IDS_TEMPLATE_GROUP, false);
  buttonGroup(IDS_TEMPLATE, zvapi::zvPushButton,
              {{{kTemplateSaveButton, 0xE012, IDS_TIPS_TEMPLATE_SAVE, true}, false}});
  EndPropertyGroup();
}

bool Hole::UpdateControls(UpdateCtrlType updateType) {
  if (HoleBase::UpdateControls(updateType)) return true;
  // The test relies on the order of the enum, with uc_all first and uc_slopeCtrl last. A value
  // added outside that range would be refused here.
  if (updateType < uc_all || updateType > uc_slopeCtrl) return false;
  const HoleParam& p = m_holeParam;
  if (updateType == uc_all || updateType == uc_holeCtrl) {
    // Every kind's own controls hidden, then those of this kind shown by its build types.
    std::vector<int> hidden;
    for (const HoleKind& kind : HoleKinds())
      for (const HoleKindControl& c : kind.controls)
        if (std::find(hidden.begin(), hidden.end(), c.id) == hidden.end()) hidden.push_back(c.id);
    // Hidden before anything is shown, because kinds share controls: hiding kind by kind after
    // showing could take away one that the present kind needs.
    for (int id : hidden) ShowControl(id, false);
    EnableControl(IDS_CONIC_DIAM, !p.IsDrawThread());
    EnableControl(IDS_B_ANG, !p.IsPatternThread());
    if (const HoleKind* kind = Kind()) {
      if (kind->groupCaption)
        if (IPropertyControlPtr group = GetPropertyControl(IDS_ZENK_CEK))
          group->SetName(LoadStr(kind->groupCaption));
      // A control without a condition is always shown for its kind; the others ask the hole's
      // sizes and build types.
      for (const HoleKindControl& c : kind->controls) ShowControl(c.id, !c.shown || c.shown(p));
    }
  }
  if (updateType == uc_all || updateType == uc_drillCtrl)
    ShowControl(IDS_A_ANG, m_baseParam.drillType == dt_conicDrilled);
  if (updateType == uc_all || updateType == uc_threadCtrl) {
    const bool thread = p.IsDrawThread();
    // The thread controls and the plain diameter edit exclude each other: with a thread the
    // diameter comes from the thread's list, without one from the edit.
    for (int id : {IDS_THREAD, IDS_THREAD_DIAM, IDS_P, IDS_H_TYPE}) ShowControl(id, thread);
    ShowControl(IDS_HOLE_DIAM, !thread);
    ShowControl(IDS_H, thread && !p.thread_full);
  }
  return true;
}

void Hole::RefreshControls() {
  // Visibility is settled first, as it depends on the kind and the build types; the values are
  // filled in afterwards.
  UpdateControls(uc_all);
  HoleBase::RefreshControls();
  const HoleParam& p = m_holeParam;
  const BaseHoleParam& b = m_baseParam;
  // Works for edits and lists alike. The chain is needed since the same call serves lengths, kept
  // in edits, and angles, kept in lists.
  auto value = [&](int id, double v) {
    IPropertyControlPtr control = GetPropertyControl(id);
    if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
      edit->SetValue(v);
    else if (IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control))
      list->SetValue(v);
  };
  auto radio = [&](int id, std::initializer_list<std::pair<int, bool>> buttons) {
    if (IPropertyMultiButtonPtr group{GetPropertyControl(id).get()})
      for (const auto& [button, checked] : buttons) group->SetButtonChecked(button, checked);
  };
  value(IDS_L1, GetLength());
  radio(IDS_VIEW, {{IDS_VIEW_SIDE, b.view == hv_sideView}, {IDS_VIEW_TOP, b.view == hv_topView}});
  radio(IDS_HOLE_STYLE, {{IDS_HOLE_STYLE_NORMAL, b.lineStyle == 1},
                         {IDS_HOLE_STYLE_HIDDEN, b.lineStyle == 4},
                         {IDS_HOLE_STYLE_THINLINE, b.lineStyle == 5}});
  if (IPropertyCheckBoxPtr axis{GetPropertyControl(IDS_AXIS).get()}) axis->SetChecked(b.drawAxis);
  // The box says whether the hole has a thread, however it came (the thread dialog, a copy, a
  // template): the thread list reads it on the next choice of a standard.
  if (IPropertyCheckBoxPtr on{GetPropertyControl(IDS_THREAD_ON).get()})
    on->SetChecked(p.IsDrawThread());
  if (p.IsDrawThread())
    if (IPropertyListPtr list{GetPropertyControl(IDS_THREAD).get()})
      list->SetText(p.m_threadPattern);
  // Both lists are renewed before their values are set further down, since a refill after that
  // could replace the number shown.
  RecalcThreadDiamCtrl();
  RecalcThreadStepCtrl();
  value(IDS_HOLE_DIAM, p.dr);
  value(IDS_THREAD_DIAM, p.diam);
  value(IDS_P, p.m_p);
  radio(IDS_H_TYPE, {{IDS_H_FULL, p.thread_full}, {IDS_H_BY_LENGTH, !p.thread_full}});
  value(IDS_H, p.h);
  value(IDS_ZENK_CEK_DIAM, p.d2);
  value(IDS_CEK_DIAM, p.d2);
  value(IDS_L3, p.l3);
  radio(IDS_ZENK_PARAM, {{IDS_PAR_BY_DIAM_ANGLE, p.zenkBuildType == bt_byDiamAngle},
                         {IDS_PAR_BY_DIAM_HEIGHT, p.zenkBuildType == bt_byDiamHeight},
                         {IDS_PAR_BY_HEIGHT_ANGLE, p.zenkBuildType == bt_byHeightAngle}});
  value(IDS_ZENK_DIAM, p.d2);
  value(IDS_L2, p.l2);
  value(IDS_S_ANG, p.s);
  radio(IDS_CONIC_PARAM, {{IDS_PAR_BY_DIAM, p.conicBuildType == bt_byDiam},
                          {IDS_PAR_BY_ANGLE, p.conicBuildType == bt_byAngle}});
  value(IDS_CONIC_DIAM, p.d3);
  EnableControl(IDS_CONIC_DIAM, !p.IsPatternThread());
  value(IDS_B_ANG, p.b);
  EnableControl(IDS_B_ANG, !p.IsPatternThread());
  radio(IDS_DRILL_FORM, {{IDS_CONIC_DRILLED, b.drillType == dt_conicDrilled},
                         {IDS_FLAT_DRILLED, b.drillType == dt_flatDrilled},
                         {IDS_SPHERE_DRILLED, b.drillType == dt_sphereDrilled},
                         {IDS_REACH_THROUGH, b.drillType == dt_throughDrilled}});
  value(IDS_A_ANG, p.a);
}

// ---- Commands ------------------------------------------------------------------------------

zvapi::IDrawingObjectPtr FindBearingObj(const zvapi::IDrawingContainerPtr& macro, bool circleObj) {
  if (!macro) return nullptr;
  const int type = circleObj ? zvapi::zvDrCircle : zvapi::zvDrLineSeg;
  // Circles are taken as they come, while a line segment has to be of style 3; the first match in
  // the order of the container is returned, and null when there is none.
  for (const zvapi::IZelvraAPIObjectPtr& object : macro->GetObjects({type})) {
    zvapi::IDrawingObjectPtr drawing(object.get());
    if (drawing && (circleObj || drawing->GetStyle() == 3)) return drawing;
  }
  return nullptr;
}

// The caller owns the hole returned. Null is the answer for a command that belongs to no kind. An
// object that is not a macro object, or none at all, gives a null macro, which starts a hole with
// the last-used values.
HoleBase* NewHole(int command, const zvapi::IDrawingObjectPtr& object, bool interactive) {
  const zvapi::IMacroObjectPtr macro(object.get());
  if (command >= 1 && command <= 11) return ConvertOldHole(command, macro);
  // A template's hole starts as a simple one; the template gives its kind.
  if (command == 55) return new Hole(command, ht_simple, macro, interactive);
  const HoleKind* kind = FindHoleKindOfCommand(command);
  return kind ? new Hole(command, kind->type, macro, interactive) : nullptr;
}

void HoleCommand(int comm) {
  if (!zelvraApp) return;
  zvapi::IZelvraDocument2DPtr doc2D(zelvraApp->GetActiveDocument().get());
  if (!doc2D) return;
  const zvapi::IDrawingObjectPtr edited(doc2D->GetEditedLibraryObject().get());
  // Owned until the process takes it: the file dialog of a template may throw.
  std::unique_ptr<HoleBase> hole(NewHole(comm, edited));
  if (!hole) return;
  // For a template the file is chosen before the process starts. If the dialog is cancelled or the
  // file is refused, the hole is freed here and nothing has been started.
  if (comm == 55 && !hole->LoadParamFromFile()) return;
  // release hands the ownership over to the process; the hole must not be used here after this
  // call.
  PropertyManagerObject::StartNoModal(hole.release());
}

// ---- Drawing -------------------------------------------------------------------------------

namespace {

constexpr double kMarkerLimit = zl::tol::kLeastMarkerRadius;

// The negated comparison also turns a NaN away, which a test for v <= 0 would let through.
bool Positive(std::initializer_list<double> values) {
  for (double v : values)
    if (!(v > 0)) return false;
  return true;
}

// Whether every segment of a set to clip was made.
bool AllMade(std::initializer_list<const zvapi::ILineSegmentPtr*> segments) {
  for (const zvapi::ILineSegmentPtr* s : segments)
    if (!*s) return false;
  return true;
}

}  // namespace

void Hole::GetGroup(const zvapi::IDrawingContainerPtr& drawCont) {
  const HoleParam& p = m_holeParam;
  const bool drawThread = p.IsDrawThread();
  // r is the outer radius, that of the thread if there is one, and r_ins is the radius of the wall
  // inside the thread. A thread of diameter 10 with a pitch of 1.5 and a coefficient of 0.5 gives
  // 5 and 4.25.
  const double r = (drawThread ? p.diam : p.dr) * 0.5;
  const double r_ins = r - p.m_koeff * p.m_p;
  const double x1 = m_x0, x2 = m_x0 + p.l1;
  const double y1 = m_y0 + r, y2 = m_y0 - r;
  // The outline is a pointer to one of the drawing methods below, kept in the table of kinds, so
  // these methods have to share one list of parameters.
  if (const HoleKind* kind = Kind())
    (this->*kind->outline)(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
  // Checked after the drawing, because the outline methods may have changed d2, l2, s, d3, b or
  // dr, and the check should judge the sizes as drawn.
  Validate();
}

void Hole::ShowDependentValue(int controlId, double value) {
  const IPropertyControlPtr control = GetPropertyControl(controlId);
  if (!control) return;
  if (zvapi::IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control))
    edit->SetValue(value);
  else if (IPropertyListPtr list = zvapi::QueryPtr<zvapi::IPropertyList>(control))
    list->SetValue(value);
}

bool Hole::ClipToBaseCurve(std::initializer_list<const zvapi::ILineSegmentPtr*> segments) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  // All or nothing: if one of the segments could not be made, none is clipped, so the outline does
  // not end up with one edge on the curve and the other off it.
  if (!curve || !IsValidCurve() || !AllMade(segments)) return false;
  for (const zvapi::ILineSegmentPtr* segment : segments) IntersectCurveAndLineSeg(curve, *segment);
  return true;
}

void Hole::DrawThreadPair(const zvapi::IDrawingContainerPtr& drawCont, double xs, double x_h,
                          double x2, double y1, double y2, zvapi::ILineSegmentPtr& t1,
                          zvapi::ILineSegmentPtr& t2) {
  const HoleParam& p = m_holeParam;
  // A full thread reaches the bottom at x2 and a shorter one ends at x_h. The two lines are handed
  // back so that the caller can clip them to the curve.
  const double xe = p.thread_full ? x2 : x_h;
  const int ts = GetThreadLineStyle();
  t1 = LineSegZ(drawCont, xs, y1, xe, y1, ts);
  t2 = LineSegZ(drawCont, xs, y2, xe, y2, ts);
  // The line across the end of the thread is left out only for a full thread in a through hole,
  // where the thread runs out of the open end.
  if (!(p.thread_full && m_baseParam.drillType == dt_throughDrilled))
    LineSegZ(drawCont, xe, y1, xe, y2, m_baseParam.lineStyle);
}

void Hole::DrawThreadFromEntry(const zvapi::IDrawingContainerPtr& drawCont, double ex1, double ey1,
                               double ex2, double ey2, double xFrom, double x_h, double x1,
                               double x2, double y1, double y2) {
  // The thread starts where its outer line crosses the sloping or stepped entry.
  double xr = 0, yr = 0;
  // The thread's outer line is cut with the entry line. For an entry from (0, 8) to (4, 4) and an
  // outer radius of 5 the crossing is at x = 3, so the thread is drawn from there and does not
  // stick out of the cone. Without a crossing it starts at xFrom.
  const bool ok = IntersectLineSegLine(ex1, ey1, ex2, ey2, x1, y1, 0, xr, yr);
  // A thread that would end before it starts is not drawn: with the crossing at 3, an end at 2
  // gives nothing.
  if (!(std::abs(x_h) > std::abs(xr))) return;
  zvapi::ILineSegmentPtr t1, t2;
  DrawThreadPair(drawCont, ok ? xr : xFrom, x_h, x2, y1, y2, t1, t2);
}

void Hole::DrawThreadArc(const zvapi::IDrawingContainerPtr& drawCont, double radius) {
  // An open arc instead of a full circle is the usual sign of a thread seen along its axis.
  ArcByAngle(drawCont, m_x0, m_y0, radius, 80, 350, false, GetThreadLineStyle());
}

void Hole::DrawTopCircles(const zvapi::IDrawingContainerPtr& drawCont, double r, double r_ins,
                          double r2, bool drawThread) {
  const int ls = m_baseParam.lineStyle;
  CircleZ(drawCont, m_x0, m_y0, drawThread ? r_ins : r, ls);
  CircleZ(drawCont, m_x0, m_y0, r2, ls);
  // The arc lies between the wall and the entry circle. It is left out for a radius at or below
  // the marker limit, while the circles are still drawn.
  if (drawThread && r > kMarkerLimit) DrawThreadArc(drawCont, r);
}

void Hole::DrawCounterbore(const zvapi::IDrawingContainerPtr& drawCont, double x1, double xc,
                           double r2, zvapi::ILineSegmentPtr& b1, zvapi::ILineSegmentPtr& b2) {
  const int ls = m_baseParam.lineStyle;
  // The two side edges are drawn before the bottom line and handed back to be clipped.
  // HoleBase::IsValidHoleOnCurve looks at the first two segments of the object, so this order must
  // stay.
  b1 = LineSegZ(drawCont, x1, m_y0 + r2, xc, m_y0 + r2, ls);
  b2 = LineSegZ(drawCont, x1, m_y0 - r2, xc, m_y0 - r2, ls);
  LineSegZ(drawCont, xc, m_y0 + r2, xc, m_y0 - r2, ls);
}

void Hole::DrawSimpleHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                          double y1, double y2, double r, double r_ins, bool drawThread) {
  const HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  // No outline of a radius that is not positive reaches the host.
  if (!Positive({r}) || (drawThread && !Positive({r_ins}))) return;
  if (m_baseParam.view == hv_topView) {
    // Returns before the axis is drawn, so a top view this small shows nothing at all.
    if (!(r > kMarkerLimit)) return;
    if (drawThread) {
      CircleZ(drawCont, m_x0, m_y0, r_ins, ls);
      DrawThreadArc(drawCont, r);
    } else {
      CircleZ(drawCont, m_x0, m_y0, r, ls);
    }
  } else if (!drawThread) {
    zvapi::ILineSegmentPtr w1 = LineSegZ(drawCont, x1, y1, x2, y1, ls);
    zvapi::ILineSegmentPtr w2 = LineSegZ(drawCont, x1, y2, x2, y2, ls);
    ClipToBaseCurve({&w1, &w2});
  } else {
    // With a thread the walls lie at the inner radius and the thread's lines at the outer one. All
    // four begin at the entry face, so all four are clipped to the curve.
    zvapi::ILineSegmentPtr w1 = LineSegZ(drawCont, x1, m_y0 + r_ins, x2, m_y0 + r_ins, ls);
    zvapi::ILineSegmentPtr w2 = LineSegZ(drawCont, x1, m_y0 - r_ins, x2, m_y0 - r_ins, ls);
    zvapi::ILineSegmentPtr t1, t2;
    DrawThreadPair(drawCont, x1, x1 + p.h, x2, y1, y2, t1, t2);
    ClipToBaseCurve({&w1, &w2, &t1, &t2});
  }
  DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
}

void Hole::DrawZenkHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                        double y1, double y2, double r, double r_ins, bool drawThread) {
  HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  const double rr = drawThread ? r_ins : r;
  double r2 = p.d2 * 0.5;
  // Of the countersink's diameter, height and angle two are given and the third is worked out and
  // shown. The three cases agree: with a wall radius of 5, a height of 3 and an angle of 90 give
  // r2 = 8 and d2 = 16; a d2 of 16 with the height 3 gives 90; a d2 of 16 with 90 gives the height
  // 3.
  switch (p.zenkBuildType) {
    case bt_byHeightAngle:
      r2 = rr + p.l2 * TanD(p.s * 0.5);
      p.d2 = 2 * r2;
      ShowDependentValue(IDS_ZENK_DIAM, p.d2);
      break;
    case bt_byDiamHeight: {
      // A height of zero is replaced by 1 in the division only; the stored height stays as it is.
      const double l = IsEqDbl(p.l2, 0, zl::tol::kHoleZero) ? 1.0 : p.l2;
      p.s = 2 * AtanD((r2 - rr) / l);
      ShowDependentValue(IDS_S_ANG, p.s);
      break;
    }
    case bt_byDiamAngle: {
      double t = TanD(p.s * 0.5);
      // An angle of zero has no tangent to divide by. With 1 in its place the height becomes the
      // plain difference of the radii.
      if (IsEqDbl(t, 0, zl::tol::kHoleZero)) t = 1;
      p.l2 = std::abs(r2 - rr) / t;
      ShowDependentValue(IDS_L2, p.l2);
      break;
    }
  }
  // Tested after the dependent size is worked out, so the panel shows it even when nothing is
  // drawn. The return also skips the drill and the axis.
  if (!Positive({r, rr, r2})) return;
  if (m_baseParam.view == hv_topView) {
    DrawTopCircles(drawCont, r, r_ins, r2, drawThread);
  } else {
    // The thread's length counts from the entry face here, while the holes with a counterbore
    // below count it from the counterbore's bottom.
    const double xz = m_x0 + p.l2, x_h = x1 + p.h;
    const double yu = m_y0 + rr, yl = m_y0 - rr;
    zvapi::ILineSegmentPtr c1 = LineSegZ(drawCont, x1, m_y0 + r2, xz, yu, ls);
    zvapi::ILineSegmentPtr c2 = LineSegZ(drawCont, x1, m_y0 - r2, xz, yl, ls);
    LineSegZ(drawCont, xz, yu, xz, yl, ls);
    LineSegZ(drawCont, xz, yu, x2, yu, ls);
    LineSegZ(drawCont, xz, yl, x2, yl, ls);
    // Only the sloping edges reach the entry face and meet the curve. The walls begin at the
    // bottom of the countersink and are not touched.
    ClipToBaseCurve({&c1, &c2});
    if (drawThread) DrawThreadFromEntry(drawCont, x1, m_y0 + r2, xz, yu, x1, x_h, x1, x2, y1, y2);
  }
  DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
}

void Hole::DrawCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                       double y2, double r, double r_ins, bool drawThread) {
  const HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  const double rr = drawThread ? r_ins : r;
  const double r2 = p.d2 * 0.5;
  if (!Positive({r, rr, r2})) return;
  if (m_baseParam.view == hv_topView) {
    DrawTopCircles(drawCont, r, r_ins, r2, drawThread);
  } else {
    // xc is the bottom of the counterbore, and both the narrower wall and the thread begin there.
    // With l3 = 5 and h = 12 the thread ends 17 from the base point.
    const double xc = m_x0 + p.l3, x_h = xc + p.h;
    const double yu = m_y0 + rr, yl = m_y0 - rr;
    zvapi::ILineSegmentPtr b1, b2;
    DrawCounterbore(drawCont, x1, xc, r2, b1, b2);
    LineSegZ(drawCont, xc, yu, x2, yu, ls);
    LineSegZ(drawCont, xc, yl, x2, yl, ls);
    ClipToBaseCurve({&b1, &b2});
    if (drawThread)
      DrawThreadFromEntry(drawCont, xc, m_y0 + r2, xc, m_y0 - r2, xc, x_h, x1, x2, y1, y2);
  }
  DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
}

void Hole::DrawZenkCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                           double y1, double y2, double r, double r_ins, bool drawThread) {
  HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  const double rr = drawThread ? r_ins : r;
  const double r2 = p.d2 * 0.5;
  // The countersink's height comes from the radius its cone ends at, so that the drawn angle is s.
  double t = TanD(p.s * 0.5);
  if (IsEqDbl(t, 0, zl::tol::kHoleZero)) t = 1;
  // Derived whatever build type is stored, so the build type plays no part for this kind. For d2 =
  // 16, a wall radius of 4 and an angle of 90 the height is |8 - 4| / 1 = 4.
  p.l2 = std::abs(r2 - rr) / t;
  if (!Positive({r, rr, r2})) return;
  if (m_baseParam.view == hv_topView) {
    DrawTopCircles(drawCont, r, r_ins, r2, drawThread);
  } else {
    // The steps follow one another along the axis: counterbore, cone, then wall. With l3 = 5 and
    // the cone height 4 the wall begins at 9, while the thread's length still counts from 5.
    const double xc = m_x0 + p.l3, xz = xc + p.l2, x_h = xc + p.h;
    const double yu = m_y0 + rr, yl = m_y0 - rr;
    zvapi::ILineSegmentPtr b1, b2;
    DrawCounterbore(drawCont, x1, xc, r2, b1, b2);
    // The branches differ in one line: the edge across the end of the cone at xz is drawn only for
    // a hole without a thread.
    if (!drawThread) {
      LineSegZ(drawCont, xc, m_y0 + r2, xz, yu, ls);
      LineSegZ(drawCont, xz, yu, xz, yl, ls);
      LineSegZ(drawCont, xz, yl, xc, m_y0 - r2, ls);
    } else {
      LineSegZ(drawCont, xc, m_y0 + r2, xz, yu, ls);
      LineSegZ(drawCont, xz, yl, xc, m_y0 - r2, ls);
    }
    LineSegZ(drawCont, xz, yu, x2, yu, ls);
    LineSegZ(drawCont, xz, yl, x2, yl, ls);
    ClipToBaseCurve({&b1, &b2});
    if (drawThread) DrawThreadFromEntry(drawCont, xc, m_y0 + r2, xz, yu, xc, x_h, x1, x2, y1, y2);
  }
  DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
}

void Hole::DrawConicHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                         double y1, double y2, double r, double r_ins, bool drawThread) {
  HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  double t = 0, r3 = 0, rb = 0, rs = 0;
  if (drawThread) {
    // With a thread its taper rules, and the angle, both diameters and the panel follow from it.
    // With an inner radius of 10, lc = 16 and t = 1/32 the entry radius is 10.5 and d3 = 21; at l1
    // = 32 the bottom radius is 10.5 - 1 = 9.5, so dr = 19.
    p.b = p.GetThAngle();
    const double lc = p.GetThLConic(false);
    t = TanD(p.b * 0.5);
    r3 = r_ins + lc * t;
    p.d3 = 2 * r3;
    rb = r3 - p.l1 * t;
    p.dr = 2 * rb;
    ShowDependentValue(IDS_HOLE_DIAM, p.dr);
    ShowDependentValue(IDS_CONIC_DIAM, p.d3);
    ShowDependentValue(IDS_B_ANG, p.b);
    // The thread's outer line at the entry lies outside the wall by the pitch times the
    // coefficient, the same depth that separates r and r_ins in GetGroup.
    rs = r3 + p.m_p * p.m_koeff;
  } else {
    // The diameter or the angle is given and the other follows. With a bottom radius of 10, l1 =
    // 20 and d3 = 30 the slope is (15 - 10) / 20 = 0.25 and b about 28.1; going the other way, 10
    // + 20 * 0.25 gives the radius 15 again.
    if (p.conicBuildType == bt_byDiam) {
      r3 = p.d3 * 0.5;
      const double l = IsEqDbl(p.l1, 0, zl::tol::kHoleZero) ? 1.0 : p.l1;
      t = (r3 - r) / l;
      p.b = 2 * AtanD(t);
      ShowDependentValue(IDS_B_ANG, p.b);
    } else {
      t = TanD(p.b * 0.5);
      r3 = r + p.l1 * t;
      p.d3 = 2 * r3;
      ShowDependentValue(IDS_CONIC_DIAM, p.d3);
    }
    rs = r3;
  }
  // For a thread the bottom radius is tested as well: on a long cone the taper can bring it down
  // to zero or below.
  if (!Positive({r, r3}) || (drawThread && !Positive({rb, rs}))) return;
  if (m_baseParam.view == hv_topView) {
    if (drawThread) {
      CircleZ(drawCont, m_x0, m_y0, rb, ls);
      CircleZ(drawCont, m_x0, m_y0, r3, ls);
      if (rs > kMarkerLimit) DrawThreadArc(drawCont, rs);
      DrawDrillAndAxis(drawCont, x1, x2, y1, y2, rs, rb, drawThread);
    } else {
      CircleZ(drawCont, m_x0, m_y0, r, ls);
      CircleZ(drawCont, m_x0, m_y0, r3, ls);
      DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, drawThread);
    }
  } else if (!drawThread) {
    zvapi::ILineSegmentPtr w1 = LineSegZ(drawCont, x1, m_y0 + r3, x2, y1, ls);
    zvapi::ILineSegmentPtr w2 = LineSegZ(drawCont, x1, m_y0 - r3, x2, y2, ls);
    ClipToBaseCurve({&w1, &w2});
    DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, r_ins, false);
  } else {
    zvapi::ILineSegmentPtr w1 = LineSegZ(drawCont, x1, m_y0 + r3, x2, m_y0 + rb, ls);
    zvapi::ILineSegmentPtr w2 = LineSegZ(drawCont, x1, m_y0 - r3, x2, m_y0 - rb, ls);
    const double xe = p.thread_full ? x2 : x1 + p.h;
    // The thread's lines run parallel to the walls, so at their end the radius has shrunk by the
    // slope times the thread's own length, which is l1 for a full thread and h otherwise.
    const double rt = rs - t * (p.thread_full ? p.l1 : p.h);
    const int ts = GetThreadLineStyle();
    zvapi::ILineSegmentPtr t1 = LineSegZ(drawCont, x1, m_y0 + rs, xe, m_y0 + rt, ts);
    zvapi::ILineSegmentPtr t2 = LineSegZ(drawCont, x1, m_y0 - rs, xe, m_y0 - rt, ts);
    if (!(p.thread_full && m_baseParam.drillType == dt_throughDrilled))
      LineSegZ(drawCont, xe, m_y0 + rt, xe, m_y0 - rt, ls);
    ClipToBaseCurve({&w1, &w2, &t1, &t2});
    // rb takes the place of the inner radius, so that the drill bottom is as wide as the narrowed
    // end of the cone and not as the thread's nominal wall.
    DrawDrillAndAxis(drawCont, x1, x2, y1, y2, r, rb, true);
  }
}

double Hole::DrawConicDrill(const zvapi::IDrawingContainerPtr& drawCont, double x, double y0,
                            double y1, double y2, double ang, int style) {
  // The height of the drill cone is half the width times tan(90 - ang / 2): for a half width of 5
  // and 120 degrees that is 5 * tan(30), about 2.9, and for 180 it is 0 and the tip lies on the
  // bottom. The tip's x is returned so that the axis can end there.
  const double bc = std::abs((y1 - y2) * 0.5);
  const double x3 = x + bc * TanD(90 - ang * 0.5);
  LineSegZ(drawCont, x, y1, x3, y0, style);
  LineSegZ(drawCont, x3, y0, x, y2, style);
  return x3;
}

void Hole::DrawDrillAndAxis(const zvapi::IDrawingContainerPtr& drawCont, double, double x2,
                            double y1, double y2, double r, double r_ins, bool drawThread) {
  const HoleParam& p = m_holeParam;
  const int ls = m_baseParam.lineStyle;
  const zvapi::ISymbols2DContainerPtr symbCont =
      zvapi::QueryPtr<zvapi::ISymbols2DContainer>(drawCont);
  // Seen from the top there is no drill bottom: only the axis cross is drawn, sized by the kind's
  // own outer radius if it has one, and by r otherwise.
  if (m_baseParam.view == hv_topView) {
    const HoleKind* kind = Kind();
    if (!m_baseParam.drawAxis || !kind) return;
    const double radius = kind->topRadius ? kind->topRadius(p) : r;
    DrawCircleAxis(GetZelvraDocument2D(), symbCont, m_x0, m_y0, radius);
    return;
  }
  const double holeRad = drawThread ? r_ins : r;
  // The thread's end line lies at x2 already.
  const bool threadAtEnd =
      p.IsDrawThread() && (p.thread_full || IsEqDbl(p.l1, p.h, zl::tol::kSameHoleLength));
  // The bottom is as wide as the wall, not as the thread, so the corners use the inner radius when
  // there is a thread.
  const double yTop = m_y0 + holeRad, yBottom = m_y0 - holeRad;
  auto axisTo = [&](double x) {
    if (m_baseParam.drawAxis && symbCont) DrawAxisLine(symbCont, m_x0, m_y0, x, m_y0);
  };
  // The sphere's arcs through its bottom on the axis, split there for a dashed outline.
  auto sphere = [&](double xc, double yc, double radius) {
    if (ls == 4) {
      ArcByPoints(drawCont, xc, yc, radius, x2, yTop, x2 + radius, m_y0, true, 4);
      ArcByPoints(drawCont, xc, yc, radius, x2, yBottom, x2 + radius, m_y0, false, ls);
    } else {
      ArcByPoints(drawCont, xc, yc, radius, x2, yBottom, x2, yTop, false, ls);
    }
  };
  switch (m_baseParam.drillType) {
    case dt_conicDrilled: {
      // Skipped when the thread's end line already closes the hole here, otherwise two lines would
      // lie on each other.
      if (!threadAtEnd) LineSegZ(drawCont, x2, yTop, x2, yBottom, ls);
      const double x3 = DrawConicDrill(drawCont, x2, m_y0, yTop, yBottom, p.a, ls);
      axisTo(x3);
      break;
    }
    case dt_flatDrilled:
      if (!threadAtEnd) {
        // A dashed bottom is drawn in two halves, each from its wall to the axis, so that the
        // dashes are laid out alike on both sides.
        if (ls == 4) {
          LineSegZ(drawCont, x2, yTop, x2, m_y0, 4);
          LineSegZ(drawCont, x2, yBottom, x2, m_y0, 4);
        } else {
          LineSegZ(drawCont, x2, yTop, x2, yBottom, ls);
        }
      }
      axisTo(x2);
      break;
    case dt_sphereDrilled: {
      // Arcs of so small a radius are not given to the host; the axis is still drawn to the depth
      // the sphere would reach.
      if (!(holeRad > zl::tol::kLeastHoleRadius)) {
        axisTo(x2 + holeRad);
        break;
      }
      double xc = m_x0, yc = m_y0;
      bool tangent = false;
      if (m_baseParam.holeType == ht_conic) {
        // A sphere tangent to the conical walls: its centre where their normals meet.
        const double yu = drawThread ? m_y0 + r_ins : y1;
        const double yl = drawThread ? m_y0 - r_ins : y2;
        tangent = IntersectLineLine(x2, yu, 270 - p.b / 2, x2, yl, 90 + p.b / 2, xc, yc);
      }
      if (tangent) {
        const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
        // The distance from the centre to the upper corner is the radius, so the arc passes
        // through both corners. Without the host's mathematics the same distance is taken with
        // hypot.
        const double radius =
            math ? math->DistancePntPnt(xc, yc, x2, yTop) : std::hypot(x2 - xc, yTop - yc);
        sphere(xc, yc, radius);
      } else {
        // Parallel walls meet nowhere: the half sphere of the hole's own radius.
        sphere(x2, m_y0, holeRad);
      }
      axisTo(x2 + holeRad);
      break;
    }
    // A through hole has no bottom, so the axis simply ends with the walls.
    case dt_throughDrilled: axisTo(x2); break;
  }
}

void Hole::IntersectCurveAndLineSeg(const zvapi::IDrawingObjectPtr& curve,
                                    const zvapi::ILineSegmentPtr& lineSeg) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (!curve || !lineSeg || !doc2D || !math) return;
  // The curve is in the coordinates of the view and the segment in those of the hole, so a
  // temporary system is added to convert both ways. The early returns stand before it, so there is
  // nothing to remove on those paths.
  const zvapi::ILocalCoordinateSystem2DPtr local = doc2D->AddLocalCoordinateSystem(
      m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, 1, 1);
  if (!local) return;
  double px1 = lineSeg->GetX1(), py1 = lineSeg->GetY1();
  double px2 = lineSeg->GetX2(), py2 = lineSeg->GetY2();
  // Kept before the conversion, which overwrites px2. The comparison further down is made along
  // the hole's own axis.
  const double localX2 = px2;
  local->LocalToView(px1, py1);
  local->LocalToView(px2, py2);
  const double direction = math->GetAngle(px1, py1, px2, py2);
  // An endless line through the edge and not the edge itself: on a curve bending away from the
  // hole the edge has to be lengthened to reach it.
  const zvapi::ICurve2DPtr line = math->CreateLine(px1, py1, direction);
  double xr = 0, yr = 0;
  // A curve can cross the line several times. The crossing nearest to the base point is the entry
  // of the hole.
  if (GetClosestPointOfCrvCrvIntersection(curve->GetCurve2D(), line, m_baseParam.xBase,
                                          m_baseParam.yBase, xr, yr)) {
    local->ViewToLocal(xr, yr);
    // The near end is moved only when the crossing lies before the far end. For an edge from 0 to
    // 30 a crossing at -2 lengthens it and one at 4 shortens it, while one at 35 would turn it
    // round and is ignored.
    if (localX2 > xr) {
      lineSeg->SetX1(xr);
      lineSeg->SetY1(yr);
      if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(lineSeg))
        object->Update();
    }
  }
  local->Remove();
}
