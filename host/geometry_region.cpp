// Regions bounded by closed curves: Green's theorem sums in closed form for segments, arcs and
// elliptic arcs, the joining of loose pieces into loops, the even-odd nesting of loops, and the
// single offsets of straight and round curves.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "host/geometry.h"

namespace host::geo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Region sums: the integrals over the region of 1, x, y, x^2, y^2 and xy.
struct Sums {
  double a = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
  void Add(const Sums& o, double sign) {
    a += sign * o.a, x += sign * o.x, y += sign * o.y;
    xx += sign * o.xx, yy += sign * o.yy, xy += sign * o.xy;
  }
};

// Straight edges of a loop: the polygon formulas, Green's theorem exactly, summed with their
// constant factors taken out and divided once at the end.
struct EdgeSums {
  double a = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
  void Add(double px, double py, double qx, double qy) {
    const double c = px * qy - qx * py;
    a += c;
    x += (px + qx) * c;
    y += (py + qy) * c;
    xx += (px * px + px * qx + qx * qx) * c;
    yy += (py * py + py * qy + qy * qy) * c;
    xy += (px * qy + 2 * px * py + 2 * qx * qy + qx * py) * c;
  }
  Sums Done() const { return {a / 2, x / 6, y / 6, xx / 12, yy / 12, xy / 24}; }
};

void EdgeShare(Pt p, Pt q, Sums& s) {
  EdgeSums e;
  e.Add(p.x, p.y, q.x, q.y);
  s.Add(e.Done(), 1);
}

// The segment of the unit disc cut off by the chord at half-angle alpha (radians, up to pi)
// about the x axis, and its image under the affine map g = c + T l (T given by its columns).
// An elliptic or circular arc's region between its chord and itself is such an image.
Sums SegmentOfDisc(double alpha, Pt c, double t11, double t12, double t21, double t22) {
  const double sn = std::sin(alpha), cs = std::cos(alpha);
  const double h = cs, tn = (cs == 0) ? 0 : sn / cs;
  // Sector minus the triangle at the centre; for alpha past a right angle the triangle's signed
  // share turns into an addition, which the same formulas give.
  double a = alpha - sn * cs;
  double mx = 2.0 / 3.0 * sn * sn * sn;
  double lxx = (alpha + sn * cs) / 4, lyy = (alpha - sn * cs) / 4;
  if (cs != 0) {
    lxx -= tn * h * h * h * h / 2;
    lyy -= tn * tn * tn * h * h * h * h / 6;
  }
  const double det = std::abs(t11 * t22 - t12 * t21);
  // Moments of the image: first moment T m, second moment tensor T S T^T (S diagonal).
  const double gx = t11 * mx, gy = t21 * mx;
  const double sxx = t11 * t11 * lxx + t12 * t12 * lyy;
  const double syy = t21 * t21 * lxx + t22 * t22 * lyy;
  const double sxy = t11 * t21 * lxx + t12 * t22 * lyy;
  Sums s;
  s.a = det * a;
  s.x = det * (a * c.x + gx);
  s.y = det * (a * c.y + gy);
  s.xx = det * (a * c.x * c.x + 2 * c.x * gx + sxx);
  s.yy = det * (a * c.y * c.y + 2 * c.y * gy + syy);
  s.xy = det * (a * c.x * c.y + c.x * gy + c.y * gx + sxy);
  return s;
}

Pt Shift(Pt p, Pt o) { return {p.x - o.x, p.y - o.y}; }

// The share of an arc: its chord, then the region between chord and arc, added when the arc
// turns counter-clockwise (it bulges to the chord's right) and taken away otherwise.
void ArcSums(const Arc& arc, Pt o, Sums& s) {
  const double sweep = Sweep(arc);
  if (sweep >= 360) {
    // A whole disc in closed form: the half-turn's chord formulas leave sin(pi) behind.
    const Pt c = Shift(arc.c, o);
    const double a = std::numbers::pi * arc.r * arc.r, polar = a * arc.r * arc.r / 4;
    const double sign = arc.clockwise ? -1 : 1;
    s.Add({a, a * c.x, a * c.y, a * c.x * c.x + polar, a * c.y * c.y + polar, a * c.x * c.y}, sign);
    return;
  }
  EdgeShare(Shift(ArcStart(arc), o), Shift(ArcEnd(arc), o), s);
  const double mid = arc.clockwise ? arc.a1 - sweep / 2 : arc.a1 + sweep / 2;
  const double cm = std::cos(mid * kDegree), sm = std::sin(mid * kDegree);
  const Sums seg = SegmentOfDisc(sweep / 2 * kDegree, Shift(arc.c, o), arc.r * cm, -arc.r * sm,
                                 arc.r * sm, arc.r * cm);
  s.Add(seg, arc.clockwise ? -1 : 1);
}

