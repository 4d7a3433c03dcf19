/*
 * Answers plane geometry queries: positions, directions and lengths on curves, the making of such
 * curves, and the area and mass properties of regions bounded by drawing objects. Curve methods
 * leave the calculation to the geo functions, whose parameters differ from the caller's by
 * m_offset: it is added to those given out and taken off those received. Region methods flatten
 * groups into items, have loops built from them, measure in millimetres and convert last. Their
 * faults go to the current host's error object and are dropped when there is no host.
 */
#include "host/math2d.h"

#include "host/host.h"
#include "host/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <typeinfo>
#include <utility>

#include "host/host.h"

namespace host {

namespace {

// At a joint of two pieces of a chain (the meeting ends of a closed chain included): the
// tangents of the piece arriving and of the piece leaving it.
struct Joint {
  // In degrees.
  double arriving = 0, leaving = 0;
};

// Expects the curve's own parameter, without m_offset. Gives nothing for a curve that is no chain,
// for a chain of one piece, and away from the joints.
std::optional<Joint> JointAt(const geo::Curve& curve, double t) {
  const auto* chain = std::get_if<geo::Chain>(&curve);
  if (!chain || chain->parts.size() < 2) return std::nullopt;
  const double total = geo::ParamMax(curve);
  // Grows with the chain: 1e-9 up to a length of 1, 5e-6 at a length of 5000.
  const double tolerance = 1e-9 * std::max(1.0, total);
  const bool closed = geo::Distance(geo::StartOf(chain->parts.front()),
                                    geo::EndOf(chain->parts.back())) <= 1e-9;
  double at = 0;
  // Stops before the last piece, whose end is no inner joint. Pieces of length 3, 4 and 5 are
  // tested at 3 and 7; the ends at 0 and 12 count only when the chain is closed.
  for (size_t i = 0; i + 1 < chain->parts.size(); ++i) {
    at += geo::PieceLength(chain->parts[i]);
    if (std::fabs(t - at) <= tolerance)
      return Joint{geo::TangentAt(geo::CurveOf(chain->parts[i]),
                                  geo::ParamMax(geo::CurveOf(chain->parts[i]))),
                   geo::TangentAt(geo::CurveOf(chain->parts[i + 1]),
                                  geo::ParamMin(geo::CurveOf(chain->parts[i + 1])))};
  }
  if (closed && (t <= tolerance || t >= total - tolerance)) {
    const geo::Curve last = geo::CurveOf(chain->parts.back());
    const geo::Curve first = geo::CurveOf(chain->parts.front());
    return Joint{geo::TangentAt(last, geo::ParamMax(last)),
                 geo::TangentAt(first, geo::ParamMin(first))};
  }
  return std::nullopt;
}

}  // namespace

namespace {
// Not a mere test: for an infinite line it also sets an error on the current host.
bool Unbounded(const geo::Curve& curve) {
  if (!std::holds_alternative<geo::Line>(curve)) return false;
  if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(1));
  return true;
}
}  // namespace

// An infinite line answers 0 for both its minimum and its maximum, with the error set, so 0 alone
// does not tell whether the curve has ends.
double CurveObject::GetParamMin() {
  return Unbounded(m_curve) ? 0.0 : geo::ParamMin(m_curve) + m_offset;
}
double CurveObject::GetParamMax() {
  return Unbounded(m_curve) ? 0.0 : geo::ParamMax(m_curve) + m_offset;
}

// The null check must come first, since typeid of a dereferenced null pointer throws. Classes
// derived from CurveObject fail the exact comparison and are found by the cast; a curve of another
// implementation gives null.
const geo::Curve* CurveOf(zvapi::ICurve2D* curve) {
  if (!curve) return nullptr;
  // Every curve the host hands out is exactly a CurveObject: a type comparison spares the
  // general cast on each intersection.
  if (typeid(*curve) == typeid(CurveObject)) return &static_cast<CurveObject*>(curve)->Curve();
  auto* own = dynamic_cast<CurveObject*>(curve);
  return own ? &own->Curve() : nullptr;
}

std::vector<double> CurveObject::Intersect(const zvapi::ICurve2DPtr& other) {
  const geo::Curve* theirs = CurveOf(other.get());
  if (!theirs) return {};
  const std::vector<geo::Pt> points = geo::Intersect(m_curve, *theirs);
  // Coordinates go in pairs: the points (1, 2) and (3, 4) give 1, 2, 3, 4. An empty result stands
  // both for no intersection and for a curve that is null or not the host's.
  std::vector<double> flat;
  flat.reserve(2 * points.size());
  for (geo::Pt p : points) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  return flat;
}

double CurveObject::DistanceToPoint(double x, double y) { return geo::Distance(m_curve, {x, y}); }

