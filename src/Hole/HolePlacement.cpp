// The hole base under the cursor: copying properties from a picked object, placement by moves
// and clicks, and the phantom.
#include "Hole/HoleBase.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Hole/HoleKinds.h"
#include "Hole/Holes.h"
#include "Hole/MaleThread.h"
#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

using zvapi::CheckStateEnum;
using zvapi::zvCheckCurrent;
using zvapi::zvCheckFixed;
using zvapi::zvCheckVariable;

// ---- Copying properties --------------------------------------------------------------------

namespace {

// Number 4 is left out of the range because it is the older external thread, which
// IsThreadSourceNumber accepts; numbers outside 1 to 11 pass only if FindHoleKindOfCommand knows
// them.
bool IsHoleSourceNumber(int number) {
  return (number >= 1 && number <= 11 && number != 4) || FindHoleKindOfCommand(number);
}

// Accepts both generations of external thread: 4 is the object number of the old packed record,
// kMaleThreadCommand that of the current one.
bool IsThreadSourceNumber(int number) { return number == 4 || number == kMaleThreadCommand; }

// Twice the radius of a circle or an arc; 0 for another object.
double DiameterOf(const zvapi::IDrawingObjectPtr& object) {
  if (const zvapi::ICirclePtr circle = zvapi::QueryPtr<zvapi::ICircle>(object))
    return 2 * circle->GetRadius();
  if (const zvapi::IArcPtr arc = zvapi::QueryPtr<zvapi::IArc>(object)) return 2 * arc->GetRadius();
  return 0;
}

}  // namespace

// A move finds and highlights the object under the cursor and keeps it in m_foundObj; a click does
// no search of its own and copies from whatever the last move left there. The result is false once
// a macro or a diameter has been copied, and true in the other cases, so a click on nothing usable
// changes nothing.
bool HoleBase::CopyPropsPlacement2DChange(double x, double y, double, bool dynamic) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D) return true;
  const zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager();
  auto light = [&](bool on) {
    if (!choose || !m_foundObj) return;
    const std::vector<zvapi::IZelvraAPIObjectPtr> objects{
        zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_foundObj)};
    if (on)
      choose->Choose(objects);
    else
      choose->Unchoose(objects);
  };
  // The source number this object takes values from, 0 for none.
  auto sourceNumber = [&]() {
    // The filter depends on what this object is: a hole gets 0 for a thread macro and a thread
    // gets 0 for a hole macro, so the two never exchange values.
    const int number = IsZellibObj(zvapi::QueryPtr<zvapi::IMacroObject>(m_foundObj));
    return (IsHole() ? IsHoleSourceNumber(number) : IsThreadSourceNumber(number)) ? number : 0;
  };
  const int type = m_foundObj ? m_foundObj->GetDrawingObjectType() : 0;
  if (dynamic) {
    // The highlight has to go before m_foundObj is replaced, since light works on the current
    // m_foundObj and could not reach the former object afterwards.
    light(false);
    zvapi::IZelvraAPIObjectPtr extra;
    const zvapi::IDrawingObjectPtr found = doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
    if (!zvapi::IsSameObject(found, m_foundObj)) m_foundObj = found;
    if (!m_foundObj) return true;
    // The type is asked again here because the one read above belongs to the object of the
    // previous move.
    switch (m_foundObj->GetDrawingObjectType()) {
      case zvapi::zvDrMacro:
        if (sourceNumber()) {
          light(true);
        } else {
          m_foundObj = nullptr;
        }
        return true;
      case zvapi::zvDrCircle:
      case zvapi::zvDrArc: {
        const double d = DiameterOf(m_foundObj);
        // A circle or arc with an unsuitable diameter stays in m_foundObj without a highlight; a
        // click on it is then decided by CopyDiameter.
        if (d > 0 && IsValidDiam(d)) light(true);
        return true;
      }
      case zvapi::zvDrLineSeg:
        // A line offers its length, which only a hole can take; for an external thread it is
        // dropped like any other unsuitable object.
        if (IsHole()) {
          if (m_foundObj->IsCurve()) light(true);
          return true;
        }
        m_foundObj = nullptr;
        return true;
      default: m_foundObj = nullptr; return true;
    }
  }
  if (!m_foundObj) return true;
  switch (type) {
    case zvapi::zvDrMacro: {
      // The source's kind decides which object reads it; a hole takes only a hole's values.
      const int number = sourceNumber();
      // A temporary object is built from the picked macro just to read its parameters; the
      // unique_ptr destroys it when this case is left. Number 0 gives no source, and the click
      // then has no effect.
      const std::unique_ptr<HoleBase> source(!number ? nullptr
                                             : IsThreadSourceNumber(number)
                                                 ? NewMaleThread(number, m_foundObj)
                                                 : NewHole(number, m_foundObj));
      if (!source) return true;
      // Remembered before CopyParam, which may change the hole's kind; the running command and the
      // panel caption have to follow such a change.
      const HoleType oldType = m_baseParam.holeType;
      CopyParam(source.get());
      RefreshControls();
      if (m_baseParam.holeType != oldType) {
        MarkRunning(m_command);
        if (m_procParam) m_procParam->SetCaption(LoadStr(GetObjIdName()));
      }
      // In top view the cursor does not set a length (PlaceAngle does so in side view only), so if
      // the copied view is the top one while a length is being asked for, the angle is asked for
      // instead and the length control is left variable.
      if (m_baseParam.view == hv_topView && m_processState == ps_GetLength) {
        SetAngleCtrlValue(m_baseParam.angle, zvCheckCurrent);
        SetLengthCtrlValue(GetLength(), zvCheckVariable);
        m_processState = ps_GetAngle;
      }
      return false;
    }
    case zvapi::zvDrCircle:
    case zvapi::zvDrArc: {
      // The result is inverted: a diameter that was taken returns false as a copied macro does, a
      // refused one returns true.
      const bool ok = CopyDiameter(DiameterOf(m_foundObj));
      RefreshControls();
      return !ok;
    }
    case zvapi::zvDrLineSeg:
      if (IsHole() && m_foundObj->IsCurve()) {
        const zvapi::ICurve2DPtr curve = m_foundObj->GetCurve2D();
        // Only the length of the segment is taken, and unlike a copied macro or diameter this
        // still returns true.
        if (curve) SetLength(curve->GetLength());
        RefreshControls();
      }
      return true;
    default: return true;
  }
}

