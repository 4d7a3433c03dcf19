/*
 * Computes on plane curves held as variants: lines, segments, circles, arcs, elliptic arcs, NURBS
 * and chains of pieces. Parameters differ by kind: length for lines, segments and chains, degrees
 * travelled from the start for arcs and elliptic arcs (eccentric degrees for the latter), the
 * direction in degrees for circles and the knot value for NURBS. Intersect collects candidate
 * points from unbounded carriers or from refined polylines, then keeps those that lie on both
 * curves by projection. Chains hand the work to their pieces and convert piece parameters to
 * lengths. No state is kept between calls.
 */
#include "host/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace host::geo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A difference of two points or a direction. It need not have unit length, so whoever calls Along
// must know whether t counts drawing units or multiples of d.
struct Vec {
  double x, y;
};
Vec Sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a. For unit vectors it is the sine of the angle
// between them, which lets StraightStraight compare it with a fixed bound to find parallels.
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Pt Along(Pt p, Vec d, double t) { return {p.x + d.x * t, p.y + d.y * t}; }
Vec UnitOf(double angle) { return {std::cos(angle * kDegree), std::sin(angle * kDegree)}; }

// A straight carrier: a point and a unit direction.
struct Straight {
  Pt p;
  // Unit length matters: StraightRound reads a dot product with d as a distance and steps along d
  // by half a chord.
  Vec d;
};
// A round carrier.
struct Round {
  Pt c;
  double r;
};

// The ends of a segment are lost here, so points found on the carrier may lie beyond the segment.
// Intersect filters them against the curve itself. Kinds that are neither line nor segment give
// nothing.
std::optional<Straight> StraightOf(const Curve& curve) {
  if (auto* line = std::get_if<Line>(&curve)) return Straight{line->p, UnitOf(line->angle)};
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    // A segment of no length has no direction. An arbitrary one avoids the division by zero, and
    // the later check against the curve drops points away from the segment's single point.
    if (len <= 0) return Straight{seg->a, {1, 0}};
    const Vec v = Sub(seg->b, seg->a);
    return Straight{seg->a, {v.x / len, v.y / len}};
  }
  return std::nullopt;
}

// As with StraightOf, the limits of an arc are dropped, and a point on the missing part of the
// circle has to be filtered out later.
std::optional<Round> RoundOf(const Curve& curve) {
  if (auto* circle = std::get_if<Circle>(&curve)) return Round{circle->c, circle->r};
  if (auto* arc = std::get_if<Arc>(&curve)) return Round{arc->c, arc->r};
  return std::nullopt;
}

// End points of a curve that has them.
std::vector<Pt> EndsOf(const Curve& curve) {
  if (auto* seg = std::get_if<Segment>(&curve)) return {seg->a, seg->b};
  if (auto* arc = std::get_if<Arc>(&curve)) return {ArcStart(*arc), ArcEnd(*arc)};
  // SharedCarrier is the one caller and passes just straight or round curves, so what arrives here
  // is a line or a circle, which have no ends.
  return {};
}

// Travel from the arc's start to the direction phi, in the arc's sense, [0, 360).
double TravelTo(const Arc& arc, double phi) {
  // The result is compared with Sweep to tell whether a direction lies on the arc. For a start at
  // 350 and phi 10, a counter-clockwise arc travels 20 degrees and a clockwise one 340.
  return arc.clockwise ? NormalizeAngle(arc.a1 - phi) : NormalizeAngle(phi - arc.a1);
}
double Travel(const Arc& arc, Pt p) { return TravelTo(arc, DirectionAngle(arc.c, p)); }

// The parameter of a point known to lie on the curve (or nearly so).
double ParamOf(const Curve& curve, Pt p) { return Project(curve, p).t; }

// Curves on one line or one circle: an overlap of positive length has no finite set of points
// and gives none; curves that only touch at ends give those ends.
std::vector<Pt> SharedCarrier(const Curve& a, const Curve& b) {
  // A circle counts as bounded because its parameter runs from 0 to 360. A Line has infinite
  // parameter ends, from which no midpoint could be taken below.
  const bool aBounded = !std::holds_alternative<Line>(a);
  const bool bBounded = !std::holds_alternative<Line>(b);
  if (!aBounded && !bBounded) return {};
  // After the swap the bounded curve comes first, so the call recurses at most once.
  if (!aBounded) return SharedCarrier(b, a);
  // The range of a is cut at the ends of b that lie on it. Between two cuts a runs either along b
  // or off it, so one midpoint decides each stretch. Segments 0..10 and 5..15 on one line give
  // cuts 0, 5, 10, and the midpoint 7.5 lies on both: an overlap. With 10..15 instead, the
  // midpoint 5 is off b and the ends are returned.
  std::vector<double> ts{ParamMin(a), ParamMax(a)};
  for (Pt e : EndsOf(b))
    if (Contains(a, e)) ts.push_back(ParamOf(a, e));
  std::sort(ts.begin(), ts.end());
  for (size_t i = 1; i < ts.size(); ++i) {
    // A stretch of no length comes from an end of b that falls on an end of a. Its midpoint lies
    // on both curves and would pass for an overlap, so a mere touch would be lost.
    if (Distance(PointAt(a, ts[i - 1]), PointAt(a, ts[i])) <= kTolerance) continue;
    if (Contains(b, PointAt(a, (ts[i - 1] + ts[i]) / 2))) return {};
  }
  // The ends go back unchecked, including those that lie on one curve alone. Intersect removes
  // these and merges the doubles.
  std::vector<Pt> out = EndsOf(a);
  for (Pt e : EndsOf(b)) out.push_back(e);
  return out;
}

std::vector<Pt> StraightStraight(const Straight& s1, const Straight& s2, const Curve& a,
                                 const Curve& b) {
  const double cross = Cross(s1.d, s2.d);
  // Both directions are units, so this bounds the sine of the angle. Below it the division for t
  // would blow up, and the lines are taken as parallel: apart, or on one carrier.
  if (std::abs(cross) < 1e-12) {
    if (DistancePointLine(s2.p, s1.p, DirectionAngle({0, 0}, {s1.d.x, s1.d.y})) > kTolerance)
      return {};
    return SharedCarrier(a, b);
  }
  // Solves s1.p + t * s1.d = s2.p + u * s2.d by crossing both sides with s2.d, which removes u.
  // From (0, 0) along (1, 0) against (3, -2) along (0, 1), cross is 1 and t is 3, so the point is
  // (3, 0).
  const double t = Cross(Sub(s2.p, s1.p), s2.d) / cross;
  return {Along(s1.p, s1.d, t)};
}

std::vector<Pt> StraightRound(const Straight& s, const Round& r) {
  const double along = Dot(Sub(r.c, s.p), s.d);
  const Pt foot = Along(s.p, s.d, along);
  const double h = Distance(foot, r.c);
  // Must come before the test for a miss: a line that passes just outside the circle, within the
  // tolerance, still touches it. It also gives one point where two nearly equal ones would follow.
  if (std::abs(h - r.r) <= kTolerance) return {foot};
  if (h > r.r) return {};
  const double half = std::sqrt(r.r * r.r - h * h);
  return {Along(foot, s.d, -half), Along(foot, s.d, half)};
}

std::vector<Pt> RoundRound(const Round& r1, const Round& r2, const Curve& a, const Curve& b) {
  const double d = Distance(r1.c, r2.c);
  if (d <= kTolerance) {
    // Circles about one centre either never meet or are the same circle, and then only the ends of
    // the two curves can tell where they touch.
    if (std::abs(r1.r - r2.r) > kTolerance) return {};
    return SharedCarrier(a, b);
  }
  // Either the circles are too far apart or one lies wholly inside the other. The tolerance lets
  // near touches through to the tangency test below.
  if (d > r1.r + r2.r + kTolerance || d < std::abs(r1.r - r2.r) - kTolerance) return {};
  const Vec u{(r2.c.x - r1.c.x) / d, (r2.c.y - r1.c.y) / d};
  // The distance from the first centre to the line through both crossings. Radii 5 and 5 with
  // centres 6 apart give (36 + 25 - 25) / 12 = 3, and h is then 4, so the crossings lie 4 to
  // either side of the base.
  const double along = (d * d + r1.r * r1.r - r2.r * r2.r) / (2 * d);
  const Pt base = Along(r1.c, u, along);
  // Outer and inner tangency: the distance of the centres equals the sum or the difference of the
  // radii. The base itself is then the one point.
  if (std::abs(d - (r1.r + r2.r)) <= kTolerance ||
      std::abs(d - std::abs(r1.r - r2.r)) <= kTolerance)
    return {base};
  // Rounding close to tangency can push the difference slightly below zero, and the max keeps the
  // root from giving NaN.
  const double h = std::sqrt(std::max(0.0, r1.r * r1.r - along * along));
  const Vec n{-u.y, u.x};
  return {Along(base, n, h), Along(base, n, -h)};
}

}  // namespace

