// Plane geometry in degrees that needs no host: moving a point, tangents, comparison with a
// tolerance, the distance of a point from a line, the snapping of a length to a step.
#pragma once

#include "Tolerances.h"

// The degree-to-radian factor and back.
constexpr double kDegToRad = 0.017453292519943295;

void MovePoint(double& x, double& y, double angle, double length);
double TanD(double angle);
// Degrees in [-90, 90].
double AtanD(double tan);
// |a - b| <= eps; false when either is not a number.
bool IsEqDbl(double a, double b, double eps);

namespace zl {

// The multiple of step nearest to length, a length half way between two multiples going to the
// one further from zero. False, with length unchanged, when step is not finite and positive or
// the number of half steps does not fit a 32-bit integer; otherwise length becomes the multiple
// and the answer is whether it moved by more than tol::kSnappedLengthMoved.
bool SnapLengthToStep(double& length, double step);

// Distance of (x, y) from the infinite line through (x1, y1) at angle1 degrees.
double DistancePointLine(double x, double y, double x1, double y1, double angle1);

// Whether two corners coincide within tol::kCornersCoincide in both coordinates.
constexpr double kCornerTolerance = tol::kCornersCoincide;
bool CornersCoincide(double x1, double y1, double x2, double y2);

}  // namespace zl
