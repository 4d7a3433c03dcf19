// The stand-in host's exact plane geometry: intersections, projections, distances and bounding
// boxes of infinite lines, segments, circles and arcs. Angles are degrees; direction angles lie in
// [0, 360). Two points closer than kTolerance are one point. Depends on the standard library only.
#pragma once

#include <optional>
#include <variant>
#include <vector>

namespace host::geo {

// The host's tolerance for coinciding points and for points lying on a curve.
constexpr double kTolerance = 1e-6;

struct Pt {
  double x = 0, y = 0;
};

// Infinite line through p with direction angle; its parameter is the signed distance from p.
struct Line {
  Pt p;
  double angle = 0;
};
// Parameter: distance from a along the segment, 0 to its length.
struct Segment {
  Pt a, b;
};
// Parameter: the angle of the point from the centre, counter-clockwise from the x axis, [0, 360).
struct Circle {
  Pt c;
  double r = 0;
};
// From angle a1 to a2, counter-clockwise unless clockwise; equal angles make a full turn.
// Parameter: the turn travelled from a1, in degrees, 0 to the sweep.
struct Arc {
  Pt c;
  double r = 0;
  double a1 = 0, a2 = 0;
  bool clockwise = false;
};

using Curve = std::variant<Line, Segment, Circle, Arc>;

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;
  void Add(Pt p);
  void Add(const Box& other);
};

// Angles.
double NormalizeAngle(double degrees);
// Direction from a to b in [0, 360); 0 when they coincide.
double DirectionAngle(Pt a, Pt b);
double Distance(Pt a, Pt b);
bool Coincide(Pt a, Pt b, double tolerance = kTolerance);
Pt PolarPoint(Pt centre, double radius, double angle);
// Sweep of an arc in degrees, (0, 360].
double Sweep(const Arc& arc);
Pt ArcStart(const Arc& arc);
Pt ArcEnd(const Arc& arc);

// Intersection points of a and b, ordered along a from its start (parameter ascending); a
// tangency or a point shared by two pieces counts once. Curves on one line or circle that overlap
// along a stretch give none; touching at ends, those ends.
std::vector<Pt> Intersect(const Curve& a, const Curve& b);

// The parameter of the point of the curve nearest to p, the point, and the curve's direction
// there (the tangent in the sense of growing parameter, [0, 360)).
struct Projection {
  Pt point;
  double t = 0;
  double angle = 0;
};
Projection Project(const Curve& curve, Pt p);
double Distance(const Curve& curve, Pt p);
// Distance of p from the infinite line through q at angle, in closed form.
double DistancePointLine(Pt p, Pt q, double angle);

// The curve's parameter range and its point at t; infinite lines have an unbounded range.
double ParamMin(const Curve& curve);
double ParamMax(const Curve& curve);
Pt PointAt(const Curve& curve, double t);
double Length(const Curve& curve);
bool IsClosed(const Curve& curve);
// Whether p lies on the curve within the tolerance.
bool Contains(const Curve& curve, Pt p, double tolerance = kTolerance);

// The axis-aligned box of a curve; an infinite line has none (empty).
Box BoundingBox(const Curve& curve);

// A similarity of the plane: p' = origin + rotate(angle) * scale * (mirror ? (-x, y) : (x, y)).
struct Similarity {
  double x = 0, y = 0, angle = 0, scale = 1;
  bool mirror = false;
};
Pt Apply(const Similarity& s, Pt p);
Pt Invert(const Similarity& s, Pt p);
// The curve moved by s; a mirror reverses an arc's direction.
Curve Apply(const Similarity& s, const Curve& curve);
// outer after inner.
Similarity Compose(const Similarity& outer, const Similarity& inner);

}  // namespace host::geo