void Box::Add(Pt p) {
  // The first point sets all four sides, so whatever values they held before cannot widen the box.
  if (empty) {
    left = right = p.x;
    bottom = top = p.y;
    empty = false;
    return;
  }
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void Box::Add(const Box& other) {
  // The sides of an empty box mean nothing and must not be added. For a filled one, two opposite
  // corners carry all four sides.
  if (other.empty) return;
  Add(Pt{other.left, other.bottom});
  Add(Pt{other.right, other.top});
}

// Gives the angle in [0, 360). For example -90 becomes 270, and 725 goes through the remainder to
// 5. Sweep, TravelTo and the exact quarter-turn tests all depend on 360 itself not being returned.
double NormalizeAngle(double degrees) {
  // Most angles are within a turn of the range: the same results as the remainder below (the
  // subtractions are exact there), without its cost.
  if (degrees >= 0 && degrees < 360.0) return degrees;
  if (degrees < 0 && degrees > -360.0) {
    const double a = degrees + 360.0;
    return a >= 360.0 ? 0.0 : a;
  }
  if (degrees >= 360.0 && degrees < 720.0) return degrees - 360.0;
  // NaN and the infinities fail each range test above and end here as 0, so the result does not
  // show that the input was bad. Validate checks angles for finiteness on its own.
  if (!std::isfinite(degrees)) return 0;
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  // A tiny negative remainder rounds up to 360 itself.
  return a >= 360.0 ? 0.0 : a;
}

double DirectionAngle(Pt a, Pt b) {
  // Equal points have no direction, and 0 stands in. Project relies on this for a point at the
  // centre of a circle, which then maps to the circle's point at angle 0.
  if (a.x == b.x && a.y == b.y) return 0;
  return NormalizeAngle(std::atan2(b.y - a.y, b.x - a.x) / kDegree);
}

double Distance(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Compares squares to spare the root. The bound is inclusive, so with a tolerance of zero equal
// points still coincide.
bool Coincide(Pt a, Pt b, double tolerance) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy <= tolerance * tolerance;
}

Pt PolarPoint(Pt centre, double radius, double angle) {
  // Exact at the quarter turns, so that arcs of whole quadrants end where they should.
  const double a = NormalizeAngle(angle);
  if (a == 0) return {centre.x + radius, centre.y};
  if (a == 90) return {centre.x, centre.y + radius};
  if (a == 180) return {centre.x - radius, centre.y};
  if (a == 270) return {centre.x, centre.y - radius};
  return {centre.x + radius * std::cos(a * kDegree), centre.y + radius * std::sin(a * kDegree)};
}

// The result lies in (0, 360]. Equal angles mean a full turn, not an empty arc. From 90 to 0 the
// sweep is 90 clockwise and 270 counter-clockwise.
double Sweep(const Arc& arc) {
  const double s =
      arc.clockwise ? NormalizeAngle(arc.a1 - arc.a2) : NormalizeAngle(arc.a2 - arc.a1);
  return s == 0 ? 360.0 : s;
}

Pt ArcStart(const Arc& arc) { return PolarPoint(arc.c, arc.r, arc.a1); }
Pt ArcEnd(const Arc& arc) { return PolarPoint(arc.c, arc.r, arc.a2); }

// The line runs through q at the given angle. Crossing its unit direction with the offset of p
// leaves the part of the offset at right angles to the line.
double DistancePointLine(Pt p, Pt q, double angle) {
  return std::abs(Cross(UnitOf(angle), Sub(p, q)));
}

// ---- ellipses -------------------------------------------------------------------------------

namespace {

// cos and sin of an angle in degrees, exact at the quarter turns.
Vec CosSin(double degrees) {
  const double a = NormalizeAngle(degrees);
  if (a == 0) return {1, 0};
  if (a == 90) return {0, 1};
  if (a == 180) return {-1, 0};
  if (a == 270) return {0, -1};
  return {std::cos(a * kDegree), std::sin(a * kDegree)};
}

bool IsWhole(const EllipseArc& arc) { return Sweep(arc) >= 360.0; }

// The eccentric angle at a turn travelled from t1.
double EccentricAt(const EllipseArc& arc, double travel) {
  // The result may lie outside 0 to 360, which does no harm because CosSin normalises it.
  // EllipseLength even needs the raw value, since its upper angle must not wrap below the lower
  // one.
  return arc.clockwise ? arc.t1 - travel : arc.t1 + travel;
}
double TravelToEccentric(const EllipseArc& arc, double t) {
  return arc.clockwise ? NormalizeAngle(arc.t1 - t) : NormalizeAngle(t - arc.t1);
}
// The derivative of the point by the eccentric angle (per radian), counter-clockwise.
Vec EllipseDerivative(const EllipseArc& e, double t) {
  // Differentiates the formula of EllipsePoint, where u is the axis of a and v is u turned by 90
  // degrees. The sense of the arc is ignored, so callers that want the travel direction add 180
  // for a clockwise arc.
  const Vec u = CosSin(e.angle), v{-u.y, u.x}, cs = CosSin(t);
  return {-e.a * cs.y * u.x + e.b * cs.x * v.x, -e.a * cs.y * u.y + e.b * cs.x * v.y};
}
double Speed(const EllipseArc& e, double t) {
  const Vec d = EllipseDerivative(e, t);
  return std::hypot(d.x, d.y);
}
// Length along the ellipse between eccentric angles from t0 up to t1 (degrees, t1 >= t0):
// Gauss-Legendre of eight points on panels of at most 10 degrees.
double EllipseLength(const EllipseArc& e, double t0, double t1) {
  // Just the positive nodes are listed. Each serves twice, at mid - half * x and mid + half * x,
  // so four entries make the eight points. The weights below pair with them by index.
  static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
  static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                              0.1012285362903763};
  const double span = t1 - t0;
  // Written as a negation so that a NaN span also returns 0 instead of reaching the conversion to
  // int.
  if (!(span > 0)) return 0;
  // A span of 25 degrees gives 3 panels of about 8.3 degrees each, so the accuracy does not fall
  // as the arc grows longer.
  const int panels = std::max(1, int(std::ceil(span / 10.0)));
  const double h = span / panels;
  double sum = 0;
  for (int i = 0; i < panels; ++i) {
    const double mid = t0 + (i + 0.5) * h, half = h / 2;
    for (int k = 0; k < 4; ++k)
      sum += w[k] * (Speed(e, mid - half * x[k]) + Speed(e, mid + half * x[k]));
  }
  // The factor h / 2 scales the rule from its interval [-1, 1] to one panel. Speed is per radian
  // while the span is in degrees, hence kDegree.
  return sum * (h / 2) * kDegree;
}
// The length between two turns travelled along the arc, tr1 <= tr2.
double ArcLength(const EllipseArc& arc, double tr1, double tr2) {
  // On a clockwise arc the eccentric angle falls as the travel grows, so the ends change places to
  // keep the lower angle first. From t1 = 90, the turns 0 to 30 cover the angles 60 to 90.
  return arc.clockwise ? EllipseLength(arc, arc.t1 - tr2, arc.t1 - tr1)
                       : EllipseLength(arc, arc.t1 + tr1, arc.t1 + tr2);
}
// The turn reached from travel0 after a length along the arc, by Newton's method on the length.
double TravelAfter(const EllipseArc& arc, double travel0, double length) {
  const double sweep = Sweep(arc);
  // The first guess treats the ellipse as a circle of its larger radius, which is already right
  // when a equals b. A negative length starts the search backwards, and lengthTo is signed to
  // match.
  double t = travel0 + length / (std::max(arc.a, arc.b) * kDegree);
  auto lengthTo = [&](double travel) {
    return travel >= travel0 ? ArcLength(arc, travel0, travel) : -ArcLength(arc, travel, travel0);
  };
  for (int i = 0; i < 50; ++i) {
    // Speed along the travel is the ellipse's speed in either direction.
    const double f = lengthTo(t) - length;
    // Length gained per degree of travel, the derivative that Newton's step divides by.
    const double speed = Speed(arc, EccentricAt(arc, t)) * kDegree;
    // Stops on a zero speed and on NaN alike, before the division.
    if (!(speed > 0)) break;
    const double step = f / speed;
    t -= step;
    if (std::abs(step) < 1e-13 * std::max(1.0, sweep)) break;
  }
  // The turn may lie below zero or beyond the sweep. ParamAfter wraps it on a closed curve and
  // rejects it on an open one.
  return t;
}

// The minimum of f over [lo, hi]: the best of a sampling, refined by golden section between the
// neighbouring samples. Exact enough for projections to 1e-9 of curves the host draws.
template <class F>
double SampledMinimum(F f, double lo, double hi, int samples) {
  // The sampling picks the right valley when f has several, as the distance to an ellipse can.
  // Golden section alone would settle in whichever valley it started in.
  const double step = (hi - lo) / samples;
  double best = lo, bestF = f(lo);
  for (int i = 1; i <= samples; ++i) {
    const double x = i == samples ? hi : lo + step * i;
    if (const double v = f(x); v < bestF) best = x, bestF = v;
  }
  // The minimum near the best sample lies between its two neighbours, and the bracket is cut off
  // at the ends of the range.
  double a = std::max(lo, best - step), b = std::min(hi, best + step);
  // About 0.618. With this ratio one of the two inner points of a bracket is again an inner point
  // of the next smaller one, so each round evaluates f just once.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 200 && b - a > 1e-15 * std::max(1.0, std::abs(b)); ++i) {
    if (f1 < f2) {
      b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = f(x1);
    } else {
      a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = f(x2);
    }
  }
  const double x = (a + b) / 2;
  // The refinement can end worse than the best sample, for instance when that sample sits exactly
  // on an end of the range. The sample is then kept.
  return f(x) > bestF ? best : x;
}

