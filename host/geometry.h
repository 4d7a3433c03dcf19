// The stand-in host's exact plane geometry: intersections, projections, distances and bounding
// boxes of infinite lines, segments, circles, arcs, ellipses, elliptic arcs, NURBS and chains of
// pieces (contours, polylines); areas and moments of regions they bound. Angles are degrees;
// direction angles lie in [0, 360). Two points closer than kTolerance are one point.
//
// The closed form lives in geometry.cpp and geometry_region.cpp on the standard library alone.
// What needs a real kernel (booleans, boundaries, offsets of chains, NURBS evaluation,
// conic-conic intersections, fitting) is declared in geometry_kernel.h.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace host::geo {

// The host's tolerance for coinciding points and for points lying on a curve.
constexpr double kTolerance = 1e-6;

struct Pt {
  double x = 0, y = 0;
  bool operator==(const Pt&) const = default;
};

// Infinite line through p with direction angle; its parameter is the signed distance from p.
struct Line {
  Pt p;
  double angle = 0;
  bool operator==(const Line&) const = default;
};
// Parameter: distance from a along the segment, 0 to its length.
struct Segment {
  Pt a, b;
  bool operator==(const Segment&) const = default;
};
// Parameter: the angle of the point from the centre, counter-clockwise from the x axis, [0, 360).
struct Circle {
  Pt c;
  double r = 0;
  bool operator==(const Circle&) const = default;
};
// From angle a1 to a2, counter-clockwise unless clockwise; equal angles make a full turn.
// Parameter: the turn travelled from a1, in degrees, 0 to the sweep.
struct Arc {
  Pt c;
  double r = 0;
  double a1 = 0, a2 = 0;
  bool clockwise = false;
  bool operator==(const Arc&) const = default;
};

// An arc of an ellipse. The a semi-axis lies along `angle` (degrees); points are
// c + a cos(t) u + b sin(t) v with u at `angle` and v 90 degrees further, t the eccentric angle in
// degrees. From t1 to t2, counter-clockwise in t unless clockwise; t1 == t2 is the whole ellipse.
// Parameter: the eccentric turn travelled from t1, 0 to the sweep.
struct EllipseArc {
  Pt c;
  double a = 0, b = 0, angle = 0;
  double t1 = 0, t2 = 0;
  bool clockwise = false;
  bool operator==(const EllipseArc&) const = default;
};

// A rational B-spline. Clamped: knots hold poles + degree + 1 values (repeated as needed);
// periodic: poles + 1 values, the last closing the period. Empty weights are all 1; empty knots
// are uniform (clamped at the ends unless periodic). Parameter: the knot value. The kernel
// evaluates it (geometry_kernel.h).
struct Nurbs {
  int degree = 1;
  std::vector<Pt> poles;
  std::vector<double> weights;
  std::vector<double> knots;
  bool periodic = false;
  bool operator==(const Nurbs&) const = default;
};

// A piece of a chain. A whole circle is an Arc with a1 == a2.
using Piece = std::variant<Segment, Arc, EllipseArc, Nurbs>;

// Pieces end to end: a contour or a polyline; closed when the end meets the start.
// Parameter: the length travelled from the start.
struct Chain {
  std::vector<Piece> parts;
  bool operator==(const Chain&) const = default;
};

using Curve = std::variant<Line, Segment, Circle, Arc, EllipseArc, Nurbs, Chain>;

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

// Ellipses: the point at an eccentric angle; an elliptic arc's sweep (0, 360] and ends.
Pt EllipsePoint(const EllipseArc& e, double t);
double Sweep(const EllipseArc& arc);
Pt ArcStart(const EllipseArc& arc);
Pt ArcEnd(const EllipseArc& arc);