// Marks the hole as changed so that the phantom is drawn again with the copied values, then
// restores snapping before the base class finishes the copy mode.
void HoleBase::EndProcessCopyParam() {
  m_changed = true;
  const zvapi::IZelvraErrorPtr error = zelvraApp ? zelvraApp->GetLastError() : nullptr;
  // A closing library counts like an abort: snapping is switched on again even if a base curve was
  // being picked.
  const bool libraryClosing = error && error->GetErrorType() == zvapi::etLibraryClose;
  // While a base curve is picked snapping stays off, as the picking needs.
  if (!(m_processState == ps_FindCurve && !m_abort && !libraryClosing)) {
    if (error) error->ClearError();
    SnapOn();
  }
  PropertyManagerObject::EndProcessCopyParam();
}

// ---- Placement by the cursor ---------------------------------------------------------------

bool HoleBase::ToFrame(double ox, double oy, double angle, double& x, double& y) {
  // Converts x and y in place from the view into a frame with its origin at (ox, oy), turned by
  // angle, at scale 1. For example, the point (10, 5) in a frame at (10, 0) turned by 90 degrees
  // becomes (5, 0). On failure both values stay as they were.
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::ILocalCoordinateSystem2DPtr local =
      doc2D ? doc2D->AddLocalCoordinateSystem(ox, oy, angle, 1, 1) : nullptr;
  if (!local) return false;
  local->ViewToLocal(x, y);
  // The coordinate system serves this one conversion; without removing it, cursor moves would pile
  // them up in the document.
  local->Remove();
  return true;
}

// The angle of the curve's normal at the point, not of its tangent; 0 when there is no curve.
double HoleBase::CurveAngleAt(const zvapi::IDrawingObjectPtr& curve, double x, double y) {
  const zvapi::ICurve2DPtr c = curve ? curve->GetCurve2D() : nullptr;
  return c ? c->GetNormalAtPoint(x, y) : 0.0;
}