// The nearest point of an elliptic arc, the ends included.
Projection ProjectEllipse(const EllipseArc& arc, Pt p) {
  const double sweep = Sweep(arc);
  auto dist2 = [&](double travel) {
    const Pt q = EllipsePoint(arc, EccentricAt(arc, travel));
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
  };
  double travel = SampledMinimum(dist2, 0.0, sweep, 72);
  if (!IsWhole(arc)) {
    // Golden section merely approaches an end of the range. Setting travel to exactly 0 or sweep
    // makes the tests below return ArcStart or ArcEnd, so a projection onto an end gives the end
    // point itself.
    if (dist2(0) <= dist2(travel)) travel = 0;
    if (dist2(sweep) < dist2(travel)) travel = sweep;
  } else if (travel >= sweep) {
    // On a whole ellipse the turns 0 and 360 are one point, and 0 is the parameter used for it.
    travel = 0;
  }
  const double t = EccentricAt(arc, travel);
  const Vec d = EllipseDerivative(arc, t);
  const double tangent = DirectionAngle({0, 0}, {d.x, d.y});
  const Pt point = travel == 0       ? ArcStart(arc)
                   : travel == sweep ? ArcEnd(arc)
                                     : EllipsePoint(arc, t);
  return {point, travel, arc.clockwise ? NormalizeAngle(tangent + 180) : tangent};
}

// Crossings of a straight carrier with an ellipse, in the ellipse's unit frame.
std::vector<Pt> StraightEllipse(const Straight& s, const EllipseArc& e) {
  // Measuring along the axes and dividing by a and b turns the ellipse into the unit circle. The
  // scaled d is no longer a unit vector, hence the divisions by dd, but t still counts along s in
  // the drawing. With a = 2, b = 1 and a line along the long axis through the centre, dd is 0.25
  // and half is 2, which gives the two ends of that axis.
  const Vec u = CosSin(e.angle), v{-u.y, u.x};
  const Vec rel = Sub(s.p, e.c);
  const Vec p{Dot(rel, u) / e.a, Dot(rel, v) / e.b}, d{Dot(s.d, u) / e.a, Dot(s.d, v) / e.b};
  const double dd = Dot(d, d);
  if (!(dd > 0)) return {};
  const double along = -Dot(p, d) / dd;
  const Vec foot{p.x + d.x * along, p.y + d.y * along};
  const double h2 = Dot(foot, foot);
  auto back = [&](double t) {
    const Vec q{p.x + d.x * t, p.y + d.y * t};
    return Pt{e.c.x + e.a * q.x * u.x + e.b * q.y * v.x, e.c.y + e.a * q.x * u.y + e.b * q.y * v.y};
  };
  // Tangency within the host's tolerance, measured in the drawing's units.
  const double tol = kTolerance / std::max(e.a, e.b);
  if (std::abs(std::sqrt(h2) - 1) <= tol) return {back(along)};
  if (h2 > 1) return {};
  const double half = std::sqrt((1 - h2) / dd);
  return {back(along - half), back(along + half)};
}

}  // namespace

// Here t is the eccentric angle, not the direction from the centre. With a = 2, b = 1 and t = 45
// the point is about (1.41, 0.71), which is seen from the centre at about 26.6 degrees.
Pt EllipsePoint(const EllipseArc& e, double t) {
  const Vec u = CosSin(e.angle), v{-u.y, u.x}, cs = CosSin(t);
  return {e.c.x + e.a * cs.x * u.x + e.b * cs.y * v.x, e.c.y + e.a * cs.x * u.y + e.b * cs.y * v.y};
}

double Sweep(const EllipseArc& arc) {
  const double s =
      arc.clockwise ? NormalizeAngle(arc.t1 - arc.t2) : NormalizeAngle(arc.t2 - arc.t1);
  return s == 0 ? 360.0 : s;
}

Pt ArcStart(const EllipseArc& arc) { return EllipsePoint(arc, arc.t1); }
Pt ArcEnd(const EllipseArc& arc) { return EllipsePoint(arc, arc.t2); }

// ---- pieces and chains ----------------------------------------------------------------------

Curve CurveOf(const Piece& piece) {
  // The piece is copied into the Curve, with all poles, weights and knots in the case of a NURBS.
  return std::visit([](const auto& p) -> Curve { return p; }, piece);
}

// Gives nothing for a Line, a Circle or a Chain: a chain is built from pieces that have a start
// and an end, and chains do not nest.
std::optional<Piece> PieceOf(const Curve& curve) {
  return std::visit(
      [](const auto& c) -> std::optional<Piece> {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Segment> || std::is_same_v<T, Arc> ||
                      std::is_same_v<T, EllipseArc> || std::is_same_v<T, Nurbs>)
          return Piece(c);
        else
          return std::nullopt;
      },
      curve);
}

Pt StartOf(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) return seg->a;
  if (auto* arc = std::get_if<Arc>(&piece)) return ArcStart(*arc);
  if (auto* e = std::get_if<EllipseArc>(&piece)) return ArcStart(*e);
  return PointAt(CurveOf(piece), ParamMin(CurveOf(piece)));
}

Pt EndOf(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) return seg->b;
  if (auto* arc = std::get_if<Arc>(&piece)) return ArcEnd(*arc);
  if (auto* e = std::get_if<EllipseArc>(&piece)) return ArcEnd(*e);
  const Curve c = CurveOf(piece);
  return PointAt(c, ParamMax(c));
}

// Runs the same points backwards. For arcs the angles change places and the sense must flip with
// them: 0 to 90 counter-clockwise becomes 90 to 0 clockwise. With the old sense it would cover the
// other 270 degrees.
Piece Reversed(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) return Segment{seg->b, seg->a};
  if (auto* arc = std::get_if<Arc>(&piece))
    return Arc{arc->c, arc->r, arc->a2, arc->a1, !arc->clockwise};
  if (auto* e = std::get_if<EllipseArc>(&piece)) {
    EllipseArc r = *e;
    std::swap(r.t1, r.t2);
    r.clockwise = !e->clockwise;
    return r;
  }
  Nurbs n = std::get<Nurbs>(piece);
  std::reverse(n.poles.begin(), n.poles.end());
  std::reverse(n.weights.begin(), n.weights.end());
  // Reversing alone would leave the knots falling. Mirroring them in their range makes them rise
  // again and keeps both end values: 0, 0, 1, 3, 3 becomes 0, 0, 2, 3, 3.
  if (!n.knots.empty()) {
    const double lo = n.knots.front(), hi = n.knots.back();
    std::reverse(n.knots.begin(), n.knots.end());
    for (double& k : n.knots) k = lo + hi - k;
  }
  return n;
}

// Both the order of the parts and each part are turned round. With just one of the two, the end of
// a part would no longer meet the start of the next.
Chain Reversed(const Chain& chain) {
  Chain out;
  out.parts.reserve(chain.parts.size());
  for (auto it = chain.parts.rbegin(); it != chain.parts.rend(); ++it)
    out.parts.push_back(Reversed(*it));
  return out;
}

bool IsClosed(const Chain& chain, double tolerance) {
  // An empty chain is open, and this test must come first because front and back need a part.
  // Joints between the parts are not looked at here, which is the task of Validate.
  if (chain.parts.empty()) return false;
  return Coincide(StartOf(chain.parts.front()), EndOf(chain.parts.back()), tolerance);
}

double PieceLength(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) return Distance(seg->a, seg->b);
  return Length(CurveOf(piece));
}

double Length(const Chain& chain) {
  double sum = 0;
  for (const Piece& p : chain.parts) sum += PieceLength(p);
  return sum;
}

Box PieceBox(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) {
    Box box;
    box.Add(seg->a);
    box.Add(seg->b);
    return box;
  }
  return BoundingBox(CurveOf(piece));
}

bool IsWellFormed(const Chain& chain) { return Validate(chain) == Fault::none; }

// Entry i is the chain's length before part i. Parts of lengths 3, 4 and 5 give 0, 3, 7, and the
// total of 12 is not in the list. FindPart searches these values.
std::vector<double> PartStarts(const Chain& chain) {
  std::vector<double> starts;
  starts.reserve(chain.parts.size());
  double at = 0;
  for (const Piece& p : chain.parts) {
    starts.push_back(at);
    at += PieceLength(p);
  }
  return starts;
}

Chain PolygonChain(const std::vector<Pt>& vertices, bool close) {
  Chain chain;
  chain.parts.reserve(vertices.size() + 1);
  for (size_t i = 1; i < vertices.size(); ++i)
    chain.parts.push_back(Segment{vertices[i - 1], vertices[i]});
  // The closing segment is left out when the ends already coincide, as it would have no length,
  // and for two vertices, where it would run back over the first segment. Fewer than two vertices
  // give an empty chain.
  if (close && vertices.size() > 2 && !Coincide(vertices.front(), vertices.back()))
    chain.parts.push_back(Segment{vertices.back(), vertices.front()});
  return chain;
}

Chain RectangleChain(Pt corner, double width, double height, double angle) {
  // The side of the height is the side of the width turned by 90 degrees, so positive sizes go
  // round counter-clockwise from the corner.
  const Vec u = CosSin(angle), v{-u.y, u.x};
  const Pt p1 = Along(corner, u, width);
  const Pt p2 = Along(p1, v, height);
  const Pt p3 = Along(corner, v, height);
  return PolygonChain({corner, p1, p2, p3}, true);
}

Chain RegularPolygonChain(Pt c, double radius, int count, double angle, bool inscribed) {
  std::vector<Pt> vertices;
  // Besides having no area, counts below 3 would break the lines that follow: 0 divides by zero
  // and 2 makes half 90 degrees, where the cosine vanishes.
  if (count < 3) return {};
  const double half = 180.0 / count;
  // When not inscribed, radius reaches to the middle of the sides and the vertices lie further
  // out. For a square of radius 1, half is 45 and r about 1.41. Starting half a step early puts
  // the middle of a side, not a vertex, at the given angle.
  const double r = inscribed ? radius : radius / std::cos(half * kDegree);
  const double first = inscribed ? angle : angle - half;
  vertices.reserve(size_t(count));
  for (int i = 0; i < count; ++i) vertices.push_back(PolarPoint(c, r, first + 2 * half * i));
  return PolygonChain(vertices, true);
}