// Pieces and chains.
Curve CurveOf(const Piece& piece);
// The piece a curve is, if it is one (a segment, an arc, an elliptic arc or a NURBS).
std::optional<Piece> PieceOf(const Curve& curve);
Pt StartOf(const Piece& piece);
Pt EndOf(const Piece& piece);
Piece Reversed(const Piece& piece);
Chain Reversed(const Chain& chain);
bool IsClosed(const Chain& chain, double tolerance = kTolerance);
double PieceLength(const Piece& piece);
double Length(const Chain& chain);
Box PieceBox(const Piece& piece);
// Whether every value is finite, every length positive and every joint meets within the tolerance.
bool IsWellFormed(const Chain& chain);
// Where each part starts, as the chain's parameter.
std::vector<double> PartStarts(const Chain& chain);
// A chain of segments through the vertices; closing adds the segment back to the first vertex
// unless the last vertex already lies on it.
Chain PolygonChain(const std::vector<Pt>& vertices, bool close);
// The outline of a rectangle: counter-clockwise from its corner, the width along the angle.
Chain RectangleChain(Pt corner, double width, double height, double angle);
// A regular polygon of count sides about c; the radius reaches the vertices when inscribed, else
// the middles of the sides; the first vertex (inscribed) or side middle lies at the angle.
Chain RegularPolygonChain(Pt c, double radius, int count, double angle, bool inscribed);

// Why a shape is refused, as the host's last error reports it.
enum class Fault {
  none = 0,
  badValue = 1,    // a non-finite or out-of-range number, an empty or zero-length part
  kernel = 2,      // the kernel failed or ran past its time
  unsuitable = 10  // an open, crossing or broken region; a curve the operation cannot take
};
// Whether a curve is fit to be drawn: finite numbers, positive radii and axes, chain pieces of
// positive length each starting where the one before ends, a NURBS the kernel accepts.
Fault Validate(const Curve& curve);

// Two segments in closed form: 1 and the point when they cross or touch (a shared end given
// exactly), 0 when they do not; -1 when they are parallel or of no length, which Intersect
// decides.
int IntersectSegments(const Segment& a, const Segment& b, Pt& at);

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
// The direction of growing parameter at t, [0, 360); the normal is the direction turned by 90.
double TangentAt(const Curve& curve, double t);
double NormalAt(const Curve& curve, double t);
double Length(const Curve& curve);
// The length travelled between two parameters (either order), within the parameter range.
double LengthBetween(const Curve& curve, double t1, double t2);
// The parameter reached after travelling a length from parameter t (backwards when negative);
// nullopt when that leaves an open curve; a closed curve wraps.
std::optional<double> ParamAfter(const Curve& curve, double t, double length);
bool IsClosed(const Curve& curve);
// Whether the curve meets itself anywhere but at the joints of neighbouring pieces and the
// meeting ends of a closed curve. O(n log n) in the pieces for chains of straight pieces.
bool IsSelfIntersect(const Curve& curve);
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

// ---- regions ---------------------------------------------------------------------------------

// Area, centroid and second moments about the centroidal axes parallel to x and y.
struct Inertia {
  double area = 0, xc = 0, yc = 0, jx = 0, jy = 0, jxy = 0;
};
// The region bounded by closed loops under the even-odd rule: each loop either lies inside or
// outside each other one. Exact for segments, arcs, circles, ellipses and elliptic arcs.
// unsuitable for an open curve, crossing loops or a loop that crosses itself; the answer is
// then all zero. loopsChecked: each loop is known not to cross itself (the host finds that when
// an object is taken over), so that it is not looked for again.
Fault RegionInertia(const std::vector<Curve>& loops, Inertia& out, bool loopsChecked = false);
// Joins loose pieces (segments, arcs, open chains) end to start into closed chains, O(n log n);
// closed curves pass unchanged. unsuitable when a piece is left with a free end.
Fault JoinLoops(const std::vector<Curve>& curves, std::vector<Curve>& loops);
// Whether p lies inside a closed curve (on it counts as outside).
bool Inside(const Curve& loop, Pt p);
// The signed area a closed curve bounds: positive counter-clockwise.
double SignedArea(const Curve& loop);
double SignedArea(const Chain& chain);

// Single offsets in closed form: a segment, arc or circle moved by distance to its left (toward
// its normal), to the right when negative; nullopt when a radius would not stay positive.
std::optional<Curve> OffsetSimple(const Curve& curve, double distance);
// A chain of segments moved by distance to its left (right when negative) in closed form, outer
// corners rounded by arcs of the distance, ends open, straight runs merged, starting where the
// chain starts (or where the run through a closed chain's start begins): nullopt unless the moved
// runs meet neither themselves nor the base nearer than the distance (nothing to cut away) and no
// run shrinks to nothing.
std::optional<Chain> OffsetStraight(const Chain& chain, double distance);

}  // namespace host::geo