void EllipseSums(const EllipseArc& e, Pt o, Sums& s) {
  const double sweep = Sweep(e);
  EdgeShare(Shift(ArcStart(e), o), Shift(ArcEnd(e), o), s);
  const double mid = e.clockwise ? e.t1 - sweep / 2 : e.t1 + sweep / 2;
  const double cm = std::cos(mid * kDegree), sm = std::sin(mid * kDegree);
  const double cu = std::cos(e.angle * kDegree), su = std::sin(e.angle * kDegree);
  // T = [u v] diag(a, b) R(mid).
  const double m11 = e.a * cu, m12 = -e.b * su, m21 = e.a * su, m22 = e.b * cu;
  const Sums seg = SegmentOfDisc(sweep / 2 * kDegree, Shift(e.c, o), m11 * cm + m12 * sm,
                                 -m11 * sm + m12 * cm, m21 * cm + m22 * sm, -m21 * sm + m22 * cm);
  s.Add(seg, e.clockwise ? -1 : 1);
}

// A free-form piece: Gauss-Legendre quadrature of Green's integrals along it.
void FreeFormSums(const Curve& c, Pt o, Sums& s) {
  static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                              0.9602898564975363};
  static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                              0.1012285362903763};
  const double lo = ParamMin(c), hi = ParamMax(c);
  const int panels = 512;
  const double h = (hi - lo) / panels;
  for (int i = 0; i < panels; ++i) {
    const double mid = lo + (i + 0.5) * h;
    for (int k = 0; k < 4; ++k)
      for (double t : {mid - h / 2 * x[k], mid + h / 2 * x[k]}) {
        const Pt p = Shift(PointAt(c, t), o);
        const double d = 1e-6 * h;
        const Pt p1 = PointAt(c, std::max(lo, t - d)), p2 = PointAt(c, std::min(hi, t + d));
        const double span = std::min(hi, t + d) - std::max(lo, t - d);
        const double dx = (p2.x - p1.x) / span, dy = (p2.y - p1.y) / span;
        const double f = w[k] * h / 2;
        // x dy forms for area and the x moments, -y dx for the y moments.
        s.a += f * (p.x * dy - p.y * dx) / 2;
        s.x += f * p.x * p.x * dy / 2;
        s.y += f * -p.y * p.y * dx / 2;
        s.xx += f * p.x * p.x * p.x * dy / 3;
        s.yy += f * -p.y * p.y * p.y * dx / 3;
        s.xy += f * p.x * p.x * p.y * dy / 2;
      }
  }
}

void PieceSums(const Piece& piece, Pt o, Sums& s) {
  if (auto* seg = std::get_if<Segment>(&piece))
    return EdgeShare(Shift(seg->a, o), Shift(seg->b, o), s);
  if (auto* arc = std::get_if<Arc>(&piece)) return ArcSums(*arc, o, s);
  if (auto* e = std::get_if<EllipseArc>(&piece)) return EllipseSums(*e, o, s);
  FreeFormSums(CurveOf(piece), o, s);
}