namespace {

bool Finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Fault ValidateNurbs(const Nurbs& n) {
  // The upper limit is tied to DeBoor, whose work arrays hold degree + 1 entries in ten places. A
  // higher degree needs larger arrays there.
  if (n.degree < 1 || n.degree > 9) return Fault::badValue;
  if (n.poles.size() < size_t(n.degree) + 1) return Fault::badValue;
  for (Pt p : n.poles)
    if (!Finite(p)) return Fault::badValue;
  if (!n.weights.empty()) {
    if (n.weights.size() != n.poles.size()) return Fault::badValue;
    // The negated test rejects NaN too. With positive weights, the blended weight that DeBoor
    // divides by at the end stays above zero.
    for (double w : n.weights)
      if (!(w > 0) || !std::isfinite(w)) return Fault::badValue;
  }
  if (!n.knots.empty()) {
    // A periodic curve stores one knot per pole and a closing one, and Unwrap continues them by
    // the period. A cubic with 6 poles has 7 knots when periodic and 10 otherwise.
    const size_t want = n.periodic ? n.poles.size() + 1 : n.poles.size() + size_t(n.degree) + 1;
    if (n.knots.size() != want) return Fault::badValue;
    for (size_t i = 0; i < n.knots.size(); ++i) {
      if (!std::isfinite(n.knots[i])) return Fault::badValue;
      if (i && n.knots[i] < n.knots[i - 1]) return Fault::badValue;
    }
    // Knots may repeat, but if all were equal the curve would have no parameter range.
    if (!(n.knots.back() > n.knots.front())) return Fault::badValue;
  }
  return Fault::none;
}

Fault ValidatePiece(const Piece& piece) {
  if (auto* seg = std::get_if<Segment>(&piece)) {
    if (!Finite(seg->a) || !Finite(seg->b)) return Fault::badValue;
    // A segment no longer than the tolerance is refused, since its ends count as one point.
    return Distance(seg->a, seg->b) > kTolerance ? Fault::none : Fault::badValue;
  }
  if (auto* arc = std::get_if<Arc>(&piece)) {
    // The angles need only be finite. Equal ones are allowed because Sweep reads them as a full
    // turn.
    if (!Finite(arc->c) || !std::isfinite(arc->a1) || !std::isfinite(arc->a2))
      return Fault::badValue;
    return arc->r > kTolerance && std::isfinite(arc->r) ? Fault::none : Fault::badValue;
  }
  if (auto* e = std::get_if<EllipseArc>(&piece)) {
    if (!Finite(e->c) || !std::isfinite(e->angle) || !std::isfinite(e->t1) || !std::isfinite(e->t2))
      return Fault::badValue;
    return e->a > kTolerance && e->b > kTolerance && std::isfinite(e->a) && std::isfinite(e->b)
               ? Fault::none
               : Fault::badValue;
  }
  return ValidateNurbs(std::get<Nurbs>(piece));
}

}  // namespace

Fault Validate(const Curve& curve) {
  if (auto* line = std::get_if<Line>(&curve))
    return Finite(line->p) && std::isfinite(line->angle) ? Fault::none : Fault::badValue;
  if (auto* circle = std::get_if<Circle>(&curve))
    return Finite(circle->c) && circle->r > kTolerance && std::isfinite(circle->r)
               ? Fault::none
               : Fault::badValue;
  if (auto* chain = std::get_if<Chain>(&curve)) {
    if (chain->parts.empty()) return Fault::badValue;
    for (size_t i = 0; i < chain->parts.size(); ++i) {
      // Each part is validated before its start is compared with the previous end, so the gap test
      // works on sound values. A broken part gives badValue, sound parts that do not meet give
      // unsuitable.
      if (Fault f = ValidatePiece(chain->parts[i]); f != Fault::none) return f;
      // A gap between parts breaks the chain.
      if (i && !Coincide(EndOf(chain->parts[i - 1]), StartOf(chain->parts[i])))
        return Fault::unsuitable;
    }
    return Fault::none;
  }
  const std::optional<Piece> piece = PieceOf(curve);
  return piece ? ValidatePiece(*piece) : Fault::none;
}

namespace {
// Needed ahead of their definitions because KernelIntersectOf calls them while Candidates calls it
// in turn. The recursion ends: KernelIntersectOf replaces elliptic arcs and NURBS by chains of
// segments, and segments have closed forms with what is left.
std::vector<Pt> Candidates(const Curve& a, const Curve& b);
std::vector<Pt> ChainCandidates(const Chain& chain, const Curve& other, bool nearPiecesOnly);
}  // namespace

// ---- NURBS evaluation -------------------------------------------------------------------------
// De Boor's algorithm on homogeneous points; a periodic curve is unwrapped into a clamped-free one
// over one period.

namespace {

struct Unwrapped {
  int degree = 1;
  std::vector<double> knots;  // poles + degree + 1
  std::vector<Pt> poles;
  std::vector<double> weights;
  // The parameter range of the curve. A periodic curve has further knots outside it, which shape
  // the first and last spans but are not reached by t.
  double first = 0, last = 1;
};

Unwrapped Unwrap(const Nurbs& n) {
  Unwrapped u;
  u.degree = n.degree;
  const size_t count = n.poles.size();
  const int p = n.degree;
  auto weight = [&](size_t i) { return n.weights.empty() ? 1.0 : n.weights[i]; };
  if (!n.periodic) {
    u.poles = n.poles;
    for (size_t i = 0; i < count; ++i) u.weights.push_back(weight(i));
    if (!n.knots.empty()) {
      u.knots = n.knots;
    } else {
      // Without knots, the curve gets evenly spaced ones with both ends repeated, so it starts on
      // the first pole and ends on the last. Degree 2 with 5 poles gives 0, 0, 0, 1, 2, 3, 3, 3
      // and the range 0 to 3.
      const int spans = int(count) - p;
      for (int i = 0; i <= p; ++i) u.knots.push_back(0);
      for (int i = 1; i < spans; ++i) u.knots.push_back(i);
      for (int i = 0; i <= p; ++i) u.knots.push_back(spans);
    }
    u.first = u.knots[size_t(p)];
    u.last = u.knots[count];
    return u;
  }
  std::vector<double> k = n.knots;
  if (k.empty())
    for (size_t i = 0; i <= count; ++i) k.push_back(double(i));
  const double period = k[count] - k[0];
  auto knot = [&](long i) {
    const long c = long(count);
    // Finds how many periods i lies from the stored knots, rounding down. Integer division rounds
    // towards zero, so negative indices need their own form: with 4 poles, i = -1 gives q = -1 and
    // reads k[3] less one period.
    long q = i >= 0 ? i / c : -((-i + c - 1) / c);
    return k[size_t(i - q * c)] + double(q) * period;
  };
  for (long i = -p; i <= long(count) + p; ++i) u.knots.push_back(knot(i));
  // The first poles are repeated after the last ones, as many as the degree, so that the final
  // spans blend back into the start and the curve closes.
  for (size_t j = 0; j < count + size_t(p); ++j) {
    u.poles.push_back(n.poles[j % count]);
    u.weights.push_back(weight(j % count));
  }
  u.first = k[0];
  u.last = k[0] + period;
  return u;
}

Pt DeBoor(const Unwrapped& u, double t) {
  const int p = u.degree;
  const size_t m = u.poles.size();
  // Outside its range the curve is held at its end points rather than extended. Without this the
  // span search and the blending would extrapolate.
  t = std::clamp(t, u.first, u.last);
  // The span: knots[s] <= t < knots[s + 1], the last span closed at its end.
  size_t s = size_t(p);
  while (s + 1 < m && u.knots[s + 1] <= t) ++s;
  double wx[10], wy[10], w[10];
  // Loads the degree + 1 poles that act on this span, multiplied by their weights. Blending the
  // products and the weights apart, and dividing once at the end, gives the rational curve.
  for (int j = 0; j <= p; ++j) {
    const size_t i = s - size_t(p) + size_t(j);
    w[j] = u.weights[i];
    wx[j] = u.poles[i].x * w[j];
    wy[j] = u.poles[i].y * w[j];
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      // j runs downwards so that entry j - 1 still holds the value of the previous round when
      // entry j is computed from it.
      const size_t i = s - size_t(p) + size_t(j);
      const double den = u.knots[i + size_t(p) - size_t(r) + 1] - u.knots[i];
      // Repeated knots can make the interval empty. Taking 0 then keeps the left neighbour and
      // avoids a division by zero.
      const double a = den > 0 ? (t - u.knots[i]) / den : 0;
      wx[j] = (1 - a) * wx[j - 1] + a * wx[j];
      wy[j] = (1 - a) * wy[j - 1] + a * wy[j];
      w[j] = (1 - a) * w[j - 1] + a * w[j];
    }
  return {wx[p] / w[p], wy[p] / w[p]};
}

Vec NurbsDerivativeAt(const Unwrapped& u, double t) {
  // A difference quotient with a step scaled to the range. At either end of the range one point is
  // held back, so the quotient becomes one-sided, and dividing by the real width t2 - t1 keeps it
  // right.
  const double h = 1e-7 * std::max(1.0, u.last - u.first);
  const double t1 = std::max(u.first, t - h), t2 = std::min(u.last, t + h);
  const Pt a = DeBoor(u, t1), b = DeBoor(u, t2);
  return {(b.x - a.x) / (t2 - t1), (b.y - a.y) / (t2 - t1)};
}

// Gauss-Legendre on each knot span, split further for accuracy.
double NurbsArcLength(const Unwrapped& u, double t1, double t2) {
  static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
  static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                              0.1012285362903763};
  if (!(t2 > t1)) return 0;
  // The range is cut at the knots because the curve's derivatives may jump there, which would
  // spoil the quadrature across them. Since the knots rise, comparing with the last cut skips
  // repeated ones.
  std::vector<double> cuts{t1};
  for (double k : u.knots)
    if (k > t1 && k < t2 && k > cuts.back()) cuts.push_back(k);
  cuts.push_back(t2);
  double sum = 0;
  for (size_t c = 1; c < cuts.size(); ++c) {
    const int pieces = 16;
    const double h = (cuts[c] - cuts[c - 1]) / pieces;
    for (int i = 0; i < pieces; ++i) {
      const double mid = cuts[c - 1] + (i + 0.5) * h, half = h / 2;
      for (int k = 0; k < 4; ++k)
        for (double at : {mid - half * x[k], mid + half * x[k]}) {
          const Vec d = NurbsDerivativeAt(u, at);
          sum += w[k] * std::hypot(d.x, d.y) * half;
        }
    }
  }
  return sum;
}

