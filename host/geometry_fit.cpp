// Decomposition of chains and their approximation by arcs and segments: our own, because the
// kernel fits B-splines but not arcs within a tolerance and a radius limit.
//
// The fit walks a dense sampling of the chain (every vertex, points inside segments, arcs and
// curves close enough that the chords stay within a tenth of the tolerance) and takes, from each
// joint, the longest arc or segment that stays within the tolerance of the samples it spans and
// whose own points stay near the sampled polyline. The search doubles and then halves the span, so
// a chain of n samples costs O(n log n) and usually far less.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "host/geometry_kernel.h"

namespace host::geo {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// The fraction of the tolerance the fit may use at the samples; the rest covers the chords.
constexpr double kFitShare = 0.85;
constexpr double kSampleShare = 0.1;

struct V {
  double x, y;
};
V Sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double Norm(V a) { return std::hypot(a.x, a.y); }

double DistanceToSegment(Pt p, Pt a, Pt b) {
  const V ab = Sub(b, a), ap = Sub(p, a);
  const double len2 = Dot(ab, ab);
  const double t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
  return Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

// Chord count that keeps an arc's sagitta within tol.
int ChordCount(double sweepDegrees, double r, double tol) {
  const double s = std::min(tol, r);
  const double step = 2 * std::acos(1 - s / r);
  return std::max(1, static_cast<int>(std::ceil(sweepDegrees * kRad / step - 1e-9)));
}

// The chain's samples, in order, without repeats at the joints.
std::optional<std::vector<Pt>> Samples(const Chain& chain, double eps) {
  const double dev = eps * kSampleShare;
  std::vector<Pt> pts{StartOf(chain.parts.front())};
  for (const Piece& piece : chain.parts) {
    if (auto* s = std::get_if<Segment>(&piece)) {
      for (int k = 1; k <= 4; ++k)
        pts.push_back({s->a.x + (s->b.x - s->a.x) * k / 4, s->a.y + (s->b.y - s->a.y) * k / 4});
    } else if (auto* a = std::get_if<Arc>(&piece)) {
      const double sweep = Sweep(*a);
      const int n = std::max(4, ChordCount(sweep, a->r, dev));
      for (int k = 1; k <= n; ++k)
        pts.push_back(PolarPoint(a->c, a->r, a->a1 + (a->clockwise ? -1 : 1) * sweep * k / n));
    } else {
      auto sampled = Sample(piece, dev);
      if (!sampled.ok()) return std::nullopt;
      pts.insert(pts.end(), sampled.value.begin() + 1, sampled.value.end());
    }
  }
  return pts;
}

// A candidate piece over samples [i, j].
struct Fit {
  Piece piece;
  Pt endTangent;  // unit direction at its end
};

class Fitter {
 public:
  Fitter(const std::vector<Pt>& pts, double eps, double maxRad)
      : pts_(pts), tol_(eps * kFitShare), maxRad_(maxRad) {}

  std::optional<Fit> Segment(size_t i, size_t j) const {
    const Pt a = pts_[i], b = pts_[j];
    if (Coincide(a, b)) return std::nullopt;
    for (size_t k = i + 1; k < j; ++k)
      if (DistanceToSegment(pts_[k], a, b) > tol_) return std::nullopt;
    const double len = Distance(a, b);
    return Fit{geo::Segment{a, b}, {(b.x - a.x) / len, (b.y - a.y) / len}};
  }

  // The arc through the first, a middle and the last sample; or, given a tangent, the arc leaving
  // the first sample along it and reaching the last.
  std::optional<Fit> ArcFit(size_t i, size_t j, const std::optional<Pt>& tangent) const {
    const Pt a = pts_[i], b = pts_[j];
    if (j < i + 1 || Coincide(a, b)) return std::nullopt;
    Pt c;
    bool ccw;
    if (tangent) {
      const V n{-tangent->y, tangent->x};
      const V d = Sub(b, a);
      const double nd = Dot(n, d);
      if (std::abs(nd) <= 1e-12 * Norm(d)) return std::nullopt;
      const double rSigned = Dot(d, d) / (2 * nd);
      c = {a.x + n.x * rSigned, a.y + n.y * rSigned};
      ccw = rSigned > 0;
    } else {
      // Two samples bound no circle: the chord stands for the arc, so the search goes on.
      if (j < i + 2) return Segment(i, j);
      // Among the circles through both ends, the one whose curvature splits the range the middle
      // samples ask for: a polyline's vertices and its chords' midpoints pull evenly.
      const double half = Distance(a, b) / 2;
      const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const V t{(b.x - a.x) / (2 * half), (b.y - a.y) / (2 * half)};
      const V n{-t.y, t.x};
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      for (size_t k = i + 1; k < j; ++k) {
        const V d = Sub(pts_[k], mid);
        const double u = Dot(d, t), v = Dot(d, n);
        if (std::abs(u) > half * 0.75) continue;
        // The circle through both ends and this sample, as a signed curvature (positive bulging
        // left); a sample outside the circle on the chord asks for more than a half turn.
        const double off = u * u + v * v - half * half;
        double k2 = 0;
        if (std::abs(v) > 0) {
          if (off >= 0) return std::nullopt;
          const double w = off / (2 * v);
          k2 = (v > 0 ? 1 : -1) / std::sqrt(half * half + w * w);
        }
        lo = std::min(lo, k2);
        hi = std::max(hi, k2);
      }
      const double kappa = lo > hi ? 0 : (lo + hi) / 2;
      // Straight so far: the span may still grow into an arc.
      if (std::abs(kappa) * half <= 1e-9) return Segment(i, j);
      const double radius = 1 / std::abs(kappa);
      if (radius <= half) return std::nullopt;
      const double back = std::sqrt(radius * radius - half * half);
      // Bulging to the chord's left, the arc turns right.
      ccw = kappa < 0;
      const double side = ccw ? 1 : -1;
      c = {mid.x + n.x * back * side, mid.y + n.y * back * side};
    }
    const double r = Distance(c, a);
    if (!std::isfinite(r) || (maxRad_ > 0 && r > maxRad_)) return std::nullopt;
    const double a1 = DirectionAngle(c, a), a2 = DirectionAngle(c, b);
    const geo::Arc arc{c, r, a1, a2, !ccw};
    const double sweep = Sweep(arc);
    if (sweep >= 360 - 1e-9) return std::nullopt;
    auto travel = [&](Pt p) {
      const double phi = DirectionAngle(c, p);
      return ccw ? NormalizeAngle(phi - a1) : NormalizeAngle(a1 - phi);
    };
    for (size_t k = i + 1; k < j; ++k) {
      const double t = travel(pts_[k]);
      const double d = t <= sweep ? std::abs(Distance(c, pts_[k]) - r)
                                  : std::min(Distance(pts_[k], a), Distance(pts_[k], b));
      if (d > tol_) return std::nullopt;
    }
    // The arc itself must not bulge away from the samples it spans.
    for (double f : {0.25, 0.5, 0.75}) {
      const Pt q = PolarPoint(c, r, a1 + (ccw ? 1 : -1) * sweep * f);
      double best = Distance(q, a);
      for (size_t k = i; k < j; ++k) best = std::min(best, DistanceToSegment(q, pts_[k], pts_[k + 1]));
      if (best > tol_) return std::nullopt;
    }
    const double out = (a2 + (ccw ? 90 : -90)) * kRad;
    return Fit{arc, {std::cos(out), std::sin(out)}};
  }

  // The longest fit from i: doubling, then halving between the last fit and the first failure.
  template <class Try>
  std::pair<size_t, std::optional<Fit>> Longest(size_t i, Try&& attempt) const {
    const size_t last = pts_.size() - 1;
    size_t good = i;
    std::optional<Fit> best;
    size_t step = 1;
    size_t bad = last + 1;
    while (true) {
      const size_t j = std::min(last, i + step);
      if (auto f = attempt(i, j)) {
        good = j;
        best = f;
        if (j == last) break;
        step *= 2;
      } else {
        bad = j;
        break;
      }
    }
    while (bad > good + 1) {
      const size_t mid = good + (bad - good) / 2;
      if (auto f = attempt(i, mid)) {
        good = mid;
        best = f;
      } else {
        bad = mid;
      }
    }
    return {good, best};
  }

 private:
  const std::vector<Pt>& pts_;
  double tol_;
  double maxRad_;
};

}  // namespace

Outcome<Chain> ApproximateByArcs(const Chain& chain, double eps, double maxRad, bool smooth) {
  if (!std::isfinite(eps) || eps <= 0 || !std::isfinite(maxRad) || maxRad < 0) return {{}, kBadValue};
  if (!IsWellFormed(chain)) return {{}, kBadValue};
  const auto samples = Samples(chain, eps);
  if (!samples) return {{}, kKernelFailed};
  const std::vector<Pt>& pts = *samples;
  const Fitter fitter(pts, eps, maxRad);
  Chain out;
  std::optional<Pt> tangent;
  size_t i = 0;
  while (i + 1 < pts.size()) {
    auto seg = fitter.Longest(i, [&](size_t a, size_t b) { return fitter.Segment(a, b); });
    std::pair<size_t, std::optional<Fit>> arc{i, std::nullopt};
    if (smooth && tangent) {
      arc = fitter.Longest(i, [&](size_t a, size_t b) { return fitter.ArcFit(a, b, tangent); });
      // A segment continues smoothly only along the tangent.
      if (seg.second) {
        const Pt d = seg.second->endTangent;
        if (std::abs(d.x * tangent->y - d.y * tangent->x) > 1e-9 && arc.second) seg = {i, std::nullopt};
      }
    }
    if (!arc.second)
      arc = fitter.Longest(i, [&](size_t a, size_t b) { return fitter.ArcFit(a, b, std::nullopt); });
    std::pair<size_t, std::optional<Fit>> take = seg.first >= arc.first && seg.second ? seg : arc;
    if (!take.second) {
      // Two samples that coincide: step over the second.
      ++i;
      continue;
    }
    out.parts.push_back(take.second->piece);
    tangent = take.second->endTangent;
    i = take.first;
  }
  if (out.parts.empty()) return {{}, kUnsuitable};
  if (IsClosed(chain)) {
    // The last joint is the chain's start again, exactly.
    Piece& last = out.parts.back();
    const Pt s = StartOf(out.parts.front());
    if (auto* sg = std::get_if<geo::Segment>(&last)) sg->b = s;
  }
  return {out};
}

Outcome<std::vector<Piece>> Decompose(const Chain& chain, int level, double tol) {
  if (!IsWellFormed(chain)) return {{}, kBadValue};
  const bool arcsAllowed = level == 0 || level == 2 || level == 4 || level == 5;
  if (level == 7) return {chain.parts};
  if (!arcsAllowed && level != 1) return {{}, kBadValue};
  if (!std::isfinite(tol) || tol <= 0) return {{}, kBadValue};
  std::vector<Piece> out;
  size_t expected = chain.parts.size();
  if (!arcsAllowed)
    for (const Piece& piece : chain.parts)
      if (auto* a = std::get_if<Arc>(&piece)) expected += ChordCount(Sweep(*a), a->r, tol) - 1;
  out.reserve(expected);
  for (const Piece& piece : chain.parts) {
    if (std::holds_alternative<Segment>(piece)) {
      out.push_back(piece);
    } else if (auto* a = std::get_if<Arc>(&piece)) {
      if (arcsAllowed) {
        out.push_back(piece);
        continue;
      }
      const double sweep = Sweep(*a);
      const int n = ChordCount(sweep, a->r, tol);
      Pt from = ArcStart(*a);
      for (int k = 1; k <= n; ++k) {
        const Pt to = k == n ? ArcEnd(*a) : PolarPoint(a->c, a->r, a->a1 + (a->clockwise ? -1 : 1) * sweep * k / n);
        out.push_back(Segment{from, to});
        from = to;
      }
    } else if (arcsAllowed) {
      auto fit = ApproximateByArcs(Chain{{piece}}, tol, 0, false);
      if (!fit.ok()) return {{}, fit.error};
      out.insert(out.end(), fit.value.parts.begin(), fit.value.parts.end());
    } else {
      auto pts = Sample(piece, tol);
      if (!pts.ok()) return {{}, pts.error};
      for (size_t k = 1; k < pts.value.size(); ++k)
        if (!Coincide(pts.value[k - 1], pts.value[k])) out.push_back(Segment{pts.value[k - 1], pts.value[k]});
    }
  }
  return {out};
}

}  // namespace host::geo
