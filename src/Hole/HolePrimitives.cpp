// Drawing primitives of holes and the curve helpers of their placement.
#include "Hole/HoleBase.h"
#include "Tolerances.h"

#include <cmath>
#include <limits>
#include <vector>

#include "LibFunctions.h"
#include "zellib.h"

namespace {

// Guards the drawing functions below against NaN and infinite coordinates before anything reaches
// the host.
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The tolerance applies to x and y separately, not to the distance between the points.
bool SamePoint(double x1, double y1, double x2, double y2) {
  return IsEqDbl(x1, x2, zl::tol::kHoleSamePoint) && IsEqDbl(y1, y2, zl::tol::kHoleSamePoint);
}

}  // namespace

// The active view of a document, or null.
zvapi::IViewPtr ActiveViewOf(const zvapi::IZelvraDocument2DPtr& doc2D) {
  // Each step may yield null, and the null is passed on, so callers need a single check.
  const zvapi::IViewsAndLayersManagerPtr manager =
      doc2D ? doc2D->GetViewsAndLayersManager() : nullptr;
  const zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  return views ? views->GetActiveView() : nullptr;
}

// Null instead of a segment when a coordinate is not finite or the ends coincide; callers must
// expect it.
zvapi::ILineSegmentPtr LineSegZ(const zvapi::IDrawingContainerPtr& drawCont, double x1, double y1,
                                double x2, double y2, int style) {
  if (!Finite({x1, y1, x2, y2}) || SamePoint(x1, y1, x2, y2)) return nullptr;
  return LineSeg(drawCont, x1, y1, x2, y2, style);
}

zvapi::ICirclePtr CircleZ(const zvapi::IDrawingContainerPtr& drawCont, double xc, double yc,
                          double rad, int style) {
  // Zero and negative radii fail this test as well as tiny ones, so a degenerate size simply draws
  // no circle.
  if (!Finite({xc, yc, rad}) || !(rad > zl::tol::kLeastHoleRadius)) return nullptr;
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
  // The least radius here is a limit of its own, separate from that of CircleZ, so a drawn circle
  // does not guarantee a marker.
  if (!Finite({xc, yc, radius}) || !(radius > zl::tol::kLeastMarkerRadius)) return nullptr;
  const zvapi::IViewPtr view = ActiveViewOf(doc2D);
  if (!view) return nullptr;
  const zvapi::ICentreMarkerPtr marker =
      CentreMarker(symbCont, xc, yc, zvapi::zvCMTwoAxis, radius * view->GetScale());
  return zvapi::QueryPtr<zvapi::ICircleAxis>(marker);
}

// Picks the intersection nearest to the base point. False, with the result point untouched, when a
// curve is missing or they do not meet.
bool GetClosestPointOfCrvCrvIntersection(const zvapi::ICurve2DPtr& curve1,
                                         const zvapi::ICurve2DPtr& curve2, double basePointX,
                                         double basePointY, double& resultPointX,
                                         double& resultPointY) {
  if (!curve1 || !curve2) return false;
  const std::vector<double> points = curve1->Intersect(curve2);
  if (points.size() < 2) return false;
  const zvapi::IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  double minDist = std::numeric_limits<double>::max();
  // The points come as a flat list of x, y pairs. With the base at (0, 0), the list 3, 4, 1, 0
  // gives distances 5 and 1, so (1, 0) is returned; of equal distances the first wins.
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
// The point is projected onto the curve and compared with its projection, each coordinate within
// the tolerance; a failed projection counts as not on the curve.
bool IsPointOnCurve(zvapi::ICurve2DPtr curve, double x, double y) {
  if (!curve) return false;
  double px = 0, py = 0, t = 0, angle = 0;
  if (!curve->Project(x, y, px, py, t, angle)) return false;
  return IsEqDbl(x, px, zl::tol::kHoleOnCurve) && IsEqDbl(y, py, zl::tol::kHoleOnCurve);
}

bool IsCurrentSnap(const zvapi::IProcess2DPtr& process) {
  if (!process) return false;
  return process->GetObjectSnapState() != 0 || process->GetPointSnapState() != 0;
}

// obj is both input and output: the object highlighted by the last call comes in, the curve now
// under the cursor goes out. True only when a curve was found and highlighted.
bool FindAndLightObject(const zvapi::IZelvraDocument2DPtr& doc2D, double x, double y,
                        zvapi::IDrawingObjectPtr& obj, ProcessState processState,
                        const zvapi::IProcess2DPtr& process) {
  if (!doc2D) return false;
  const zvapi::IChooseManagerPtr choose = doc2D->GetChooseManager();
  // Done before any later return, so that the old highlight does not remain when the search is
  // skipped or finds nothing.
  if (obj && choose) choose->Unchoose({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj)});
  // An active snap takes precedence over curves, except while a base curve is being picked; obj
  // keeps its value on this path.
  if (processState != ps_FindCurve && IsCurrentSnap(process)) return false;
  zvapi::IZelvraAPIObjectPtr extra;
  zvapi::IDrawingObjectPtr found = doc2D->FindObject(x, y, doc2D->GetPickAperture(), extra);
  if (!found) {
    obj = nullptr;
    return false;
  }
  if (!zvapi::IsSameObject(found, obj)) obj = found;
  const zvapi::IViewPtr view = ActiveViewOf(doc2D);
  const zvapi::IViewPtr own = obj->GetView();
  // Only curves of the active view are accepted; an object from another view is treated as if
  // nothing had been found.
  if (!obj->IsCurve() || !view || !own || !zvapi::IsSameObject(own, view)) {
    obj = nullptr;
    return false;
  }
  if (choose) choose->Choose({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(obj)});
  return true;
}
