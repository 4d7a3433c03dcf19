#include "host/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace host::geo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct Vec {
  double x, y;
};
Vec Sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Pt Along(Pt p, Vec d, double t) { return {p.x + d.x * t, p.y + d.y * t}; }
Vec UnitOf(double angle) { return {std::cos(angle * kDegree), std::sin(angle * kDegree)}; }

// A straight carrier: a point and a unit direction.
struct Straight {
  Pt p;
  Vec d;
};
// A round carrier.
struct Round {
  Pt c;
  double r;
};

std::optional<Straight> StraightOf(const Curve& curve) {
  if (auto* line = std::get_if<Line>(&curve)) return Straight{line->p, UnitOf(line->angle)};
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    if (len <= 0) return Straight{seg->a, {1, 0}};
    const Vec v = Sub(seg->b, seg->a);
    return Straight{seg->a, {v.x / len, v.y / len}};
  }
  return std::nullopt;
}

std::optional<Round> RoundOf(const Curve& curve) {
  if (auto* circle = std::get_if<Circle>(&curve)) return Round{circle->c, circle->r};
  if (auto* arc = std::get_if<Arc>(&curve)) return Round{arc->c, arc->r};
  return std::nullopt;
}

// End points of a curve that has them.
std::vector<Pt> EndsOf(const Curve& curve) {
  if (auto* seg = std::get_if<Segment>(&curve)) return {seg->a, seg->b};
  if (auto* arc = std::get_if<Arc>(&curve)) return {ArcStart(*arc), ArcEnd(*arc)};
  return {};
}

// Travel from the arc's start to the direction phi, in the arc's sense, [0, 360).
double TravelTo(const Arc& arc, double phi) {
  return arc.clockwise ? NormalizeAngle(arc.a1 - phi) : NormalizeAngle(phi - arc.a1);
}
double Travel(const Arc& arc, Pt p) { return TravelTo(arc, DirectionAngle(arc.c, p)); }

// The parameter of a point known to lie on the curve (or nearly so).
double ParamOf(const Curve& curve, Pt p) { return Project(curve, p).t; }

// Curves on one line or one circle: an overlap of positive length has no finite set of points
// and gives none; curves that only touch at ends give those ends.
std::vector<Pt> SharedCarrier(const Curve& a, const Curve& b) {
  const bool aBounded = !std::holds_alternative<Line>(a);
  const bool bBounded = !std::holds_alternative<Line>(b);
  if (!aBounded && !bBounded) return {};
  if (!aBounded) return SharedCarrier(b, a);
  std::vector<double> ts{ParamMin(a), ParamMax(a)};
  for (Pt e : EndsOf(b))
    if (Contains(a, e)) ts.push_back(ParamOf(a, e));
  std::sort(ts.begin(), ts.end());
  for (size_t i = 1; i < ts.size(); ++i) {
    if (Distance(PointAt(a, ts[i - 1]), PointAt(a, ts[i])) <= kTolerance) continue;
    if (Contains(b, PointAt(a, (ts[i - 1] + ts[i]) / 2))) return {};
  }
  std::vector<Pt> out = EndsOf(a);
  for (Pt e : EndsOf(b)) out.push_back(e);
  return out;
}

std::vector<Pt> StraightStraight(const Straight& s1, const Straight& s2, const Curve& a,
                                 const Curve& b) {
  const double cross = Cross(s1.d, s2.d);
  if (std::abs(cross) < 1e-12) {
    if (DistancePointLine(s2.p, s1.p, DirectionAngle({0, 0}, {s1.d.x, s1.d.y})) > kTolerance)
      return {};
    return SharedCarrier(a, b);
  }
  const double t = Cross(Sub(s2.p, s1.p), s2.d) / cross;
  return {Along(s1.p, s1.d, t)};
}

std::vector<Pt> StraightRound(const Straight& s, const Round& r) {
  const double along = Dot(Sub(r.c, s.p), s.d);
  const Pt foot = Along(s.p, s.d, along);
  const double h = Distance(foot, r.c);
  if (std::abs(h - r.r) <= kTolerance) return {foot};
  if (h > r.r) return {};
  const double half = std::sqrt(r.r * r.r - h * h);
  return {Along(foot, s.d, -half), Along(foot, s.d, half)};
}