Sums LoopSums(const Curve& loop, Pt o) {
  Sums s;
  if (auto* chain = std::get_if<Chain>(&loop)) {
    // Straight edges, the common case, go straight to their sums.
    EdgeSums edges;
    for (const Piece& piece : chain->parts) {
      if (const Segment* seg = std::get_if<Segment>(&piece))
        edges.Add(seg->a.x - o.x, seg->a.y - o.y, seg->b.x - o.x, seg->b.y - o.y);
      else
        PieceSums(piece, o, s);
    }
    s.Add(edges.Done(), 1);
  } else if (auto* circle = std::get_if<Circle>(&loop)) {
    ArcSums(Arc{circle->c, circle->r, 0, 0, false}, o, s);
  } else if (auto* arc = std::get_if<Arc>(&loop)) {
    ArcSums(*arc, o, s);
  } else if (auto* e = std::get_if<EllipseArc>(&loop)) {
    EllipseSums(*e, o, s);
  } else if (auto* n = std::get_if<Nurbs>(&loop)) {
    FreeFormSums(*n, o, s);
  }
  return s;
}

// A point of the loop away from its joints, to test its nesting in the others.
Pt ProbeOf(const Curve& loop) {
  if (auto* chain = std::get_if<Chain>(&loop)) {
    size_t best = 0;
    double len = -1;
    for (size_t i = 0; i < chain->parts.size(); ++i)
      if (double l = PieceLength(chain->parts[i]); l > len) len = l, best = i;
    const Curve c = CurveOf(chain->parts[best]);
    return PointAt(c, (ParamMin(c) + ParamMax(c)) / 2);
  }
  return PointAt(loop, (ParamMin(loop) + ParamMax(loop)) / 2);
}

// Crossings of the ray from p toward +x with a piece, half-open in y so that a vertex on the ray
// counts once. Round pieces are cut where y turns, so that each part is monotone in y.
int RayCrossings(const Curve& c, Pt p);

int StraightCrossing(Pt a, Pt b, Pt p) {
  if ((a.y > p.y) == (b.y > p.y)) return 0;
  const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
  return x > p.x ? 1 : 0;
}

// A part of a curve between parameters t1 < t2 along which y is monotone.
int MonotoneCrossing(const Curve& c, double t1, double t2, Pt p) {
  const Pt a = PointAt(c, t1), b = PointAt(c, t2);
  if ((a.y > p.y) == (b.y > p.y)) return 0;
  // Bisection for the parameter where y passes p.y.
  double lo = t1, hi = t2;
  const bool rising = b.y > a.y;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    const bool above = PointAt(c, mid).y > p.y;
    (above == rising ? hi : lo) = mid;
  }
  return PointAt(c, (lo + hi) / 2).x > p.x ? 1 : 0;
}

// Parameters at which a round curve's y turns, within its range.
std::vector<double> TurnsOf(const Curve& c) {
  std::vector<double> cuts{ParamMin(c)};
  const double hi = ParamMax(c);
  if (auto* n = std::get_if<Nurbs>(&c)) {
    // A free-form curve: fine steps; each is monotone for any curve the host draws.
    const double lo = cuts.front();
    const int steps = 64 * int(n->poles.size());
    for (int i = 1; i < steps; ++i) cuts.push_back(lo + (hi - lo) * i / steps);
  } else {
    // Sample densely enough that no turn of y is missed between cuts, then keep the cuts where
    // the slope's sign changes.
    const int steps = 720;
    double prev = PointAt(c, cuts.front()).y, slope = 0;
    for (int i = 1; i < steps; ++i) {
      const double t = cuts.front() + (hi - cuts.front()) * i / steps;
      const double y = PointAt(c, t).y;
      const double s = y - prev;
      if (s * slope < 0) {
        // The turn lies between the two samples before this one: found there by narrowing, so
        // that the parts on either side are monotone up to rounding.
        const double lo = cuts.front();
        double a = lo + (hi - lo) * std::max(0, i - 2) / steps, b = t;
        const bool top = slope > 0;
        for (int k = 0; k < 100; ++k) {
          const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
          const bool firstHigher = PointAt(c, m1).y > PointAt(c, m2).y;
          (firstHigher == top ? b : a) = firstHigher == top ? m2 : m1;
        }
        cuts.push_back(std::max(cuts.back(), (a + b) / 2));
      }
      if (s != 0) slope = s;
      prev = y;
    }
  }
  cuts.push_back(hi);
  return cuts;
}

