// The 2D math service of the stand-in host and its curve objects, on the geometry module.
#pragma once

#include <array>

#include "host/calculator.h"
#include "host/geometry.h"
#include "host/object.h"
#include "zvapi/application.h"
#include "zvapi/math2d.h"

namespace host {

// A curve handed out by the host: a temporary curve of the math service, or the curve of a
// drawing object at the moment it was asked for. Its parameter is the geometry's plus an offset
// (an elliptic arc's parameter is its eccentric angle, which starts at T1).
class CurveObject : public Object<zvapi::ICurve2D> {
 public:
  explicit CurveObject(geo::Curve curve, double paramOffset = 0)
      : m_curve(std::move(curve)), m_offset(paramOffset) {}
  const geo::Curve& Curve() const { return m_curve; }

  std::vector<double> Intersect(const zvapi::ICurve2DPtr& other) override;
  double DistanceToPoint(double x, double y) override;
  bool Project(double x, double y, double& px, double& py, double& t, double& angle) override;
  bool IsClosed() override { return geo::IsClosed(m_curve); }
  double GetLength() override { return geo::Length(m_curve); }
  // An infinite line has no ends: asking for one sets the last error (1) and answers 0.
  double GetParamMin() override;
  double GetParamMax() override;
  bool PointOn(double t, double& x, double& y) override;
  bool IsSelfIntersect() override { return geo::IsSelfIntersect(m_curve); }
  double GetNormalAtPoint(double x, double y) override;
  double GetNormalAtParam(double t) override;
  double GetLengthBetween(double t1, double t2) override;
  bool MovePointAlong(double& x, double& y, double distance, int direction, int mode) override;
  double GetArcLength(double x1, double y1, double x2, double y2) override;

 private:
  geo::Curve m_curve;
  double m_offset;
};

// The host's curve of any ICurve2D it handed out; null for a curve of someone else's.
const geo::Curve* CurveOf(zvapi::ICurve2D* curve);

class InertiaProperties : public Object<zvapi::IInertiaProperties, zvapi::IZelvraAPIObject> {
 public:
  double GetArea() override { return value.area; }
  double GetXc() override { return value.xc; }
  double GetYc() override { return value.yc; }
  double GetJx() override { return value.jx; }
  double GetJy() override { return value.jy; }
  double GetJxy() override { return value.jxy; }
  geo::Inertia value;
};

class InertiaSettings
    : public Object<zvapi::IInertiaPropertiesCalculateParam, zvapi::IZelvraAPIObject> {
 public:
  int GetLengthUnits() override { return units; }
  void SetLengthUnits(int u) override { units = u; }
  int GetAccuracy() override { return accuracy; }
  void SetAccuracy(int a) override { accuracy = a; }
  int units = zvapi::zvLUnSM, accuracy = 0;
};

class MassInertiaProperties
    : public Object<zvapi::IMassInertiaProperties, zvapi::IZelvraAPIObject> {
 public:
  double GetMass() override { return mass; }
  double GetXc() override { return xc; }
  double GetYc() override { return yc; }
  double mass = 0, xc = 0, yc = 0;
};

// Six settings kept by position (1 to 6): of a parametrization, of a copy of objects.
template <class Settings>
class PositionalSettings : public Object<Settings, zvapi::IZelvraAPIObject> {
 public:
  PositionalSettings() = default;
  explicit PositionalSettings(const std::array<double, 6>& start) : settings(start) {}
  void SetSetting(int position, double value) override {
    if (position >= 1 && position <= 6) settings[size_t(position - 1)] = value;
  }
  double GetSetting(int position) override {
    return position >= 1 && position <= 6 ? settings[size_t(position - 1)] : 0;
  }
  std::array<double, 6> settings = {0, 0, 0, 0, 0, 0};
};
using ParametrizationSettings = PositionalSettings<zvapi::IParametrizationParam>;
// A new copy's settings leave the copy where its source is: no shift, scale 1, no turn.
using CopySettings = PositionalSettings<zvapi::ICopyObjectParam>;

class MassInertiaSettings
    : public Object<zvapi::IMassInertiaPropertiesCalculateParam, zvapi::IZelvraAPIObject> {
 public:
  void SetLengthUnits(int u) override { units = u; }
  void SetMassUnits(int u) override { massUnits = u; }
  void SetDensity(double d) override { density = d; }
  void SetLength(double l) override { length = l; }
  void SetAccuracy(int a) override { accuracy = a; }
  void SetCentroidFrame(int f) override { frame = f; }
  int units = zvapi::zvLUnMM, massUnits = zvapi::zvMUnKG, accuracy = 0, frame = 0;
  double density = 1, length = 1;
};

// The parameter and result objects a document makes on request; null for other kinds.
zvapi::IZelvraAPIObjectPtr MakeHostObject(zvapi::ZelvraAPIObjectTypeEnum kind);

// The region of a list of objects (groups taken apart) in millimetres, as the inertia
// calculations see it.
geo::Fault MeasureRegion(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, geo::Inertia& out);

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
  void MovePoint(double& x, double& y, double angle, double distance) override;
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