// Both angles turn together, because PlaceOnCurve rebuilds a fixed angle from m_slopeAngle;
// turning just the absolute angle would let the next move along the curve undo the flip.
void HoleBase::Flip() {
  m_baseParam.angle = OppositeAngle(m_baseParam.angle);
  m_slopeAngle = OppositeAngle(m_slopeAngle);
  SetAngleCtrlValue(m_baseParam.angle);
}

// With the axis tied to the curve's normal, only the cursor's component along the axis counts;
// otherwise the axis points at the cursor and the plain distance is the length. With the base at
// (0, 0), angle 0 and the cursor at (30, 40), the first way gives 30 and the second 50.
double HoleBase::CursorLength(const zvapi::IDrawingObjectPtr& curve, double x, double y) {
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  const double bx = m_baseParam.xBase, by = m_baseParam.yBase;
  if (curve && IsByNormal()) {
    // The foot of the cursor on the axis.
    double fx = bx, fy = by;
    IntersectLineLine(bx, by, m_baseParam.angle, x, y, Angle360(m_baseParam.angle + 90), fx, fy);
    return math ? math->DistancePntPnt(bx, by, fx, fy) : std::hypot(fx - bx, fy - by);
  }
  return math ? math->DistancePntPnt(bx, by, x, y) : std::hypot(x - bx, y - by);
}

// The angle in degrees from the base point to the cursor. The fallback passes through Angle360
// because atan2 also returns negative angles.
double HoleBase::DirectionTo(double x, double y) {
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  const double bx = m_baseParam.xBase, by = m_baseParam.yBase;
  return math ? math->GetAngle(bx, by, x, y) : Angle360(std::atan2(y - by, x - bx) * 180 / M_PI);
}

// The sign tells on which side of the base point, along the given direction, a point lies:
// negative means behind it. The coordinates are passed by value, so the caller's point is not
// converted.
double HoleBase::LocalX(double ox, double oy, double angle, double x, double y) {
  ToFrame(ox, oy, angle, x, y);
  return x;
}

void HoleBase::CorrectByCursorStep(double& x, double& y) {
  CorrectPointsByCursorStep(m_baseParam.xBase, m_baseParam.yBase, x, y);
}

// Serves both ps_GetPoint and ps_FindCurve. In ps_GetPoint a fixed or absent point control keeps
// the base point from following the cursor; while a curve is being picked the search goes on
// regardless.
std::wstring HoleBase::FollowPoint(double x, double y) {
  const zvapi::IPropertyEditPtr pointEdit = Edit(IDS_BASE_POINT);
  bool changed = false;
  if (!(m_processState == ps_GetPoint &&
        (!pointEdit || pointEdit->GetCheckState() == zvCheckFixed))) {
    // The curve of the previous move is passed in so that FindAndLightObject can remove its
    // highlight, and the new one is stored for the next move.
    zvapi::IDrawingObjectPtr obj = GetTmpCurve();
    const bool found = FindAndLightObject(GetZelvraDocument2D(), x, y, obj, m_processState,
                                          zvapi::QueryPtr<zvapi::IProcess2D>(m_process));
    SetTmpCurve(obj);
    const int cursor = m_process->GetCursor();
    // Only the default and the catch cursor are exchanged; another cursor is left alone. The state
    // is updated once at the end, and just when the cursor really changed.
    if (found && cursor == zvapi::zvCursorDefault) {
      m_process->SetCursor(zvapi::zvCursorCatch);
      changed = true;
    } else if (!found && cursor == zvapi::zvCursorCatch) {
      m_process->SetCursor(zvapi::zvCursorDefault);
      changed = true;
    }
    m_baseParam.xBase = x;
    m_baseParam.yBase = y;
    SetBasePointCtrlValue(x, y);
  }
  // The phantom is moved as a whole by its placement; its contents are not drawn again.
  if (m_refMacr) {
    m_refMacr->SetPlacement(x, y, m_baseParam.angle, m_mirrorSymmetry);
    if (auto object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr)) object->Update();
  }
  if (changed) m_process->UpdateState();
  return {};
}

