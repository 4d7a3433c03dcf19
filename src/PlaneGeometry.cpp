/*
 * Small stateless functions that take angles in degrees and convert them on each call; MovePoint
 * and SnapLengthToStep write their result back into their arguments.
 */
#include "PlaneGeometry.h"
#include "Tolerances.h"

#include <cmath>
#include <cstdint>

void MovePoint(double& x, double& y, double angle, double length) {
  const double r = angle * kDegToRad;
  x += std::cos(r) * length;
  y += std::sin(r) * length;
}

double TanD(double angle) { return std::tan(angle * kDegToRad); }

double AtanD(double tan) { return std::atan(tan) * 180.0 / 3.141592653589793; }

bool IsEqDbl(double a, double b, double eps) { return std::abs(a - b) <= eps; }

namespace zl {

bool SnapLengthToStep(double& length, double step) {
  if (!std::isfinite(step) || !(step > 0)) return false;
  // Counts whole half steps, dropping the rest. With step 5, 7.4 gives 2 and snaps to 5, while 7.6
  // gives 3 and snaps to 10.
  const double halfSteps = std::trunc(length / (step * 0.5));
  // A count outside int32 (or not a number) has no step of its own to go to.
  if (!(halfSteps >= double(INT32_MIN) && halfSteps <= double(INT32_MAX))) return false;
  const int32_t h = int32_t(halfSteps);
  int32_t k = h / 2;
  // An odd count lies at or past the midpoint, so it moves away from zero: -7.5 gives -3, then -2,
  // then -10.
  if (h % 2 != 0) k += h > 0 ? 1 : -1;
  const double old = length;
  length = step * k;
  return std::abs(length - old) > tol::kSnappedLengthMoved;
}

double DistancePointLine(double x, double y, double x1, double y1, double angle1) {
  const double r = angle1 * kDegToRad;
  return std::abs(std::cos(r) * (y - y1) - std::sin(r) * (x - x1));
}

bool CornersCoincide(double x1, double y1, double x2, double y2) {
  return std::abs(x1 - x2) <= kCornerTolerance && std::abs(y1 - y2) <= kCornerTolerance;
}

}  // namespace zl
