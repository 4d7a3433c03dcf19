// Closure checks of the curves of the active view (41), of the selection (42) and of the
// base-style curves (43): the open ends are marked with points the user keeps or discards.
#pragma once

#include <functional>
#include <vector>

#include "zvapi/zvapi.h"
#include "Tolerances.h"

void AllDocument();
void SelectArea();
void AllStileBase();

// A point of the plane.
struct MathPointParam {
  double x = 0;
  double y = 0;
};

// The curve types the check examines, and the composites it takes apart.
inline bool IsTestedCurve(int objType) {
  switch (objType) {
    case zvapi::zvDrLineSeg:
    case zvapi::zvDrCircle:
    case zvapi::zvDrArc:
    case zvapi::zvDrBezier:
    case zvapi::zvDrContour:
    case zvapi::zvDrPolyline:
    case zvapi::zvDrEllipse:
    case zvapi::zvDrNurbs:
    case zvapi::zvDrEllipseArc:
    case zvapi::zvDrRectangle:
    case zvapi::zvDrRegularPolygon:
    case zvapi::zvDrEquid:
    case zvapi::zvDrSpecialCurve:
    case zvapi::zvDrNurbsByPoints:
    case zvapi::zvDrConicCurve: return true;
    default: return false;
  }
}

inline bool IsCompositeObj(int objType) {
  return objType == zvapi::zvDrContour || objType == zvapi::zvDrEquid;
}

// count points along the curve by arc length: an open curve's start, its inner points and its
// end; a closed curve's start and its inner points. A failed move adds nothing.
std::vector<MathPointParam> zvPointsOnCurve(const zvapi::ICurve2DPtr& curve, int count);
// The same points appended to a list.
void zvPointsOnCurve(const zvapi::ICurve2DPtr& curve, int count,
                     std::vector<MathPointParam>& points);

// Whether two ends are one point: the host's answer.
using EndsCoincide = std::function<bool(const MathPointParam&, const MathPointParam&)>;

// The ends to report, in end-list order: end i is compared with the later ends not yet taken, in
// ascending order, by `coincide`; it is reported unless exactly one of them coincides with it.
// Only ends nearer than tol::kEndsMeet to each other in x and y are compared: `coincide` must
// accept nothing farther apart. An end with a coordinate that is not finite meets nothing.
std::vector<size_t> MatchEnds(const std::vector<MathPointParam>& ends,
                              const EndsCoincide& coincide);