int RayCrossings(const Curve& c, Pt p) {
  if (auto* seg = std::get_if<Segment>(&c)) return StraightCrossing(seg->a, seg->b, p);
  if (auto* chain = std::get_if<Chain>(&c)) {
    int n = 0;
    for (const Piece& piece : chain->parts) {
      // Ends at or below, or above, the ray's height on one side give no crossing.
      const Box box = PieceBox(piece);
      if (box.right <= p.x || box.top <= p.y || box.bottom > p.y) continue;
      n += RayCrossings(CurveOf(piece), p);
    }
    return n;
  }
  const std::vector<double> cuts = TurnsOf(c);
  int n = 0;
  for (size_t i = 1; i < cuts.size(); ++i) n += MonotoneCrossing(c, cuts[i - 1], cuts[i], p);
  return n;
}

bool IsClosedLoop(const Curve& c) { return IsClosed(c); }

// The height of the ray from p: p itself, or p moved up or down by less than the tolerance, away
// from the heights of the loop's joints and turns. A point farther than the tolerance from the
// loop keeps its side, and the ray never meets a joint where two pieces, each computing the
// joint on its own, could disagree on which side of the ray it lies.
Pt RayStart(const Curve& loop, Pt p) {
  std::vector<double> heights;
  const auto addBox = [&](const Box& box) {
    if (!box.empty) heights.insert(heights.end(), {box.bottom, box.top});
  };
  if (auto* chain = std::get_if<Chain>(&loop)) {
    for (const Piece& piece : chain->parts) {
      heights.insert(heights.end(), {StartOf(piece).y, EndOf(piece).y});
      addBox(PieceBox(piece));
    }
  } else {
    heights.insert(heights.end(), {PointAt(loop, ParamMin(loop)).y, PointAt(loop, ParamMax(loop)).y});
    addBox(BoundingBox(loop));
  }
  double best = 0, bestGap = -1;
  for (int k = 0; k < 16; ++k) {
    const double shift = (k % 2 ? -1 : 1) * 0.9 * kTolerance * k / 16;
    double gap = std::numeric_limits<double>::infinity();
    for (double h : heights) gap = std::min(gap, std::abs(p.y + shift - h));
    if (gap > bestGap) best = shift, bestGap = gap;
    if (gap > 1e-3 * kTolerance) break;
  }
  return {p.x, p.y + best};
}

}  // namespace

bool Inside(const Curve& loop, Pt p) {
  if (Contains(loop, p)) return false;
  if (auto* circle = std::get_if<Circle>(&loop)) return Distance(circle->c, p) < circle->r;
  return RayCrossings(loop, RayStart(loop, p)) % 2 == 1;
}

double SignedArea(const Curve& loop) {
  const Box box = BoundingBox(loop);
  return LoopSums(loop, box.empty ? Pt{} : Pt{box.left, box.bottom}).a;
}

double SignedArea(const Chain& chain) {
  Sums s;
  const Pt o = chain.parts.empty() ? Pt{} : StartOf(chain.parts.front());
  for (const Piece& piece : chain.parts) PieceSums(piece, o, s);
  return s.a;
}

Fault RegionInertia(const std::vector<Curve>& loops, Inertia& out, bool loopsChecked) {
  out = {};
  if (loops.empty()) return Fault::unsuitable;
  for (const Curve& loop : loops)
    if (!IsClosedLoop(loop) || (!loopsChecked && IsSelfIntersect(loop))) return Fault::unsuitable;
  // Loops may not cross one another: the even-odd rule needs each inside or outside the other.
  if (loops.size() > 1) {
    std::vector<Box> boxes;
    for (const Curve& loop : loops) boxes.push_back(BoundingBox(loop));
    for (size_t i = 0; i < loops.size(); ++i)
      for (size_t j = i + 1; j < loops.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        if (a.left > b.right || b.left > a.right || a.bottom > b.top || b.bottom > a.top) continue;
        if (!Intersect(loops[i], loops[j]).empty()) return Fault::unsuitable;
      }
  }
  // Sums about the centre of the region's box keep the centring free of cancellation, and a
  // shape symmetric about an axis of its box sums to a centroid on that axis exactly (about a
  // loop's start point a circle at the origin came out at x = -7e-15).
  Box all;
  for (const Curve& loop : loops) all.Add(BoundingBox(loop));
  const Pt o{(all.left + all.right) / 2, (all.bottom + all.top) / 2};
  Sums total;
  for (size_t i = 0; i < loops.size(); ++i) {
    Sums s = LoopSums(loops[i], o);
    if (s.a < 0) s.Add(s, -2);
    int depth = 0;
    if (loops.size() > 1) {
      const Pt probe = ProbeOf(loops[i]);
      for (size_t j = 0; j < loops.size(); ++j)
        if (j != i && Inside(loops[j], probe)) ++depth;
    }
    total.Add(s, depth % 2 ? -1 : 1);
  }
  if (!(total.a > 0) || !std::isfinite(total.a)) return Fault::unsuitable;
  const double xc = total.x / total.a, yc = total.y / total.a;
  out.area = total.a;
  out.xc = xc + o.x;
  out.yc = yc + o.y;
  out.jx = total.yy - total.a * yc * yc;
  out.jy = total.xx - total.a * xc * xc;
  out.jxy = total.xy - total.a * xc * yc;
  return Fault::none;
}

