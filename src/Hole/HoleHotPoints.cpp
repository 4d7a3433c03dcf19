// The hole base's hot points: the base point and the rotation point.
#include "Hole/HoleBase.h"
#include "Tolerances.h"

#include <cmath>

#include "IfThrown.h"
#include "LibFunctions.h"
#include "zellib.h"

// ---- Hot points ----------------------------------------------------------------------------

bool HoleBase::Get(int index, zvapi::IObject2DHotPoint& hotPoint) {
  // Both hot points share the height m_y0 in the object's frame; the kind decides how far along x
  // the rotation point sits.
  if (index == 0) {
    hotPoint.SetX(m_x0);
    hotPoint.SetY(m_y0);
    return true;
  }
  if (index == 1) {
    hotPoint.SetX(GetAngleHPointLocation());
    hotPoint.SetY(m_y0);
    hotPoint.SetCursor(CURSOR_ROTATE);
    return true;
  }
  return false;
}

void HoleBase::SetPlacement(double x, double y, double angle) {
  if (!m_refMacr) return;
  double px = 0, py = 0, pa = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(px, py, pa, mirror);
  // A move and a turn in the object's own frame, whose x the mirror negates.
  const double lx = mirror ? -x : x;
  // The move is turned from the object's frame into the drawing. With pa = 90 and no mirror, a
  // move of (10, 0) adds 10 to py; mirrored, it takes 10 away. The turn changes sign too: at pa =
  // 30, a mirrored turn of 40 gives -10, stored as 350.
  const double c = std::cos(pa * M_PI / 180), s = std::sin(pa * M_PI / 180);
  m_refMacr->SetPlacement(px + c * lx - s * y, py + s * lx + c * y,
                          Angle360(pa + (mirror ? -angle : angle)), mirror);
  if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(m_refMacr))
    object->Update();
}

bool HoleBase::Set(int index, double x, double y) {
  // A drag that a host call breaks off leaves the hole as it was: place, drawing and record.
  const BaseHoleParam keptParam = m_baseParam;
  const double keptSlope = m_slopeAngle;
  const bool keptOnCurve = m_validOnCurve, keptMirror = m_mirrorSymmetry;
  double px = 0, py = 0, pa = 0;
  bool mirror = false;
  if (m_refMacr) m_refMacr->GetPlacement(px, py, pa, mirror);
  // The guard stands before the first change. It refers to the outer px, py and pa, the place read
  // before the drag; the pair of the same names in the curve branch is separate.
  const zl::IfThrown restore([&] {
    m_baseParam = keptParam;
    m_slopeAngle = keptSlope;
    m_validOnCurve = keptOnCurve;
    m_mirrorSymmetry = keptMirror;
    if (!m_refMacr) return;
    m_refMacr->SetPlacement(px, py, pa, mirror);
    RedrawMacro();
  });
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (index == 0) {
    const zvapi::ICurve2DPtr curve2D = curve ? curve->GetCurve2D() : nullptr;
    if (curve2D && m_refMacr) {
      // The base point slides to the curve's point nearest the drag; the slope stays.
      double wx = x, wy = y;
      // The drag arrives in the object's frame, but the curve is projected onto in drawing
      // coordinates.
      FromFrame(wx, wy);
      double px = wx, py = wy, t = 0, tangent = 0;
      // Without a projection the drag counts as handled and the hole stays where it was.
      if (!curve2D->Project(wx, wy, px, py, t, tangent)) return true;
      m_baseParam.xBase = px;
      m_baseParam.yBase = py;
      // The curve may run in another direction at the new point, so the absolute angle is worked
      // out again from the kept slope.
      m_baseParam.angle = CalcAbsAngle(CurveAngleAt(curve, px, py), m_slopeAngle);
      UpdateMacroPlace();
      // The point has just been put on the curve, so a hole that had left it fits again.
      m_validOnCurve = true;
      RedrawMacro();
      return true;
    }
    // Without a curve the drag point, being in the object's own frame, is itself the distance to
    // move.
    SetPlacement(x, y, 0);
    return true;
  }
  if (index == 1) {
    // The direction of the drag point in the object's frame is the turn to add: (0, 5) gives 90,
    // so an unmirrored hole at 30 goes to 120.
    const double a = math ? math->GetAngle(0, 0, x, y) : Angle360(std::atan2(y, x) * 180 / M_PI);
    SetPlacement(0, 0, a);
    if (curve && m_refMacr) {
      // SetPlacement changed only the macro object, so the record reads its place back before the
      // slope is taken.
      m_refMacr->GetPlacement(m_baseParam.xBase, m_baseParam.yBase, m_baseParam.angle,
                              m_mirrorSymmetry);
      double sx = m_baseParam.xBase, sy = m_baseParam.yBase;
      // A hole off its curve has no curve angle at its base point; the place kept in the storage
      // is used instead.
      if (!m_validOnCurve) GetPlaceOnCurveFromStorage(sx, sy);
      m_slopeAngle = CalcSlopeAngle(CurveAngleAt(curve, sx, sy), m_baseParam.angle);
      // Slopes of 0 and 180 both lie along the normal, towards opposite sides of the curve.
      m_baseParam.byNormal = IsEqDbl(m_slopeAngle, 0, zl::tol::kSlopeAlongNormal) ||
                             IsEqDbl(m_slopeAngle, 180, zl::tol::kSlopeAlongNormal);
      if (m_validOnCurve)
        RedrawMacro();
      else
        SaveSlopeAngleToStorage(m_slopeAngle);
    }
    return true;
  }
  return false;
}

std::wstring HoleBase::GetCursorTextEx(int index) {
  if (!m_refMacr) return {};
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(x, y, angle, mirror);
  // Rounding residue is shown as a plain zero, without a stray minus sign.
  if (std::abs(x) <= zl::tol::kHotPointZero) x = 0;
  if (std::abs(y) <= zl::tol::kHotPointZero) y = 0;
  if (index == 0) return LoadStrFormat(IDS_CURSTXT_BASE_POINT, x, y);
  if (index == 1) return LoadStrFormat(IDS_CURSTXT_ANGLE, angle);
  return {};
}

bool HoleBase::HotPointPrepare(int index) {
  const zvapi::IDrawingObjectPtr curve = GetBaseCurve();
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (index != 1 || !curve || !m_validOnCurve || !m_refMacr || !doc2D || !math) return true;
  doc2D->SetRedraw(false);
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
  m_refMacr->GetPlacement(x, y, angle, mirror);
  // The line through the base point shows the curve angle during the turn. It is kept in
  // m_phanLine for HotPointComplete to delete.
  m_phanLine = zvapi::QueryPtr<zvapi::ILine>(math->CreateLine(x, y, CurveAngleAt(curve, x, y)));
  doc2D->SetRedraw(true);
  return true;
}

// The line is removed whether or not the drag succeeded, hence the unnamed argument.
bool HoleBase::HotPointComplete(int index, bool) {
  const zvapi::IZelvraDocument2DPtr doc2D = GetZelvraDocument2D();
  if (index != 1 || !m_phanLine || !doc2D) return true;
  doc2D->SetRedraw(false);
  if (zvapi::IDrawingObjectPtr line = zvapi::QueryPtr<zvapi::IDrawingObject>(m_phanLine))
    line->Delete();
  m_phanLine = nullptr;
  doc2D->SetRedraw(true);
  return true;
}
