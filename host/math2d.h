// The 2D math service of the stand-in host and its curve objects, on the geometry module.
#pragma once

#include "host/calculator.h"
#include "host/geometry.h"
#include "host/object.h"
#include "zvapi/application.h"
#include "zvapi/math2d.h"

namespace host {

// A curve handed out by the host: a temporary curve of the math service, or the curve of a
// drawing object at the moment it was asked for.
class CurveObject : public Object<zvapi::ICurve2D> {
 public:
  explicit CurveObject(geo::Curve curve) : m_curve(curve) {}
  const geo::Curve& Curve() const { return m_curve; }

  std::vector<double> Intersect(const zvapi::ICurve2DPtr& other) override;
  double DistanceToPoint(double x, double y) override;
  bool Project(double x, double y, double& px, double& py, double& t, double& angle) override;
  bool IsClosed() override { return geo::IsClosed(m_curve); }
  double GetLength() override { return geo::Length(m_curve); }
  double GetParamMin() override { return geo::ParamMin(m_curve); }
  double GetParamMax() override { return geo::ParamMax(m_curve); }
  bool PointOn(double t, double& x, double& y) override;
  bool IsSelfIntersect() override { return geo::IsSelfIntersect(m_curve); }
  double GetNormalAtPoint(double x, double y) override;
  double GetNormalAtParam(double t) override;
  double GetLengthBetween(double t1, double t2) override;
  bool MovePointAlong(double& x, double& y, double distance, int direction, int mode) override;

 private:
  geo::Curve m_curve;
};

// The host's curve of any ICurve2D it handed out; null for a curve of someone else's.
const geo::Curve* CurveOf(zvapi::ICurve2D* curve);

class Math2D : public Object<zvapi::IMath2D> {
 public:
  zvapi::ICurve2DPtr CreateLine(double x, double y, double angle) override;
  zvapi::ICurve2DPtr CreateLineSeg(double x1, double y1, double x2, double y2) override;
  zvapi::ICurve2DPtr CreateCircle(double xc, double yc, double radius) override;
  zvapi::ICurve2DPtr CreateArc(double xc, double yc, double radius, double angle1, double angle2,
                               bool clockwise) override;
  double DistancePntPnt(double x1, double y1, double x2, double y2) override;
  double GetAngle(double x1, double y1, double x2, double y2) override;
  bool IsPointsCoincidence(double x1, double y1, double x2, double y2) override;
  bool CalcInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                   const zvapi::IInertiaPropertiesPtr& result,
                   const zvapi::IInertiaPropertiesCalculateParamPtr& settings) override;
  bool CalcMassInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                       const zvapi::IMassInertiaPropertiesPtr& result,
                       const zvapi::IMassInertiaPropertiesCalculateParamPtr& settings) override;
  double Evaluate(const std::wstring& text) override { return m_calculator.Evaluate(text); }
  void ClearVariables() override { m_calculator.Clear(); }

 private:
  Calculator m_calculator;
};

}  // namespace host

namespace host {

// The application's services beside the math service: the keyboard as the driver sets it.
class ApplicationServices : public Object<zvapi::IApplicationServices> {
 public:
  bool IsKeyDown(unsigned char virtualKey) override { return keysDown[virtualKey]; }
  bool keysDown[256] = {};
};

}  // namespace host