namespace {

// End points on a grid of cells a little larger than the tolerance: coinciding ends fall in one
// cell or in neighbouring ones.
struct EndGrid {
  static constexpr double kCell = 4 * kTolerance;
  struct Key {
    long long x, y;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<long long>()(k.x) * 1000003u ^ std::hash<long long>()(k.y);
    }
  };
  std::unordered_map<Key, std::vector<size_t>, Hash> cells;
  static Key KeyOf(Pt p) {
    auto cell = [](double v) {
      const double c = std::floor(v / kCell);
      return (long long)std::clamp(c, -4e18, 4e18);
    };
    return {cell(p.x), cell(p.y)};
  }
  void Add(Pt p, size_t end) { cells[KeyOf(p)].push_back(end); }
  template <class F>
  void Near(Pt p, F f) const {
    const Key k = KeyOf(p);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        auto it = cells.find({k.x + dx, k.y + dy});
        if (it == cells.end()) continue;
        for (size_t end : it->second) f(end);
      }
  }
};

void AppendPieces(const Curve& c, bool reversed, Chain& out) {
  std::vector<Piece> parts;
  if (auto* chain = std::get_if<Chain>(&c)) {
    parts = chain->parts;
  } else if (std::optional<Piece> piece = PieceOf(c)) {
    parts.push_back(std::move(*piece));
  }
  if (reversed) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out.parts.push_back(Reversed(*it));
  } else {
    for (Piece& p : parts) out.parts.push_back(std::move(p));
  }
}

}  // namespace

Fault JoinLoops(const std::vector<Curve>& curves, std::vector<Curve>& loops) {
  loops.clear();
  std::vector<size_t> open;
  for (size_t i = 0; i < curves.size(); ++i) {
    const Curve& c = curves[i];
    if (std::holds_alternative<Line>(c)) return Fault::unsuitable;
    if (IsClosed(c))
      loops.push_back(c);
    else
      open.push_back(i);
  }
  // Ends 2k and 2k + 1 are the start and the end of open curve k.
  std::vector<Pt> ends;
  EndGrid grid;
  for (size_t k = 0; k < open.size(); ++k) {
    const Curve& c = curves[open[k]];
    ends.push_back(PointAt(c, ParamMin(c)));
    ends.push_back(PointAt(c, ParamMax(c)));
    grid.Add(ends[2 * k], 2 * k);
    grid.Add(ends[2 * k + 1], 2 * k + 1);
  }
  std::vector<bool> used(open.size(), false);
  for (size_t first = 0; first < open.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Chain chain;
    AppendPieces(curves[open[first]], false, chain);
    const Pt start = ends[2 * first];
    Pt at = ends[2 * first + 1];
    while (!Coincide(at, start)) {
      size_t next = SIZE_MAX;
      grid.Near(at, [&](size_t end) {
        if (next == SIZE_MAX && !used[end / 2] && Coincide(ends[end], at)) next = end;
      });
      if (next == SIZE_MAX) return Fault::unsuitable;
      const size_t k = next / 2;
      const bool reversed = next % 2 == 1;
      used[k] = true;
      AppendPieces(curves[open[k]], reversed, chain);
      at = ends[reversed ? 2 * k : 2 * k + 1];
    }
    loops.push_back(std::move(chain));
  }
  return Fault::none;
}