// On false the four outputs are left as they were.
bool CurveObject::Project(double x, double y, double& px, double& py, double& t, double& angle) {
  if (Host* host = Host::Current(); host && host->faults.Fails("ProjectCurve")) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  const geo::Projection p = geo::Project(m_curve, {x, y});
  px = p.point.x;
  py = p.point.y;
  t = p.t + m_offset;
  // At a corner the direction is the one the curve leaves it in.
  const std::optional<Joint> joint = JointAt(m_curve, p.t);
  angle = joint ? joint->leaving : p.angle;
  return true;
}

bool CurveObject::PointOn(double t, double& x, double& y) {
  t -= m_offset;
  // NaN compares false with both bounds, so the range test alone would let it through. With an
  // offset of 10 and a curve running from 0 to 5, t = 12 asks for the point at 2.
  if (!std::isfinite(t) || t < geo::ParamMin(m_curve) || t > geo::ParamMax(m_curve)) return false;
  const geo::Pt p = geo::PointAt(m_curve, t);
  x = p.x;
  y = p.y;
  return true;
}

double CurveObject::GetNormalAtPoint(double x, double y) {
  const double t = geo::Project(m_curve, {x, y}).t;
  // At a corner, the bisector of the two pieces' normals (the leaving one's where they are
  // opposite).
  if (const std::optional<Joint> joint = JointAt(m_curve, t)) {
    const double a = (joint->arriving + 90) * std::numbers::pi / 180;
    const double b = (joint->leaving + 90) * std::numbers::pi / 180;
    // Adding unit vectors avoids the wrap at 360, where averaging 350 and 10 would give 180
    // instead of 0. Tangents 0 and 90 have normals 90 and 180; their sum is (-1, 1), which gives
    // 135.
    const double sx = std::cos(a) + std::cos(b), sy = std::sin(a) + std::sin(b);
    // Opposite normals cancel out, and the angle of a sum near zero would be rounding noise.
    if (std::hypot(sx, sy) < 1e-12) return geo::NormalizeAngle(joint->leaving + 90);
    return geo::NormalizeAngle(std::atan2(sy, sx) * 180 / std::numbers::pi);
  }
  return geo::NormalAt(m_curve, t);
}

double CurveObject::GetNormalAtParam(double t) {
  if (!std::isfinite(t)) return 0;
  t -= m_offset;
  // A parameter beyond the ends is moved to the nearer end, where PointOn would refuse it. NaN has
  // to be stopped above, because clamp passes it on.
  return geo::NormalAt(m_curve, std::clamp(t, geo::ParamMin(m_curve), geo::ParamMax(m_curve)));
}

double CurveObject::GetLengthBetween(double t1, double t2) {
  if (!std::isfinite(t1) || !std::isfinite(t2)) return 0;
  return geo::LengthBetween(m_curve, t1 - m_offset, t2 - m_offset);
}

// The walk starts from the point's projection, so a point off the curve is first brought onto it.
// A negative direction reverses the sign of the distance, and zero counts as forward. Modes other
// than 0 are refused, and x and y change only on success.
bool CurveObject::MovePointAlong(double& x, double& y, double distance, int direction, int mode) {
  if (Host* host = Host::Current(); host && host->faults.Fails("WalkCurve")) return false;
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

double CurveObject::GetArcLength(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return 0;
  const double from = geo::Project(m_curve, {x1, y1}).t, to = geo::Project(m_curve, {x2, y2}).t;
  const double between = geo::LengthBetween(m_curve, from, to);
  // On a closed curve the way runs in the curve's direction, through its start if needed: with a
  // length of 100, the first point at 80 and the second at 10, 70 lies between them and the answer
  // is 30. An open curve gives the plain length between the two.
  if (to >= from || !geo::IsClosed(m_curve)) return between;
  return geo::Length(m_curve) - between;
}

// Moves along the x axis of a frame set at the point and turned by the angle: from (1, 2) at angle
// 0 a distance of 5 leads to (6, 2).
void Math2D::MovePoint(double& x, double& y, double angle, double distance) {
  const geo::Pt p = geo::Apply(geo::Similarity{x, y, angle, 1, false}, {distance, 0});
  x = p.x;
  y = p.y;
}

zvapi::ICurve2DPtr Math2D::CreateLine(double x, double y, double angle) {
  return zvapi::ICurve2DPtr(new CurveObject(geo::Line{{x, y}, angle}));
}

zvapi::ICurve2DPtr Math2D::CreateLineSeg(double x1, double y1, double x2, double y2) {
  return zvapi::ICurve2DPtr(new CurveObject(geo::Segment{{x1, y1}, {x2, y2}}));
}

zvapi::ICurve2DPtr Math2D::CreateCircle(double xc, double yc, double radius) {
  // Written as a negation so that NaN is refused along with zero and negative radii.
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

namespace {

// Millimetres per unit of length.
double UnitLength(int units) {
  switch (units) {
    case zvapi::zvLUnSM: return 10;
    case zvapi::zvLUnM: return 1000;
    // Any other unit is taken as millimetres.
    default: return 1;
  }
}

void Fail(geo::Fault fault) {
  if (Host* host = Host::Current()) host->Error().SetError(zvapi::ErrorType(int(fault)));
}

// The drawing objects of a list, groups taken apart (a group's members in the order held).
void Flatten(const zvapi::IZelvraAPIObjectPtr& object, std::vector<const DrawingItem*>& items) {
  if (!object) return;
  if (auto* group = dynamic_cast<GroupObject*>(object.get())) {
    // Members are held by id; an id the drawing no longer finds is skipped.
    for (int id : group->members)
      if (DrawingItem* item = group->drawing.Find(id)) items.push_back(item);
    return;
  }
  // Deleted items and objects that are no drawing items are left out without an error. The list
  // holds bare pointers, so the objects must outlive it.
  if (auto* item = dynamic_cast<DrawingItem*>(object.get()); item && !item->deleted)
    items.push_back(item);
}

}  // namespace

// Makes a new object on each call, or null for a kind not listed. CalcInertia and CalcMassInertia
// cast their results to the classes made here, so another implementation of those interfaces is
// refused.
zvapi::IZelvraAPIObjectPtr MakeHostObject(zvapi::ZelvraAPIObjectTypeEnum kind) {
  switch (kind) {
    case zvapi::zvObjectInertiaProperties:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new InertiaProperties);
    case zvapi::zvObjectInertiaPropertiesCalculateParam:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new InertiaSettings);
    case zvapi::zvObjectMassInertiaProperties:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new MassInertiaProperties);
    case zvapi::zvObjectMassInertiaPropertiesCalculateParam:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new MassInertiaSettings);
    case zvapi::zvObjectParametrizationParam:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new ParametrizationSettings);
    case zvapi::zvObjectCopyObjectParam:
      return zvapi::QueryPtr<zvapi::IZelvraAPIObject>(new CopySettings({0, 0, 0, 0, 1, 0}));
    default: return nullptr;
  }
}