// Also ends the picking of a base curve, which is why the state goes back to ps_GetPoint and
// snapping is switched on. A picked curve becomes the base curve and the point is left open, to be
// placed along it; without a curve the click itself fixes the base point.
bool HoleBase::FixPoint(double x, double y) {
  m_processState = ps_GetPoint;
  SnapOn();
  if (const zvapi::IDrawingObjectPtr picked = GetCurentCurve()) {
    SetBaseCurve(picked);
    m_process->SetCursor(zvapi::zvCursorDefault);
    UpdateControls(uc_slopeCtrl);
  } else {
    m_baseParam.xBase = x;
    m_baseParam.yBase = y;
    SetBasePointCtrlValue(x, y, zvCheckFixed);
    UpdateMacroPlace();
  }
  return true;
}

// The base point on the curve under the cursor, and the hole's angle there; a click fixes the
// point (and, by the normal, the angle).
std::wstring HoleBase::PlaceOnCurve(double x, double y, bool click) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::ICurve2DPtr curve2D = curve ? curve->GetCurve2D() : nullptr;
  const zvapi::IPropertyEditPtr angleEdit = Edit(IDS_ANGLE);
  const bool angleFixed = angleEdit && angleEdit->GetCheckState() == zvCheckFixed;
  double& bx = m_baseParam.xBase;
  double& by = m_baseParam.yBase;
  double px = x, py = y, t = 0, tangent = 0;
  // If the projection fails, the base point keeps its former position instead of jumping to the
  // cursor.
  if (curve2D && curve2D->Project(x, y, px, py, t, tangent)) {
    bx = px;
    by = py;
  }
  const double angN = CurveAngleAt(curve, bx, by);
  // The normal has two directions; the one on the cursor's side is taken. With a normal of 90 and
  // the cursor on the other side of the curve, the hole points to 270.
  const double side = LocalX(bx, by, angN, x, y) >= 0 ? angN : OppositeAngle(angN);
  SetBasePointCtrlValue(bx, by, click ? std::optional(zvCheckFixed) : std::nullopt);
  // An angle the user has fixed is kept relative to the curve: m_slopeAngle stays and the absolute
  // angle is worked out anew as the normal turns along the curve. In the other branch the absolute
  // angle comes first and the slope is derived from it.
  if (angleFixed && !IsByNormal()) {
    m_baseParam.angle = CalcAbsAngle(angN, m_slopeAngle);
    SetAngleCtrlValue(m_baseParam.angle);
  } else {
    m_baseParam.angle = side;
    m_slopeAngle = CalcSlopeAngle(angN, m_baseParam.angle);
    // Without the by-normal setting the click fixes just the point, so the angle can still be
    // chosen.
    SetAngleCtrlValue(m_baseParam.angle,
                      click && IsByNormal() ? std::optional(zvCheckFixed) : std::nullopt);
  }
  RedrawMacroPhantom();
  return {};
}

// The direction (and, in side view, the length) from the base point to the cursor; a click
// fixes what a move shows.
std::wstring HoleBase::PlaceAngle(double& x, double& y, bool click) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const bool sideView = m_baseParam.view == hv_sideView;
  const zvapi::IPropertyEditPtr lengthEdit = IsHole() ? Edit(IDS_L1) : nullptr;
  // The length follows the cursor only for a hole in side view whose length control exists and is
  // not fixed; for an external thread lengthEdit is null.
  const bool lengthFree = lengthEdit && lengthEdit->GetCheckState() != zvCheckFixed && sideView;
  const std::optional<CheckStateEnum> mark = click ? std::optional(zvCheckFixed) : std::nullopt;
  // On a curve and off the normal, the slope to the curve changes with the cursor, so the contents
  // are drawn again instead of just being moved.
  bool redraw = curve && !IsByNormal() && sideView;
  CorrectByCursorStep(x, y);
  if (curve && IsByNormal()) {
    // The axis stays along the normal; a move behind it turns the hole round.
    if (!click && LocalX(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, x, y) < 0) {
      Flip();
      redraw = true;
    }
    if (click) SetAngleCtrlValue(m_baseParam.angle, zvCheckFixed);
  } else {
    m_baseParam.angle = DirectionTo(x, y);
    if (curve)
      m_slopeAngle = CalcSlopeAngle(CurveAngleAt(curve, m_baseParam.xBase, m_baseParam.yBase),
                                    m_baseParam.angle);
    SetAngleCtrlValue(m_baseParam.angle, mark);
  }
  if (lengthFree) {
    double length = CursorLength(curve, x, y);
    // Rounding comes before CorrectLenght, so the length limits have the last word; in the other
    // order rounding could bring the length below the least one again.
    CorrectLengthByCursorStep(length);
    CorrectLenght(length);
    SetLength(length);
    SetLengthCtrlValue(length, mark);
    RedrawMacroPhantom();
    return LoadStrFormat(IDS_CURSTXT_LENGTH_ANGLE, GetLength(), m_baseParam.angle);
  }
  if (redraw)
    RedrawMacroPhantom();
  else
    UpdateMacroPlace();
  return LoadStrFormat(IDS_CURSTXT_ANGLE, m_baseParam.angle);
}