namespace {

// The least distance between a piece of an offset (a segment, or an arc about a vertex) and a
// segment of its base, exact: zero where they meet, else the least of the ends against the other
// curve and of the arc's points nearest the segment's line.
double PieceToSegment(const Piece& piece, const Segment& q) {
  const Curve qc = q;
  if (auto* s = std::get_if<Segment>(&piece)) {
    Pt at;
    if (IntersectSegments(*s, q, at) == 1) return 0;
    const Curve sc = *s;
    return std::min({Distance(qc, s->a), Distance(qc, s->b), Distance(sc, q.a), Distance(sc, q.b)});
  }
  const Arc& arc = std::get<Arc>(piece);
  const Curve ac = arc;
  if (!Intersect(ac, qc).empty()) return 0;
  double best = std::min({Distance(qc, ArcStart(arc)), Distance(qc, ArcEnd(arc)),
                          Distance(ac, q.a), Distance(ac, q.b)});
  const double len = Distance(q.a, q.b);
  const Pt u{(q.b.x - q.a.x) / len, (q.b.y - q.a.y) / len}, n{-u.y, u.x};
  for (double sign : {1.0, -1.0}) {
    const Pt p{arc.c.x + sign * arc.r * n.x, arc.c.y + sign * arc.r * n.y};
    const double along = (p.x - q.a.x) * u.x + (p.y - q.a.y) * u.y;
    if (along < 0 || along > len || !Contains(ac, p)) continue;
    best = std::min(best, std::abs((p.x - q.a.x) * n.x + (p.y - q.a.y) * n.y));
  }
  return best;
}

}  // namespace