std::pair<double, double> NurbsRangeOf(const Nurbs& n) {
  // The check comes before Unwrap here and in the functions below, because Unwrap and DeBoor index
  // by the counts that ValidateNurbs confirms. An invalid curve has the empty range 0 to 0.
  if (ValidateNurbs(n) != Fault::none) return {0, 0};
  const Unwrapped u = Unwrap(n);
  return {u.first, u.last};
}

Pt NurbsPointOf(const Nurbs& n, double t) {
  if (ValidateNurbs(n) != Fault::none) return n.poles.empty() ? Pt{} : n.poles.front();
  return DeBoor(Unwrap(n), t);
}

double NurbsTangentOf(const Nurbs& n, double t) {
  if (ValidateNurbs(n) != Fault::none) return 0;
  const Vec d = NurbsDerivativeAt(Unwrap(n), t);
  return DirectionAngle({0, 0}, {d.x, d.y});
}

double NurbsLengthOf(const Nurbs& n, double t1, double t2) {
  if (ValidateNurbs(n) != Fault::none) return 0;
  // The two parameters may come in either order, and the length is never negative.
  return NurbsArcLength(Unwrap(n), std::min(t1, t2), std::max(t1, t2));
}

double NurbsParamAfterOf(const Nurbs& n, double t, double length) {
  if (ValidateNurbs(n) != Fault::none) return t;
  const Unwrapped u = Unwrap(n);
  // Bisection on the length, monotone in the parameter.
  const double total = NurbsArcLength(u, u.first, u.last);
  if (!(total > 0)) return t;
  // A forward length is sought between t and the end, a backward one between the start and t.
  // Within that bracket reach grows with x from negative to positive, so halving closes in on the
  // length.
  double lo = length >= 0 ? t : u.first, hi = length >= 0 ? u.last : t;
  auto reach = [&](double x) {
    return x >= t ? NurbsArcLength(u, t, x) : -NurbsArcLength(u, x, t);
  };
  // A value outside the range reports that the curve is too short. On an open curve ParamAfter
  // turns it into an empty result.
  if (length >= 0 && reach(hi) < length) return u.last + 1;  // beyond the end
  if (length < 0 && reach(lo) > length) return u.first - 1;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (reach(mid) < length ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

Projection NurbsProjectOf(const Nurbs& n, Pt p) {
  if (ValidateNurbs(n) != Fault::none) return {n.poles.empty() ? Pt{} : n.poles.front(), 0, 0};
  const Unwrapped u = Unwrap(n);
  auto dist2 = [&](double t) {
    const Pt q = DeBoor(u, t);
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
  };
  // Taking the samples in proportion to the poles keeps the spacing fine on curves with many
  // bends, where the distance can have many valleys.
  const double t = SampledMinimum(dist2, u.first, u.last, 64 * int(u.poles.size()));
  const Vec d = NurbsDerivativeAt(u, t);
  return {DeBoor(u, t), t, DirectionAngle({0, 0}, {d.x, d.y})};
}

// The box of the curve: it lies in the box of its poles, and is refined by a dense sampling.
Box NurbsBoxOf(const Nurbs& n) {
  Box box;
  if (ValidateNurbs(n) != Fault::none) return box;
  const Unwrapped u = Unwrap(n);
  const int samples = 64 * int(u.poles.size());
  for (int i = 0; i <= samples; ++i) box.Add(DeBoor(u, u.first + (u.last - u.first) * i / samples));
  return box;
}

// The curve as a fine polyline, for the tests that need no exactness (crossings with itself and
// with others are found on it, then refined by projection).
Chain NurbsPolyline(const Nurbs& n) {
  std::vector<Pt> pts;
  if (ValidateNurbs(n) != Fault::none) return {};
  const Unwrapped u = Unwrap(n);
  const int samples = 32 * int(u.poles.size());
  for (int i = 0; i <= samples; ++i)
    pts.push_back(DeBoor(u, u.first + (u.last - u.first) * i / samples));
  return PolygonChain(pts, false);
}

}  // namespace

namespace {

bool NurbsSelfIntersectOf(const Nurbs& n) {
  const Chain line = NurbsPolyline(n);
  // An invalid curve gives an empty polyline and counts as not crossing itself. Otherwise the
  // chain branch of IsSelfIntersect tests the chords against each other.
  return !line.parts.empty() && IsSelfIntersect(Curve(line));
}

// A fine polyline of a conic or free-form curve, for the numeric crossings below.
Chain Polyline(const Curve& c) {
  if (auto* n = std::get_if<Nurbs>(&c)) return NurbsPolyline(*n);
  std::vector<Pt> pts;
  const double lo = ParamMin(c), hi = ParamMax(c);
  // On a whole ellipse each chord covers half a degree of the eccentric angle.
  const int samples = 720;
  for (int i = 0; i <= samples; ++i) pts.push_back(PointAt(c, lo + (hi - lo) * i / samples));
  return PolygonChain(pts, false);
}

// Crossings of curves without a closed form: the crossings of fine polylines, each refined by
// alternating projections onto the two curves.
std::vector<Pt> KernelIntersectOf(const Curve& a, const Curve& b) {
  // Just elliptic arcs and NURBS are replaced by polylines. The other curve stays exact, so the
  // chords meet it through the closed forms.
  const bool aFine = std::holds_alternative<EllipseArc>(a) || std::holds_alternative<Nurbs>(a);
  const Curve pa = aFine ? Curve(Polyline(a)) : a;
  const bool bFine = std::holds_alternative<EllipseArc>(b) || std::holds_alternative<Nurbs>(b);
  const Curve pb = bFine ? Curve(Polyline(b)) : b;
  std::vector<Pt> out;
  // ChainCandidates wants the chain first, so the polyline is put there whichever of the two
  // arguments it came from.
  const std::vector<Pt> candidates = aFine   ? ChainCandidates(std::get<Chain>(pa), pb, true)
                                     : bFine ? ChainCandidates(std::get<Chain>(pb), pa, true)
                                             : Candidates(pa, pb);
  for (Pt p : candidates) {
    // Newton's method: the crossing of the two tangents at the nearest points, again and again.
    Pt q = p;
    for (int i = 0; i < 50; ++i) {
      const Projection ta = Project(a, q), tb = Project(b, q);
      const Straight la{ta.point, UnitOf(ta.angle)}, lb{tb.point, UnitOf(tb.angle)};
      const double cross = Cross(la.d, lb.d);
      // The midpoint of the two nearest points is the fallback for nearly parallel tangents, where
      // their crossing would be far off or undefined. It still draws q towards both curves.
      Pt next{(ta.point.x + tb.point.x) / 2, (ta.point.y + tb.point.y) / 2};
      if (std::abs(cross) > 1e-9) next = Along(la.p, la.d, Cross(Sub(lb.p, la.p), lb.d) / cross);
      const double moved = Distance(next, q);
      q = next;
      if (moved < 1e-13) break;
    }
    // q is kept even if the iteration did not settle, and several candidates may end at one
    // crossing. Intersect drops points that are off either curve and merges equal ones.
    out.push_back(q);
  }
  return out;
}

}  // namespace

// ---- chains as curves -----------------------------------------------------------------------

namespace {

// The part holding the chain's parameter t and the length into it.
struct PartAt {
  // The length into the part may be negative for a t before the chain's start, and more than the
  // part's length for a t beyond its end.
  size_t index;
  double into;
};
PartAt FindPart(const std::vector<double>& starts, double t) {
  // Finds the last start not above t, so a joint belongs to the later part. With starts 0, 3, 7, t
  // = 3 gives part 1 at 0 and t = 8 gives part 2 at 1. The list must not be empty; the callers
  // return early for a chain without parts.
  auto it = std::upper_bound(starts.begin(), starts.end(), t);
  size_t i = it == starts.begin() ? 0 : size_t(it - starts.begin()) - 1;
  return {i, t - starts[i]};
}

// A piece's own parameter after a length from its start.
double PieceParam(const Piece& piece, double length) {
  if (std::holds_alternative<Segment>(piece)) return length;
  if (auto* arc = std::get_if<Arc>(&piece)) return length / (arc->r * kDegree);
  const Curve c = CurveOf(piece);
  // Rounding can put a length just past the piece's end, where ParamAfter gives nothing on an open
  // piece. The nearer end of the range is used then.
  return ParamAfter(c, ParamMin(c), length).value_or(length < 0 ? ParamMin(c) : ParamMax(c));
}
// The length along a piece up to its own parameter.
double PieceLengthTo(const Piece& piece, double t) {
  // The inverse of PieceParam: ProjectChain needs it to turn a piece's own parameter into the
  // length that chains count in.
  if (std::holds_alternative<Segment>(piece)) return t;
  if (auto* arc = std::get_if<Arc>(&piece)) return t * arc->r * kDegree;
  const Curve c = CurveOf(piece);
  return LengthBetween(c, ParamMin(c), t);
}

Projection ProjectChain(const Chain& chain, Pt p) {
  Projection best{};
  double bestD = std::numeric_limits<double>::infinity();
  double at = 0;
  for (const Piece& piece : chain.parts) {
    const double len = PieceLength(piece);
    const Box box = PieceBox(piece);
    // The box bounds the distance from below: skip pieces that cannot be nearer.
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.bottom - p.y, 0.0, p.y - box.top});
    // The first piece passes because bestD starts at infinity. The strict comparison below means
    // that, of two pieces equally near, as at a joint, the earlier one gives the parameter and the
    // angle.
    if (std::hypot(dx, dy) <= bestD) {
      const Projection pr = Project(CurveOf(piece), p);
      const double d = Distance(pr.point, p);
      if (d < bestD) {
        bestD = d;
        best = {pr.point, at + PieceLengthTo(piece, pr.t), pr.angle};
      }
    }
    // Added for skipped pieces as well, since the parameter counts the length from the start of
    // the whole chain.
    at += len;
  }
  return best;
}

}  // namespace