// The axial length to the cursor. A click keeps what the move showed: rounded by the cursor step
// and held to the kind's least length.
std::wstring HoleBase::PlaceLength(double& x, double& y, bool click) {
  const double bx = m_baseParam.xBase, by = m_baseParam.yBase;
  CorrectByCursorStep(x, y);
  // The hole turns towards the cursor first, because the distance below has no sign. With the base
  // at (0, 0) and angle 0, a cursor at (-30, 40) turns the axis to 180 and gives a length of 30.
  if (LocalX(bx, by, m_baseParam.angle, x, y) < 0) Flip();
  // The distance to the line through the base point across the axis is the cursor's component
  // along the axis; its sideways offset does not count.
  double length = DistancePointLine(bx, by, x, y, Angle360(m_baseParam.angle + 90));
  CorrectLengthByCursorStep(length);
  CorrectLenght(length);
  SetLength(length);
  SetLengthCtrlValue(length, click ? std::optional(zvCheckFixed) : std::nullopt);
  RedrawMacroPhantom();
  return LoadStrFormat(IDS_CURSTXT_LENGTH, length);
}

// Enter was pressed: the hole is stored at the click.
bool HoleBase::CreateAtClick(double& x, double& y) {
  CorrectByCursorStep(x, y);
  StoreTmpElement(x, y);
  // False in edit mode makes Placement2DChange return at once, without deriving a further state.
  return !IsEditMode();
}

// Finds the move and click handlers of a state. The table is static, so the returned pointer stays
// valid; null means the state is not listed, and a null handler means that the state does nothing
// of its own for that event.
const HoleBase::PlacementState* HoleBase::PlacementOf(ProcessState state) {
  using Move = std::wstring (*)(HoleBase&, double&, double&);
  using Click = bool (*)(HoleBase&, double&, double&);
  static constexpr Move kFollowPoint = [](HoleBase& h, double& x, double& y) {
    return h.FollowPoint(x, y);
  };
  static constexpr Click kFixPoint = [](HoleBase& h, double& x, double& y) {
    return h.FixPoint(x, y);
  };
  static constexpr PlacementState kStates[] = {
      {ps_GetPoint, kFollowPoint, kFixPoint},
      {ps_GetAngle, [](HoleBase& h, double& x, double& y) { return h.PlaceAngle(x, y, false); },
       [](HoleBase& h, double& x, double& y) {
         h.PlaceAngle(x, y, true);
         return true;
       }},
      {ps_GetLength, [](HoleBase& h, double& x, double& y) { return h.PlaceLength(x, y, false); },
       [](HoleBase& h, double& x, double& y) {
         h.PlaceLength(x, y, true);
         return true;
       }},
      {ps_GetPointOnCurve,
       [](HoleBase& h, double& x, double& y) { return h.PlaceOnCurve(x, y, false); },
       [](HoleBase& h, double& x, double& y) {
         h.PlaceOnCurve(x, y, true);
         return true;
       }},
      // Ready: a click is the tail's (on the phantom it stores the hole).
      {ps_readyToCreate, nullptr, nullptr},
      {ps_Create, nullptr, [](HoleBase& h, double& x, double& y) { return h.CreateAtClick(x, y); }},
      {ps_FindCurve, kFollowPoint, kFixPoint},
  };
  for (const PlacementState& s : kStates)
    if (s.state == state) return &s;
  return nullptr;
}