std::optional<Chain> OffsetStraight(const Chain& chain, double distance) {
  constexpr size_t kMostSegments = 4096;
  const double d = std::abs(distance), side = distance > 0 ? 1.0 : -1.0;
  if (!(d > kTolerance) || !std::isfinite(d) || chain.parts.empty() ||
      chain.parts.size() > kMostSegments || !IsWellFormed(chain))
    return std::nullopt;
  // The base's straight runs, one segment each, as the result merges them.
  std::vector<Segment> base;
  auto sameRun = [](const Segment& a, const Segment& b) {
    const Pt u = {a.b.x - a.a.x, a.b.y - a.a.y}, v = {b.b.x - b.a.x, b.b.y - b.a.y};
    return u.x * v.x + u.y * v.y > 0 &&
           std::abs(u.x * v.y - u.y * v.x) <=
               kTolerance * std::max(std::hypot(u.x, u.y), std::hypot(v.x, v.y));
  };
  for (const Piece& p : chain.parts) {
    const Segment* s = std::get_if<Segment>(&p);
    if (!s) return std::nullopt;
    if (!base.empty() && sameRun(base.back(), *s)) base.back().b = s->b;
    else base.push_back(*s);
  }
  const bool closed = IsClosed(chain);
  if (closed && base.size() > 1 && sameRun(base.back(), base.front())) {
    base.front().a = base.back().a;
    base.pop_back();
  }
  if (closed && base.size() < 3) return std::nullopt;
  const size_t n = base.size();
  struct Moved {
    Segment s;
    Pt dir;
    double length = 0, trimStart = 0, trimEnd = 0;
  };
  std::vector<Moved> moved(n);
  for (size_t i = 0; i < n; ++i) {
    const Segment& b = base[i];
    Moved& m = moved[i];
    m.length = Distance(b.a, b.b);
    m.dir = {(b.b.x - b.a.x) / m.length, (b.b.y - b.a.y) / m.length};
    const Pt shift{-m.dir.y * d * side, m.dir.x * d * side};
    m.s = {{b.a.x + shift.x, b.a.y + shift.y}, {b.b.x + shift.x, b.b.y + shift.y}};
  }
  // Each joint: an inner corner trims both neighbours to where they cross, an outer one is
  // rounded by an arc of the distance about the vertex.
  std::vector<std::optional<Arc>> corners(n);
  const size_t joints = closed ? n : n - 1;
  for (size_t i = 0; i < joints; ++i) {
    Moved &a = moved[i], &b = moved[(i + 1) % n];
    const double cross = a.dir.x * b.dir.y - a.dir.y * b.dir.x;
    const double dot = a.dir.x * b.dir.x + a.dir.y * b.dir.y;
    if (dot <= -1 + 1e-12) return std::nullopt;  // turning back on itself
    if (cross * side > 0) {
      const double trim = d * std::abs(cross) / (1 + dot);  // d tan(turn / 2)
      a.trimEnd = trim;
      b.trimStart = trim;
    } else {
      // A corner too slight for an arc of its own is left to the kernel.
      if (d * std::atan2(std::abs(cross), dot) < kTolerance) return std::nullopt;
      const Pt v = base[i].b;
      corners[i] = Arc{v, d, DirectionAngle(v, a.s.b), DirectionAngle(v, b.s.a), side > 0};
    }
  }
  Chain out;
  for (size_t i = 0; i < n; ++i) {
    Moved& m = moved[i];
    // A run that inner corners would shrink to nothing is the kernel's to cut away; what stays
    // is kept well above the least length of a piece.
    if (m.trimStart + m.trimEnd >= m.length - 2 * kTolerance) return std::nullopt;
    const Segment s{{m.s.a.x + m.dir.x * m.trimStart, m.s.a.y + m.dir.y * m.trimStart},
                    {m.s.b.x - m.dir.x * m.trimEnd, m.s.b.y - m.dir.y * m.trimEnd}};
    out.parts.push_back(s);
    if (corners[i]) out.parts.push_back(*corners[i]);
  }
  // Trimmed neighbours joined exactly where they cross.
  const size_t count = out.parts.size();
  for (size_t i = 0; i < (closed ? count : count - 1); ++i) {
    auto* a = std::get_if<Segment>(&out.parts[i]);
    auto* b = std::get_if<Segment>(&out.parts[(i + 1) % count]);
    if (a && b) b->a = a->b;
  }
  // Sound only where the moved runs meet nothing: no crossing of their own and no point nearer
  // the base than the distance, which the kernel would cut away.
  if (IsSelfIntersect(Curve{out})) return std::nullopt;
  const double nearest = d - kTolerance;
  for (const Piece& p : out.parts) {
    const Box pb = PieceBox(p);
    for (const Segment& q : base) {
      if (std::max(q.a.x, q.b.x) < pb.left - d || std::min(q.a.x, q.b.x) > pb.right + d ||
          std::max(q.a.y, q.b.y) < pb.bottom - d || std::min(q.a.y, q.b.y) > pb.top + d)
        continue;
      if (PieceToSegment(p, q) < nearest) return std::nullopt;
    }
  }
  return out;
}

std::optional<Curve> OffsetSimple(const Curve& curve, double distance) {
  if (auto* seg = std::get_if<Segment>(&curve)) {
    const double len = Distance(seg->a, seg->b);
    if (!(len > 0)) return std::nullopt;
    const double nx = -(seg->b.y - seg->a.y) / len * distance,
                 ny = (seg->b.x - seg->a.x) / len * distance;
    return Segment{{seg->a.x + nx, seg->a.y + ny}, {seg->b.x + nx, seg->b.y + ny}};
  }
  if (auto* line = std::get_if<Line>(&curve)) {
    const double n = (line->angle + 90) * kDegree;
    return Line{{line->p.x + distance * std::cos(n), line->p.y + distance * std::sin(n)},
                line->angle};
  }
  // The left of a counter-clockwise round curve is toward its centre.
  if (auto* circle = std::get_if<Circle>(&curve)) {
    const double r = circle->r - distance;
    if (!(r > kTolerance)) return std::nullopt;
    return Circle{circle->c, r};
  }
  if (auto* arc = std::get_if<Arc>(&curve)) {
    const double r = arc->clockwise ? arc->r + distance : arc->r - distance;
    if (!(r > kTolerance)) return std::nullopt;
    Arc out = *arc;
    out.r = r;
    return out;
  }
  return std::nullopt;
}

}  // namespace host::geo
