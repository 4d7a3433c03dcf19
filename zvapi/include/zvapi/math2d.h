// The host's 2D math service and the mathematical curves it and the drawing objects hand out.
// Angles are degrees; direction angles lie in [0, 360).
#pragma once

#include <string>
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
  // Whether the curve meets itself anywhere but at the joints of its parts and the meeting ends
  // of a closed curve.
  virtual bool IsSelfIntersect() = 0;
  // The normal's direction (the tangent turned by 90) at the curve's point nearest to (x, y),
  // and at a parameter; [0, 360).
  virtual double GetNormalAtPoint(double x, double y) = 0;
  virtual double GetNormalAtParam(double t) = 0;
  // The length along the curve between two parameters.
  virtual double GetLengthBetween(double t1, double t2) = 0;
  // Moves a point of the curve along it by a distance: direction 1 toward growing parameter,
  // -1 back; mode 0 measures the distance along the curve. False, the point unchanged, when the
  // move would leave an open curve.
  virtual bool MovePointAlong(double& x, double& y, double distance, int direction, int mode) = 0;
  // Arc length from the curve's point nearest to the first point to the one nearest to the
  // second, along growing parameter (through the start of a closed curve).
  virtual double GetArcLength(double x1, double y1, double x2, double y2) = 0;
};

enum zvLengthUnitsEnum {
  zvLUnSM = 0,
  zvLUnMM = 1,
  zvLUnM = 2,
};

enum zvMassUnitsEnum {
  zvMUnGR = 0,
  zvMUnKG = 1,
};

// The result of a 2D inertia calculation: area, centroid, second moments about the centroidal
// axes parallel to x and y and the product of inertia, in the length unit asked for.
struct IInertiaProperties : IAPIObject {
  ZV_INTERFACE_ID(L"5BEB870F-8063-446B-A350-CA4A101ABDF2");
  virtual double GetArea() = 0;
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
  virtual double GetJx() = 0;
  virtual double GetJy() = 0;
  virtual double GetJxy() = 0;
};
using IInertiaPropertiesPtr = SmartPtr<IInertiaProperties>;

// Settings of a 2D inertia calculation: the length unit (centimetres unless set) and the
// accuracy (0: exact, the only one the host has).
struct IInertiaPropertiesCalculateParam : IAPIObject {
  ZV_INTERFACE_ID(L"27B90C61-00AE-4357-A990-1CCE8C91239D");
  virtual int GetLengthUnits() = 0;
  virtual void SetLengthUnits(int units) = 0;
  virtual int GetAccuracy() = 0;
  virtual void SetAccuracy(int accuracy) = 0;
};
using IInertiaPropertiesCalculateParamPtr = SmartPtr<IInertiaPropertiesCalculateParam>;

// The result of a mass-inertia calculation: the mass of a prism of the region, and the
// centroid in the coordinates of the current view.
struct IMassInertiaProperties : IAPIObject {
  ZV_INTERFACE_ID(L"F9C2730C-9DB9-4556-BEFD-2A74FDC2E5EB");
  virtual double GetMass() = 0;
  virtual double GetXc() = 0;
  virtual double GetYc() = 0;
};
using IMassInertiaPropertiesPtr = SmartPtr<IMassInertiaProperties>;

// Settings of a mass-inertia calculation: length and mass units, the density in g/cm3, the
// prism's length in the length unit, the accuracy (0: exact) and the frame of the centroid (0:
// the current view).
struct IMassInertiaPropertiesCalculateParam : IAPIObject {
  ZV_INTERFACE_ID(L"B2027D30-A1D7-4D50-97C6-0B12A86E90AD");
  virtual void SetLengthUnits(int units) = 0;
  virtual void SetMassUnits(int units) = 0;
  virtual void SetDensity(double density) = 0;
  virtual void SetLength(double length) = 0;
  virtual void SetAccuracy(int accuracy) = 0;
  virtual void SetCentroidFrame(int frame) = 0;
};
using IMassInertiaPropertiesCalculateParamPtr = SmartPtr<IMassInertiaPropertiesCalculateParam>;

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
  // Moves a point in place by a distance in the direction of an angle.
  virtual void MovePoint(double& x, double& y, double angle, double distance) = 0;
  // Area, centroid and moments of the region the objects bound: groups taken apart, loose pieces
  // joined into loops, loops nested even-odd. False, with all zero, for an open, crossing or
  // empty region.
  virtual bool CalcInertia(const std::vector<IZelvraAPIObjectPtr>& objects,
                           const IInertiaPropertiesPtr& result,
                           const IInertiaPropertiesCalculateParamPtr& settings) = 0;
  // The mass (area x length x density) and the centroid of the same region.
  virtual bool CalcMassInertia(const std::vector<IZelvraAPIObjectPtr>& objects,
                               const IMassInertiaPropertiesPtr& result,
                               const IMassInertiaPropertiesCalculateParamPtr& settings) = 0;
  // The calculator: + - * /, parentheses, names, "name = expression"; NaN for what it cannot
  // evaluate (an unknown name, an error, a division by zero). Variables last until cleared.
  virtual double Evaluate(const std::wstring& text) = 0;
  virtual void ClearVariables() = 0;
};
using IMath2DPtr = SmartPtr<IMath2D>;

}  // namespace zvapi