// Entry for cursor events. A move runs the state's move handler and shows its text; a click runs
// the click handler, derives the next state with CheckProcState and may store the hole. Handlers
// take x and y by reference, so the steps after them see the corrected point.
bool HoleBase::Placement2DChange(double x, double y, double angle, bool dynamic) {
  if (!m_process) return false;
  if (m_copyObjPropsMode) return CopyPropsPlacement2DChange(x, y, angle, dynamic);
  const PlacementState* state = PlacementOf(m_processState);
  if (dynamic) {
    m_process->SetCursorText(state && state->move ? state->move(*this, x, y) : std::wstring());
    return true;
  }
  bool notify = !m_valid;
  // An invalid hole fixes nothing; the state is derived again and the user told.
  if (m_valid && state && state->click && !state->click(*this, x, y)) return false;
  if (m_processState == ps_readyToCreate) {
    double cx = x, cy = y;
    CorrectByCursorStep(cx, cy);
    double lx = cx, ly = cy;
    // HitTest is given the cursor in the hole's own frame, so the phantom is hit correctly
    // wherever it is placed and however it is turned.
    ToFrame(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle, lx, ly);
    const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
    const double aperture = doc2D ? doc2D->GetPickAperture() : 0;
    const bool onPhantom = m_refMacr && m_refMacr->HitTest(lx, ly, aperture);
    if (onPhantom && m_valid) {
      StoreTmpElement(cx, cy);
      if (IsEditMode()) return false;
    }
    // Replaces the earlier value: in this state an invalid hole is reported only when the click
    // was on the phantom, not beside it.
    notify = onPhantom && !m_valid;
  }
  // CheckProcState has to stand first: the following conditions may fail, but the state must be
  // derived after the click in any case. With automatic creation a valid hole is stored as soon as
  // the state allows it, without another click.
  if (CheckProcState(true) && m_autoReduce && m_valid) {
    CorrectByCursorStep(x, y);
    StoreTmpElement(x, y);
  }
  if (notify)
    LibMessage(IDS_ERROR_INVALID_HOLE_PARAMS, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
  return true;
}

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
    // A host call that throws while the phantom is drawn leaves no half of it behind.
    const zl::IfThrown dropPhantom([this] {
      m_phantomGroup->CloseForDrawing();
      m_phantomGroup->ReleaseObjects(true);
      // Other methods test m_refMacr before using it, so clearing it keeps them from touching a
      // macro whose objects have been released.
      m_refMacr.reset();
    });
    m_phantomGroup->OpenForDrawing();
    const zvapi::IDrawingContainerPtr view =
        zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D));
    const zvapi::IMacroObjectsPtr macros = view ? view->GetMacroObjects() : nullptr;
    m_refMacr = macros ? macros->Add() : nullptr;
    if (m_refMacr) {
      GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(m_refMacr));
      const zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr);
      if (object) object->Update();
      // The position and angle are given as the macro's placement, which lets FollowPoint later
      // move the phantom without drawing it again.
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

// Redraws the contents of the existing phantom macro, which is lighter than RedrawPhantom. Without
// a macro only the changed flag is cleared.
void HoleBase::RedrawMacroPhantom() {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (!doc2D || !m_refMacr) {
    m_changed = false;
    return;
  }
  DrawInto(m_refMacr);
  UpdateMacroPlace();
  m_changed = false;
}

// Draws into a temporary group first and swaps the result into the macro afterwards. If nothing
// was drawn the macro keeps its former contents and the result is false.
bool HoleBase::DrawInto(const zvapi::IMacroObjectPtr& macro) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IDrawingGroupsPtr groups = doc2D ? doc2D->GetDrawingGroups() : nullptr;
  const zvapi::IDrawingGroupPtr group = groups ? groups->NewGroup(true, L"") : nullptr;
  if (!group || !macro) return false;
  // Runs only when a host call throws, so that the temporary group does not stay open in the
  // document.
  const zl::IfThrown dropGroup([&group] {
    group->CloseForDrawing();
    group->ReleaseObjects(true);
    group->Remove();
  });
  group->OpenForDrawing();
  GetGroup(zvapi::QueryPtr<zvapi::IDrawingContainer>(ActiveViewOf(doc2D)));
  group->CloseForDrawing();
  const bool drawn = !group->GetObjects({zvapi::zvAllObj}).empty();
  if (drawn) {
    macro->ReplaceContents({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)});
    if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(macro))
      object->Update();
    // The objects have just been handed over to the macro, hence false here where the failure path
    // passes true.
    group->ReleaseObjects(false);
  }
  group->Remove();
  return drawn;
}