Projection Project(const Curve& curve, Pt p) {
  if (auto* line = std::get_if<Line>(&curve)) {
    const Vec d = UnitOf(line->angle);
    const double t = Dot(Sub(p, line->p), d);
    return {Along(line->p, d, t), t, NormalizeAngle(line->angle)};
  }
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    const double angle = DirectionAngle(seg->a, seg->b);
    if (len <= 0) return {seg->a, 0, angle};
    const Vec d{(seg->b.x - seg->a.x) / len, (seg->b.y - seg->a.y) / len};
    const double t = std::clamp(Dot(Sub(p, seg->a), d), 0.0, len);
    // At the far end the stored point is returned instead of a + d * len, which may differ from it
    // by rounding.
    const Pt point = t == len ? seg->b : Along(seg->a, d, t);
    return {point, t, angle};
  }
  if (auto* circle = std::get_if<Circle>(&curve)) {
    const double phi = DirectionAngle(circle->c, p);
    return {PolarPoint(circle->c, circle->r, phi), phi, NormalizeAngle(phi + 90)};
  }
  if (auto* arcp = std::get_if<Arc>(&curve)) {
    const Arc& arc = *arcp;
    const double sweep = Sweep(arc);
    double travel = Travel(arc, p);
    // A point beside the arc goes to the end that is nearer by angle. On an arc from 0 to 90
    // counter-clockwise, a point at 300 is 60 short of the start and 210 past the end, so it goes
    // to the start.
    if (travel > sweep) travel = (360.0 - travel) < (travel - sweep) ? 0.0 : sweep;
    const double phi = arc.clockwise ? arc.a1 - travel : arc.a1 + travel;
    const Pt point = travel == 0       ? ArcStart(arc)
                     : travel == sweep ? ArcEnd(arc)
                                       : PolarPoint(arc.c, arc.r, phi);
    return {point, travel, NormalizeAngle(arc.clockwise ? phi - 90 : phi + 90)};
  }
  if (auto* e = std::get_if<EllipseArc>(&curve)) return ProjectEllipse(*e, p);
  if (auto* chain = std::get_if<Chain>(&curve)) return ProjectChain(*chain, p);
  return NurbsProjectOf(std::get<Nurbs>(curve), p);
}

double Distance(const Curve& curve, Pt p) {
  if (auto* line = std::get_if<Line>(&curve)) return DistancePointLine(p, line->p, line->angle);
  if (auto* circle = std::get_if<Circle>(&curve))
    return std::abs(Distance(circle->c, p) - circle->r);
  // Bounded and free-form curves measure to the nearest point found by Project, so beyond an end
  // the distance is taken to that end and not to the carrier.
  return Distance(Project(curve, p).point, p);
}

bool Contains(const Curve& curve, Pt p, double tolerance) {
  return Distance(curve, p) <= tolerance;
}

namespace {

bool BoxesMeet(const Box& a, const Box& b) {
  // An empty box here means that the extent is not known: BoundingBox leaves it empty for a Line.
  // Answering false would lose the crossings of chains with lines.
  if (a.empty || b.empty) return true;
  return a.left <= b.right + kTolerance && b.left <= a.right + kTolerance &&
         a.bottom <= b.top + kTolerance && b.bottom <= a.top + kTolerance;
}

// Candidate points of two curves, not yet checked to lie on both.
std::vector<Pt> Candidates(const Curve& a, const Curve& b) {
  // Chains are taken apart before anything else, since StraightOf and RoundOf know nothing of
  // them. The swap on the next line leaves one order of arguments to handle.
  if (auto* chain = std::get_if<Chain>(&a)) return ChainCandidates(*chain, b, false);
  if (std::holds_alternative<Chain>(b)) return Candidates(b, a);
  const auto sa = StraightOf(a), sb = StraightOf(b);
  const auto ra = RoundOf(a), rb = RoundOf(b);
  if (sa && sb) return StraightStraight(*sa, *sb, a, b);
  if (sa && rb) return StraightRound(*sa, *rb);
  if (ra && sb) return StraightRound(*sb, *ra);
  if (ra && rb) return RoundRound(*ra, *rb, a, b);
  if (auto* e = std::get_if<EllipseArc>(&b); e && sa) return StraightEllipse(*sa, *e);
  if (auto* e = std::get_if<EllipseArc>(&a); e && sb) return StraightEllipse(*sb, *e);
  // What remains has a NURBS on at least one side, or an elliptic arc against a round curve or
  // another elliptic arc.
  return KernelIntersectOf(a, b);
}

// The candidates of a chain's pieces against another curve. With nearPiecesOnly (the fine
// polylines of numeric crossings), a piece's candidates, which are crossings of its carrier line,
// are kept only near the piece itself: the others (the lines of a small ellipse's pieces meet a
// large circle around it) would each cost a refinement for nothing.
std::vector<Pt> ChainCandidates(const Chain& chain, const Curve& other, bool nearPiecesOnly) {
  std::vector<Pt> out;
  const Box bb = BoundingBox(other);
  const Chain* otherChain = std::get_if<Chain>(&other);
  for (const Piece& piece : chain.parts) {
    if (!BoxesMeet(PieceBox(piece), bb)) continue;
    const Curve carrier = CurveOf(piece);
    // For two chains the call turns round, with the other chain's pieces taken against this one
    // piece. The second argument is then no chain, so the recursion stops there.
    const std::vector<Pt> found = otherChain
                                      ? ChainCandidates(*otherChain, carrier, nearPiecesOnly)
                                      : Candidates(carrier, other);
    const auto* segment = std::get_if<Segment>(&piece);
    if (!nearPiecesOnly || !segment) {
      out.insert(out.end(), found.begin(), found.end());
      continue;
    }
    // Twice the piece's length: a crossing of the curves near a tangency is found by the
    // carriers of the pieces beside it.
    const double reach = 2 * Distance(segment->a, segment->b) + kTolerance;
    for (Pt p : found)
      if (Distance(Project(carrier, p).point, p) <= reach) out.push_back(p);
  }
  return out;
}

}  // namespace

// Returns 1 with the point in at, 0 for no crossing, and -1 when it does not decide. On -1 the
// caller must go on to the general method, and at is set only together with 1.
int IntersectSegments(const Segment& s1, const Segment& s2, Pt& at) {
  const double d1x = s1.b.x - s1.a.x, d1y = s1.b.y - s1.a.y;
  const double d2x = s2.b.x - s2.a.x, d2y = s2.b.y - s2.a.y;
  const double cross = d1x * d2y - d1y * d2x;
  const double q1 = d1x * d1x + d1y * d1y, q2 = d2x * d2x + d2y * d2y;
  constexpr double kTol2 = kTolerance * kTolerance;
  // Near-parallel or degenerate pairs take the general path.
  if (!(q1 > kTol2 && q2 > kTol2) || cross * cross < 1e-18 * q1 * q2) return -1;
  const double wx = s2.a.x - s1.a.x, wy = s2.a.y - s1.a.y;
  // t and u are the positions as fractions of each segment. For (0, 0)-(4, 0) and (1, -1)-(1, 1),
  // cross is 8, t is 0.25 and u is 0.5, so the point is (1, 0).
  const double t = (wx * d2y - wy * d2x) / cross, u = (wx * d1y - wy * d1x) / cross;
  // Both segments are longer than the tolerance, so a miss by a whole length is a miss.
  if (t < -1 || t > 2 || u < -1 || u > 2) return 0;
  // Within the tolerance of either end, measured along each segment.
  const double e1 = kTolerance / std::sqrt(q1), e2 = kTolerance / std::sqrt(q2);
  if (t < -e1 || t > 1 + e1 || u < -e2 || u > 1 + e2) return 0;
  at = {s1.a.x + d1x * t, s1.a.y + d1y * t};
  // A shared end gives exactly that point.
  for (Pt end : {s1.a, s1.b, s2.a, s2.b})
    if (Coincide(end, at)) at = end;
  return 1;
}