geo::Fault MeasureRegion(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                         geo::Inertia& out) {
  out = {};
  std::vector<const DrawingItem*> items;
  for (const auto& object : objects) Flatten(object, items);
  std::vector<geo::Curve> loops;
  // A fault in forming the loops returns with the measures still zero from the reset above.
  if (const geo::Fault f = RegionOf(items, loops); f != geo::Fault::none) return f;
  return geo::RegionInertia(loops, out, true);
}

bool Math2D::CalcInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                         const zvapi::IInertiaPropertiesPtr& result,
                         const zvapi::IInertiaPropertiesCalculateParamPtr& settings) {
  auto* out = dynamic_cast<InertiaProperties*>(result.get());
  if (!out) return Fail(geo::Fault::badValue), false;
  // Cleared before anything else can fail, so a failed call does not leave the values of an
  // earlier one.
  out->value = {};
  if (Host* host = Host::Current(); host && host->faults.Fails("CalcInertia")) return false;
  // Without settings the results are in centimetres.
  const double unit = UnitLength(settings ? settings->GetLengthUnits() : zvapi::zvLUnSM);
  geo::Inertia in;
  if (const geo::Fault f = MeasureRegion(objects, in); f != geo::Fault::none) return Fail(f), false;
  // Areas scale with the square of the unit and second moments with its fourth power: in
  // centimetres 1200 mm^2 becomes 12, and 10000 mm^4 becomes 1.
  const double u2 = unit * unit, u4 = u2 * u2;
  out->value = {in.area / u2, in.xc / unit, in.yc / unit, in.jx / u4, in.jy / u4, in.jxy / u4};
  return true;
}

bool Math2D::CalcMassInertia(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                             const zvapi::IMassInertiaPropertiesPtr& result,
                             const zvapi::IMassInertiaPropertiesCalculateParamPtr& settings) {
  auto* out = dynamic_cast<MassInertiaProperties*>(result.get());
  auto* set = dynamic_cast<MassInertiaSettings*>(settings.get());
  // Unlike in CalcInertia the settings are required, as density and length have no default here.
  if (!out || !set) return Fail(geo::Fault::badValue), false;
  out->mass = out->xc = out->yc = 0;
  if (Host* host = Host::Current(); host && host->faults.Fails("CalcMassInertia")) return false;
  if (!std::isfinite(set->density) || !std::isfinite(set->length))
    return Fail(geo::Fault::badValue), false;
  geo::Inertia in;
  if (const geo::Fault f = MeasureRegion(objects, in); f != geo::Fault::none) return Fail(f), false;
  const double unit = UnitLength(set->units);
  // mm^2 x mm x g/cm^3 = 1e-3 g.
  const double grams = in.area * set->length * unit * set->density * 1e-3;
  // Any mass unit other than grams gives kilograms.
  out->mass = set->massUnits == zvapi::zvMUnGR ? grams : grams / 1000;
  out->xc = in.xc / unit;
  out->yc = in.yc / unit;
  return true;
}

}  // namespace host
