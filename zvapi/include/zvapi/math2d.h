// The host's 2D math service and the mathematical curves it and the drawing objects hand out.
// Angles are degrees; direction angles lie in [0, 360).
#pragma once

#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"

namespace zvapi {

// A curve in the plane. Parameters run from the start of the curve; an infinite line's from
// minus to plus infinity through its point.
struct ICurve2D : IAPIObject {
  ZV_INTERFACE_ID(L"4158BD55-C87A-4DE2-AAC2-4B9137D3D371");
  // Intersection points with another curve, x and y of each in turn, ordered along this curve
  // from its start; a tangency or a shared end point counts once. Empty for none.
  virtual std::vector<double> Intersect(const ICurve2DPtr& other) = 0;
  // Shortest distance of a point from the curve.
  virtual double DistanceToPoint(double x, double y) = 0;
  // The nearest point of the curve, its parameter and the curve's direction there.
  virtual bool Project(double x, double y, double& px, double& py, double& t, double& angle) = 0;
  virtual bool IsClosed() = 0;
  virtual double GetLength() = 0;
  virtual double GetParamMin() = 0;
  virtual double GetParamMax() = 0;
  virtual bool PointOn(double t, double& x, double& y) = 0;
};

struct IMath2D : IAPIObject {
  ZV_INTERFACE_ID(L"29B40C65-1AEF-4031-B9A8-A96031FA5820");
  // Temporary curves: they belong to no document.
  virtual ICurve2DPtr CreateLine(double x, double y, double angle) = 0;
  virtual ICurve2DPtr CreateLineSeg(double x1, double y1, double x2, double y2) = 0;
  virtual ICurve2DPtr CreateCircle(double xc, double yc, double radius) = 0;
  virtual ICurve2DPtr CreateArc(double xc, double yc, double radius, double angle1, double angle2,
                                bool clockwise) = 0;
  virtual double DistancePntPnt(double x1, double y1, double x2, double y2) = 0;
  // Direction from the first point to the second, in [0, 360); 0 for coinciding points.
  virtual double GetAngle(double x1, double y1, double x2, double y2) = 0;
  // Whether two points coincide within the host's tolerance.
  virtual bool IsPointsCoincidence(double x1, double y1, double x2, double y2) = 0;
};
using IMath2DPtr = SmartPtr<IMath2D>;

}  // namespace zvapi