std::vector<Pt> Intersect(const Curve& a, const Curve& b) {
  if (auto* s1 = std::get_if<Segment>(&a))
    if (auto* s2 = std::get_if<Segment>(&b)) {
      Pt at;
      // The result -1 matches neither test below and falls through to the candidates, which handle
      // parallel and very short segments.
      const int n = IntersectSegments(*s1, *s2, at);
      if (n == 0) return {};
      if (n == 1) return {at};
    }
  const std::vector<Pt> candidates = Candidates(a, b);

  struct Hit {
    double t;
    Pt p;
  };
  std::vector<Hit> hits;
  for (Pt p : candidates)
    if (Contains(a, p) && Contains(b, p)) hits.push_back({ParamOf(a, p), p});
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
  std::vector<Pt> out;
  for (const Hit& h : hits) {
    bool seen = false;
    // Compared with all the points kept, not just the last: on a closed curve the same point can
    // appear near both ends of the parameter range, far apart in the sorted order.
    for (Pt q : out) seen = seen || Coincide(q, h.p);
    if (!seen) out.push_back(h.p);
  }
  return out;
}

double ParamMin(const Curve& curve) {
  if (std::holds_alternative<Line>(curve)) return -std::numeric_limits<double>::infinity();
  if (auto* n = std::get_if<Nurbs>(&curve)) return NurbsRangeOf(*n).first;
  return 0.0;
}

double ParamMax(const Curve& curve) {
  if (std::holds_alternative<Line>(curve)) return std::numeric_limits<double>::infinity();
  if (auto* seg = std::get_if<Segment>(&curve)) return Distance(seg->a, seg->b);
  if (std::holds_alternative<Circle>(curve)) return 360.0;
  if (auto* arc = std::get_if<Arc>(&curve)) return Sweep(*arc);
  if (auto* e = std::get_if<EllipseArc>(&curve)) return Sweep(*e);
  if (auto* chain = std::get_if<Chain>(&curve)) return Length(*chain);
  return NurbsRangeOf(std::get<Nurbs>(curve)).second;
}

Pt PointAt(const Curve& curve, double t) {
  if (auto* line = std::get_if<Line>(&curve)) return Along(line->p, UnitOf(line->angle), t);
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    if (len <= 0) return seg->a;
    if (t == len) return seg->b;
    return Along(seg->a, {(seg->b.x - seg->a.x) / len, (seg->b.y - seg->a.y) / len}, t);
  }
  if (auto* circle = std::get_if<Circle>(&curve)) return PolarPoint(circle->c, circle->r, t);
  if (auto* arc = std::get_if<Arc>(&curve))
    return PolarPoint(arc->c, arc->r, arc->clockwise ? arc->a1 - t : arc->a1 + t);
  if (auto* e = std::get_if<EllipseArc>(&curve)) return EllipsePoint(*e, EccentricAt(*e, t));
  if (auto* chain = std::get_if<Chain>(&curve)) {
    if (chain->parts.empty()) return {};
    const std::vector<double> starts = PartStarts(*chain);
    const PartAt at = FindPart(starts, t);
    const Piece& piece = chain->parts[at.index];
    // At or beyond the end of the part the exact end point is given, so a t past the chain's
    // length yields its last point.
    if (at.into >= PieceLength(piece)) return EndOf(piece);
    return PointAt(CurveOf(piece), PieceParam(piece, at.into));
  }
  return NurbsPointOf(std::get<Nurbs>(curve), t);
}

// Gives the direction of travel, not just the slope, so the reversed curve has a tangent turned by
// 180 degrees.
double TangentAt(const Curve& curve, double t) {
  if (auto* line = std::get_if<Line>(&curve)) return NormalizeAngle(line->angle);
  if (auto* seg = std::get_if<Segment>(&curve)) return DirectionAngle(seg->a, seg->b);
  if (std::holds_alternative<Circle>(curve)) return NormalizeAngle(t + 90);
  if (auto* arc = std::get_if<Arc>(&curve))
    return NormalizeAngle(arc->clockwise ? arc->a1 - t - 90 : arc->a1 + t + 90);
  if (auto* e = std::get_if<EllipseArc>(&curve)) {
    const Vec d = EllipseDerivative(*e, EccentricAt(*e, t));
    const double tangent = DirectionAngle({0, 0}, {d.x, d.y});
    return e->clockwise ? NormalizeAngle(tangent + 180) : tangent;
  }
  if (auto* chain = std::get_if<Chain>(&curve)) {
    if (chain->parts.empty()) return 0;
    const std::vector<double> starts = PartStarts(*chain);
    const PartAt at = FindPart(starts, t);
    const Piece& piece = chain->parts[at.index];
    const Curve c = CurveOf(piece);
    // The min holds a t beyond the chain's end at the end of the last piece. At a joint the
    // direction is that of the later part, as FindPart chooses it.
    return TangentAt(c, std::min(PieceParam(piece, at.into), ParamMax(c)));
  }
  return NurbsTangentOf(std::get<Nurbs>(curve), t);
}

// The normal points to the left of the travel direction.
double NormalAt(const Curve& curve, double t) { return NormalizeAngle(TangentAt(curve, t) + 90); }

double Length(const Curve& curve) {
  if (std::holds_alternative<Line>(curve)) return std::numeric_limits<double>::infinity();
  if (auto* seg = std::get_if<Segment>(&curve)) return Distance(seg->a, seg->b);
  if (auto* circle = std::get_if<Circle>(&curve)) return 2 * std::numbers::pi * circle->r;
  if (auto* arc = std::get_if<Arc>(&curve)) return arc->r * Sweep(*arc) * kDegree;
  if (auto* e = std::get_if<EllipseArc>(&curve)) return ArcLength(*e, 0, Sweep(*e));
  if (auto* chain = std::get_if<Chain>(&curve)) return Length(*chain);
  const Nurbs& n = std::get<Nurbs>(curve);
  const auto range = NurbsRangeOf(n);
  return NurbsLengthOf(n, range.first, range.second);
}

double LengthBetween(const Curve& curve, double t1, double t2) {
  if (t2 < t1) std::swap(t1, t2);
  const double lo = ParamMin(curve), hi = ParamMax(curve);
  // Parameters outside the curve are pulled to its ends, so the part of a range beyond the curve
  // adds no length. On an infinite line the clamp changes nothing.
  t1 = std::clamp(t1, lo, hi);
  t2 = std::clamp(t2, lo, hi);
  if (std::holds_alternative<Line>(curve) || std::holds_alternative<Segment>(curve) ||
      std::holds_alternative<Chain>(curve))
    return t2 - t1;
  if (auto* circle = std::get_if<Circle>(&curve)) return circle->r * (t2 - t1) * kDegree;
  if (auto* arc = std::get_if<Arc>(&curve)) return arc->r * (t2 - t1) * kDegree;
  if (auto* e = std::get_if<EllipseArc>(&curve)) return ArcLength(*e, t1, t2);
  return NurbsLengthOf(std::get<Nurbs>(curve), t1, t2);
}

std::optional<double> ParamAfter(const Curve& curve, double t, double length) {
  const double lo = ParamMin(curve), hi = ParamMax(curve);
  const bool closed = IsClosed(curve);
  double target;
  if (std::holds_alternative<Line>(curve) || std::holds_alternative<Segment>(curve) ||
      std::holds_alternative<Chain>(curve)) {
    target = t + length;
  } else if (auto* circle = std::get_if<Circle>(&curve)) {
    target = t + length / (circle->r * kDegree);
  } else if (auto* arc = std::get_if<Arc>(&curve)) {
    target = t + length / (arc->r * kDegree);
  } else if (auto* e = std::get_if<EllipseArc>(&curve)) {
    if (closed) {
      // Whole turns are removed first so that Newton's method starts close to its goal. The
      // remainder keeps the sign of length, so moving backwards still works.
      const double whole = ArcLength(*e, 0, 360);
      length = std::fmod(length, whole);
    }
    target = TravelAfter(*e, t, length);
  } else {
    target = NurbsParamAfterOf(std::get<Nurbs>(curve), t, length);
  }
  const double span = hi - lo;
  if (closed && std::isfinite(span) && span > 0) {
    // Wraps into the range from either side. On a circle 370 becomes 10, while -10 keeps its sign
    // through fmod and becomes 350 by the added span.
    target = lo + std::fmod(target - lo, span);
    if (target < lo) target += span;
    return target;
  }
  // Allows for rounding at the ends, and the clamp then pulls the value back onto the curve. For a
  // Line the span and eps are infinite, so no target is rejected.
  const double eps = 1e-12 * std::max(1.0, std::abs(span));
  if (target < lo - eps || target > hi + eps) return std::nullopt;
  return std::clamp(target, lo, hi);
}

bool IsClosed(const Curve& curve) {
  if (std::holds_alternative<Circle>(curve)) return true;
  // An exact comparison works because Sweep returns 360.0 itself for a full turn and smaller
  // values otherwise.
  if (auto* arc = std::get_if<Arc>(&curve)) return Sweep(*arc) == 360.0;
  if (auto* e = std::get_if<EllipseArc>(&curve)) return IsWhole(*e);
  if (auto* chain = std::get_if<Chain>(&curve)) return IsClosed(*chain);
  if (auto* n = std::get_if<Nurbs>(&curve)) {
    if (n->periodic) return true;
    return !n->poles.empty() && Coincide(n->poles.front(), n->poles.back());
  }
  return false;
}