std::vector<Pt> RoundRound(const Round& r1, const Round& r2, const Curve& a, const Curve& b) {
  const double d = Distance(r1.c, r2.c);
  if (d <= kTolerance) {
    if (std::abs(r1.r - r2.r) > kTolerance) return {};
    return SharedCarrier(a, b);
  }
  if (d > r1.r + r2.r + kTolerance || d < std::abs(r1.r - r2.r) - kTolerance) return {};
  const Vec u{(r2.c.x - r1.c.x) / d, (r2.c.y - r1.c.y) / d};
  const double along = (d * d + r1.r * r1.r - r2.r * r2.r) / (2 * d);
  const Pt base = Along(r1.c, u, along);
  if (std::abs(d - (r1.r + r2.r)) <= kTolerance ||
      std::abs(d - std::abs(r1.r - r2.r)) <= kTolerance)
    return {base};
  const double h = std::sqrt(std::max(0.0, r1.r * r1.r - along * along));
  const Vec n{-u.y, u.x};
  return {Along(base, n, h), Along(base, n, -h)};
}

}  // namespace

void Box::Add(Pt p) {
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
  if (other.empty) return;
  Add(Pt{other.left, other.bottom});
  Add(Pt{other.right, other.top});
}

double NormalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  // A tiny negative remainder rounds up to 360 itself.
  return a >= 360.0 ? 0.0 : a;
}

double DirectionAngle(Pt a, Pt b) {
  if (a.x == b.x && a.y == b.y) return 0;
  return NormalizeAngle(std::atan2(b.y - a.y, b.x - a.x) / kDegree);
}

double Distance(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Coincide(Pt a, Pt b, double tolerance) { return Distance(a, b) <= tolerance; }

Pt PolarPoint(Pt centre, double radius, double angle) {
  // Exact at the quarter turns, so that arcs of whole quadrants end where they should.
  const double a = NormalizeAngle(angle);
  if (a == 0) return {centre.x + radius, centre.y};
  if (a == 90) return {centre.x, centre.y + radius};
  if (a == 180) return {centre.x - radius, centre.y};
  if (a == 270) return {centre.x, centre.y - radius};
  return {centre.x + radius * std::cos(a * kDegree), centre.y + radius * std::sin(a * kDegree)};
}

double Sweep(const Arc& arc) {
  const double s =
      arc.clockwise ? NormalizeAngle(arc.a1 - arc.a2) : NormalizeAngle(arc.a2 - arc.a1);
  return s == 0 ? 360.0 : s;
}

Pt ArcStart(const Arc& arc) { return PolarPoint(arc.c, arc.r, arc.a1); }
Pt ArcEnd(const Arc& arc) { return PolarPoint(arc.c, arc.r, arc.a2); }

double DistancePointLine(Pt p, Pt q, double angle) {
  return std::abs(Cross(UnitOf(angle), Sub(p, q)));
}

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
    const Pt point = t == len ? seg->b : Along(seg->a, d, t);
    return {point, t, angle};
  }
  if (auto* circle = std::get_if<Circle>(&curve)) {
    const double phi = DirectionAngle(circle->c, p);
    return {PolarPoint(circle->c, circle->r, phi), phi, NormalizeAngle(phi + 90)};
  }
  const Arc& arc = std::get<Arc>(curve);
  const double sweep = Sweep(arc);
  double travel = Travel(arc, p);
  if (travel > sweep) travel = (360.0 - travel) < (travel - sweep) ? 0.0 : sweep;
  const double phi = arc.clockwise ? arc.a1 - travel : arc.a1 + travel;
  const Pt point = travel == 0       ? ArcStart(arc)
                   : travel == sweep ? ArcEnd(arc)
                                     : PolarPoint(arc.c, arc.r, phi);
  return {point, travel, NormalizeAngle(arc.clockwise ? phi - 90 : phi + 90)};
}

double Distance(const Curve& curve, Pt p) {
  if (auto* line = std::get_if<Line>(&curve)) return DistancePointLine(p, line->p, line->angle);
  if (auto* circle = std::get_if<Circle>(&curve))
    return std::abs(Distance(circle->c, p) - circle->r);
  return Distance(Project(curve, p).point, p);
}

bool Contains(const Curve& curve, Pt p, double tolerance) {
  return Distance(curve, p) <= tolerance;
}

