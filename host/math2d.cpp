#include "host/math2d.h"

#include <algorithm>
#include <cmath>

namespace host {

const geo::Curve* CurveOf(zvapi::ICurve2D* curve) {
  auto* own = dynamic_cast<CurveObject*>(curve);
  return own ? &own->Curve() : nullptr;
}

std::vector<double> CurveObject::Intersect(const zvapi::ICurve2DPtr& other) {
  const geo::Curve* theirs = CurveOf(other.get());
  if (!theirs) return {};
  std::vector<double> flat;
  for (geo::Pt p : geo::Intersect(m_curve, *theirs)) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  return flat;
}

double CurveObject::DistanceToPoint(double x, double y) { return geo::Distance(m_curve, {x, y}); }

bool CurveObject::Project(double x, double y, double& px, double& py, double& t, double& angle) {
  const geo::Projection p = geo::Project(m_curve, {x, y});
  px = p.point.x;
  py = p.point.y;
  t = p.t;
  angle = p.angle;
  return true;
}

bool CurveObject::PointOn(double t, double& x, double& y) {
  if (!std::isfinite(t) || t < geo::ParamMin(m_curve) || t > geo::ParamMax(m_curve)) return false;
  const geo::Pt p = geo::PointAt(m_curve, t);
  x = p.x;
  y = p.y;
  return true;
}

double CurveObject::GetNormalAtPoint(double x, double y) {
  return geo::NormalAt(m_curve, geo::Project(m_curve, {x, y}).t);
}

double CurveObject::GetNormalAtParam(double t) {
  if (!std::isfinite(t)) return 0;
  return geo::NormalAt(m_curve, std::clamp(t, geo::ParamMin(m_curve), geo::ParamMax(m_curve)));
}

double CurveObject::GetLengthBetween(double t1, double t2) {
  if (!std::isfinite(t1) || !std::isfinite(t2)) return 0;
  return geo::LengthBetween(m_curve, t1, t2);
}

bool CurveObject::MovePointAlong(double& x, double& y, double distance, int direction, int mode) {
  if (mode != 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(distance)) return false;
  const double t = geo::Project(m_curve, {x, y}).t;
  const std::optional<double> after =
      geo::ParamAfter(m_curve, t, direction < 0 ? -distance : distance);
  if (!after) return false;
  const geo::Pt p = geo::PointAt(m_curve, *after);
  x = p.x;
  y = p.y;
  return true;
}

zvapi::ICurve2DPtr Math2D::CreateLine(double x, double y, double angle) {
  return zvapi::ICurve2DPtr(new CurveObject(geo::Line{{x, y}, angle}));
}

zvapi::ICurve2DPtr Math2D::CreateLineSeg(double x1, double y1, double x2, double y2) {
  return zvapi::ICurve2DPtr(new CurveObject(geo::Segment{{x1, y1}, {x2, y2}}));
}

zvapi::ICurve2DPtr Math2D::CreateCircle(double xc, double yc, double radius) {
  if (!(radius > 0)) return nullptr;
  return zvapi::ICurve2DPtr(new CurveObject(geo::Circle{{xc, yc}, radius}));
}

zvapi::ICurve2DPtr Math2D::CreateArc(double xc, double yc, double radius, double angle1,
                                     double angle2, bool clockwise) {
  if (!(radius > 0)) return nullptr;
  return zvapi::ICurve2DPtr(new CurveObject(geo::Arc{{xc, yc}, radius, angle1, angle2, clockwise}));
}

double Math2D::DistancePntPnt(double x1, double y1, double x2, double y2) {
  return geo::Distance({x1, y1}, {x2, y2});
}

double Math2D::GetAngle(double x1, double y1, double x2, double y2) {
  return geo::DirectionAngle({x1, y1}, {x2, y2});
}

bool Math2D::IsPointsCoincidence(double x1, double y1, double x2, double y2) {
  return geo::Coincide({x1, y1}, {x2, y2});
}

bool Math2D::CalcInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>&,
                         const zvapi::IInertiaPropertiesPtr&,
                         const zvapi::IInertiaPropertiesCalculateParamPtr&) {
  return false;
}

bool Math2D::CalcMassInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>&,
                             const zvapi::IMassInertiaPropertiesPtr&,
                             const zvapi::IMassInertiaPropertiesCalculateParamPtr&) {
  return false;
}

}  // namespace host