Box BoundingBox(const Curve& curve) {
  Box box;
  if (auto* seg = std::get_if<Segment>(&curve)) {
    box.Add(seg->a);
    box.Add(seg->b);
  } else if (auto* circle = std::get_if<Circle>(&curve)) {
    box.Add(Pt{circle->c.x - circle->r, circle->c.y - circle->r});
    box.Add(Pt{circle->c.x + circle->r, circle->c.y + circle->r});
  } else if (auto* arc = std::get_if<Arc>(&curve)) {
    box.Add(ArcStart(*arc));
    box.Add(ArcEnd(*arc));
    const double sweep = Sweep(*arc);
    // Besides its ends, an arc can reach its extremes just at the quarter directions, and those
    // count if the arc passes them. From 45 to 135 counter-clockwise, 90 lies 45 into a sweep of
    // 90 and raises the top, while 0 lies 315 away and is left out.
    for (double quarter : {0.0, 90.0, 180.0, 270.0}) {
      if (TravelTo(*arc, quarter) <= sweep) box.Add(PolarPoint(arc->c, arc->r, quarter));
    }
  } else if (auto* e = std::get_if<EllipseArc>(&curve)) {
    box.Add(ArcStart(*e));
    box.Add(ArcEnd(*e));
    // Each coordinate has the form A cos t + B sin t, which is extreme where tan t = B / A. The
    // atan2 calls below give one such angle per coordinate and adding 180 gives the opposite one.
    const Vec u = CosSin(e->angle), v{-u.y, u.x};
    const double sweep = Sweep(*e);
    // Where x or y of the point stops growing: the extremes of each coordinate.
    for (double t0 : {std::atan2(e->b * v.x, e->a * u.x), std::atan2(e->b * v.y, e->a * u.y)})
      for (double t : {t0 / kDegree, t0 / kDegree + 180})
        if (TravelToEccentric(*e, t) <= sweep) box.Add(EllipsePoint(*e, t));
  } else if (auto* chain = std::get_if<Chain>(&curve)) {
    for (const Piece& piece : chain->parts) box.Add(PieceBox(piece));
  } else if (auto* n = std::get_if<Nurbs>(&curve)) {
    box = NurbsBoxOf(*n);
  }
  return box;
}

// ---- self-crossing --------------------------------------------------------------------------

namespace {

// Whether two pieces on one line or circle run along each other for a stretch.
bool Overlap(const Curve& a, const Curve& b) {
  // The probes lie inside the pieces, not at their ends, because neighbours share an end without
  // overlapping.
  const Pt probes[] = {PointAt(a, ParamMin(a) + (ParamMax(a) - ParamMin(a)) / 3),
                       PointAt(a, ParamMin(a) + 2 * (ParamMax(a) - ParamMin(a)) / 3),
                       PointAt(b, ParamMin(b) + (ParamMax(b) - ParamMin(b)) / 2)};
  for (Pt p : probes)
    if (Contains(a, p) && Contains(b, p)) return true;
  return false;
}

// Whether two pieces meet anywhere but at the joint they share (none when not neighbours).
bool PiecesMeet(const Piece& pa, const Piece& pb, const std::optional<Pt>& joint) {
  const Curve a = CurveOf(pa), b = CurveOf(pb);
  for (Pt p : Intersect(a, b))
    if (!joint || !Coincide(p, *joint)) return true;
  // Intersect gives no points for a shared stretch; such a stretch is a self-overlap.
  return Overlap(a, b);
}

}  // namespace

bool IsSelfIntersect(const Curve& curve) {
  const Chain* chain = std::get_if<Chain>(&curve);
  if (!chain) {
    if (auto* n = std::get_if<Nurbs>(&curve)) return NurbsSelfIntersectOf(*n);
    return false;
  }
  const size_t n = chain->parts.size();
  if (n < 2) return false;
  const bool closed = IsClosed(*chain);
  std::vector<Box> boxes(n);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    boxes[i] = PieceBox(chain->parts[i]);
    order[i] = i;
  }
  // Sorted by the left side, so that once a piece's right side falls behind the current left side,
  // it is behind all later ones too and can leave the active list for good.
  std::sort(order.begin(), order.end(),
            [&](size_t x, size_t y) { return boxes[x].left < boxes[y].left; });
  // Sweep over x: each piece is compared only with the pieces whose boxes it can meet.
  std::vector<size_t> active;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = order[k];
    std::erase_if(active, [&](size_t j) { return boxes[j].right < boxes[i].left - kTolerance; });
    for (size_t j : active) {
      if (!BoxesMeet(boxes[i], boxes[j])) continue;
      // The sweep visits pieces by position, so the chain order has to be restored to know which
      // two are neighbours and which point joins them.
      const size_t lo = std::min(i, j), hi = std::max(i, j);
      std::optional<Pt> joint;
      if (hi == lo + 1)
        joint = EndOf(chain->parts[lo]);
      else if (closed && lo == 0 && hi == n - 1)
        joint = StartOf(chain->parts[0]);
      // A closed chain of two pieces shares both ends.
      if (closed && n == 2) {
        // Both meeting points are joints here, while PiecesMeet can excuse just one. This case
        // therefore makes its own comparison and skips the general one.
        const Curve a = CurveOf(chain->parts[0]), b = CurveOf(chain->parts[1]);
        for (Pt p : Intersect(a, b))
          if (!Coincide(p, StartOf(chain->parts[0])) && !Coincide(p, EndOf(chain->parts[0])))
            return true;
        if (Overlap(a, b)) return true;
        continue;
      }
      if (PiecesMeet(chain->parts[lo], chain->parts[hi], joint)) return true;
    }
    // Added after the comparisons, so a piece is not tested against itself and no pair is tested
    // twice.
    active.push_back(i);
  }
  return false;
}

// The order is fixed: mirror by negating x, turn, scale, then shift. With mirror, angle 90, scale
// 2 and shift (10, 0), the point (1, 0) goes to (-1, 0), (0, -1), (0, -2) and (10, -2). Invert and
// Compose depend on this order.
Pt Apply(const Similarity& s, Pt p) {
  const double x = s.mirror ? -p.x : p.x;
  const Vec u = UnitOf(s.angle);
  return {s.x + s.scale * (u.x * x - u.y * p.y), s.y + s.scale * (u.y * x + u.x * p.y)};
}

// Undoes the steps of Apply in reverse order, with the turn undone by the transposed rotation. The
// scale must not be zero.
Pt Invert(const Similarity& s, Pt p) {
  const Vec u = UnitOf(s.angle);
  const double dx = (p.x - s.x) / s.scale, dy = (p.y - s.y) / s.scale;
  const double x = u.x * dx + u.y * dy, y = -u.y * dx + u.x * dy;
  return {s.mirror ? -x : x, y};
}

namespace {
double ApplyToAngle(const Similarity& s, double angle) {
  // Negating x sends a direction of 30 degrees to 150, hence 180 - angle, and it has to happen
  // before the turn, as in Apply for points.
  return NormalizeAngle((s.mirror ? 180.0 - angle : angle) + s.angle);
}
}  // namespace

Curve Apply(const Similarity& s, const Curve& curve) {
  if (auto* line = std::get_if<Line>(&curve))
    return Line{Apply(s, line->p), ApplyToAngle(s, line->angle)};
  if (auto* seg = std::get_if<Segment>(&curve)) return Segment{Apply(s, seg->a), Apply(s, seg->b)};
  if (auto* circle = std::get_if<Circle>(&curve))
    return Circle{Apply(s, circle->c), circle->r * s.scale};
  if (auto* arc = std::get_if<Arc>(&curve))
    return Arc{Apply(s, arc->c), arc->r * s.scale, ApplyToAngle(s, arc->a1),
               ApplyToAngle(s, arc->a2), arc->clockwise != s.mirror};
  if (auto* e = std::get_if<EllipseArc>(&curve)) {
    // A mirror turns the frame's second axis over: the eccentric angles change sign.
    EllipseArc r{Apply(s, e->c),
                 e->a * s.scale,
                 e->b * s.scale,
                 ApplyToAngle(s, e->angle),
                 s.mirror ? -e->t1 : e->t1,
                 s.mirror ? -e->t2 : e->t2,
                 e->clockwise != s.mirror};
    // The changed sense goes with the negated angles and keeps the sweep: 0 to 90
    // counter-clockwise becomes 0 to 270 clockwise, again 90 degrees.
    r.t1 = NormalizeAngle(r.t1);
    r.t2 = NormalizeAngle(r.t2);
    return r;
  }
  if (auto* chain = std::get_if<Chain>(&curve)) {
    Chain out;
    out.parts.reserve(chain->parts.size());
    for (const Piece& p : chain->parts) {
      // Apply returns the same kind of curve that it was given, so PieceOf has a value to
      // dereference for each piece.
      out.parts.push_back(*PieceOf(Apply(s, CurveOf(p))));
    }
    return out;
  }
  Nurbs n = std::get<Nurbs>(curve);
  // Moving the poles moves the whole curve, because each point is a weighted mean of them. Weights
  // and knots stay, so a parameter still names the same point.
  for (Pt& p : n.poles) p = Apply(s, p);
  return n;
}

// Applying the result equals applying inner first and outer second. An outer mirror reverses the
// inner turn, so with outer angle 0 an inner turn of 30 becomes -30. Two mirrors cancel, and the
// angle is left unnormalised.
Similarity Compose(const Similarity& outer, const Similarity& inner) {
  const Pt origin = Apply(outer, Pt{inner.x, inner.y});
  return {origin.x, origin.y, outer.angle + (outer.mirror ? -inner.angle : inner.angle),
          outer.scale * inner.scale, outer.mirror != inner.mirror};
}

}  // namespace host::geo