std::vector<Pt> Intersect(const Curve& a, const Curve& b) {
  std::vector<Pt> candidates;
  const auto sa = StraightOf(a), sb = StraightOf(b);
  const auto ra = RoundOf(a), rb = RoundOf(b);
  if (sa && sb)
    candidates = StraightStraight(*sa, *sb, a, b);
  else if (sa && rb)
    candidates = StraightRound(*sa, *rb);
  else if (ra && sb)
    candidates = StraightRound(*sb, *ra);
  else
    candidates = RoundRound(*ra, *rb, a, b);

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
    for (Pt q : out) seen = seen || Coincide(q, h.p);
    if (!seen) out.push_back(h.p);
  }
  return out;
}

double ParamMin(const Curve& curve) {
  return std::holds_alternative<Line>(curve) ? -std::numeric_limits<double>::infinity() : 0.0;
}

double ParamMax(const Curve& curve) {
  if (std::holds_alternative<Line>(curve)) return std::numeric_limits<double>::infinity();
  if (auto* seg = std::get_if<Segment>(&curve)) return Distance(seg->a, seg->b);
  if (std::holds_alternative<Circle>(curve)) return 360.0;
  return Sweep(std::get<Arc>(curve));
}

Pt PointAt(const Curve& curve, double t) {
  if (auto* line = std::get_if<Line>(&curve)) return Along(line->p, UnitOf(line->angle), t);
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    if (len <= 0) return seg->a;
    return Along(seg->a, {(seg->b.x - seg->a.x) / len, (seg->b.y - seg->a.y) / len}, t);
  }
  if (auto* circle = std::get_if<Circle>(&curve)) return PolarPoint(circle->c, circle->r, t);
  const Arc& arc = std::get<Arc>(curve);
  return PolarPoint(arc.c, arc.r, arc.clockwise ? arc.a1 - t : arc.a1 + t);
}

double Length(const Curve& curve) {
  if (std::holds_alternative<Line>(curve)) return std::numeric_limits<double>::infinity();
  if (auto* seg = std::get_if<Segment>(&curve)) return Distance(seg->a, seg->b);
  if (auto* circle = std::get_if<Circle>(&curve)) return 2 * std::numbers::pi * circle->r;
  const Arc& arc = std::get<Arc>(curve);
  return arc.r * Sweep(arc) * kDegree;
}

bool IsClosed(const Curve& curve) {
  if (std::holds_alternative<Circle>(curve)) return true;
  if (auto* arc = std::get_if<Arc>(&curve)) return Sweep(*arc) == 360.0;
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
    for (double quarter : {0.0, 90.0, 180.0, 270.0}) {
      if (TravelTo(*arc, quarter) <= sweep) box.Add(PolarPoint(arc->c, arc->r, quarter));
    }
  }
  return box;
}

Pt Apply(const Similarity& s, Pt p) {
  const double x = s.mirror ? -p.x : p.x;
  const Vec u = UnitOf(s.angle);
  return {s.x + s.scale * (u.x * x - u.y * p.y), s.y + s.scale * (u.y * x + u.x * p.y)};
}

Pt Invert(const Similarity& s, Pt p) {
  const Vec u = UnitOf(s.angle);
  const double dx = (p.x - s.x) / s.scale, dy = (p.y - s.y) / s.scale;
  const double x = u.x * dx + u.y * dy, y = -u.y * dx + u.x * dy;
  return {s.mirror ? -x : x, y};
}

namespace {
double ApplyToAngle(const Similarity& s, double angle) {
  return NormalizeAngle((s.mirror ? 180.0 - angle : angle) + s.angle);
}
}  // namespace

Curve Apply(const Similarity& s, const Curve& curve) {
  if (auto* line = std::get_if<Line>(&curve))
    return Line{Apply(s, line->p), ApplyToAngle(s, line->angle)};
  if (auto* seg = std::get_if<Segment>(&curve)) return Segment{Apply(s, seg->a), Apply(s, seg->b)};
  if (auto* circle = std::get_if<Circle>(&curve))
    return Circle{Apply(s, circle->c), circle->r * s.scale};
  const Arc& arc = std::get<Arc>(curve);
  return Arc{Apply(s, arc.c), arc.r * s.scale, ApplyToAngle(s, arc.a1), ApplyToAngle(s, arc.a2),
             arc.clockwise != s.mirror};
}

Similarity Compose(const Similarity& outer, const Similarity& inner) {
  const Pt origin = Apply(outer, Pt{inner.x, inner.y});
  return {origin.x, origin.y, outer.angle + (outer.mirror ? -inner.angle : inner.angle),
          outer.scale * inner.scale, outer.mirror != inner.mirror};
}

}  // namespace host::geo
