// The closed-form geometry's costs against plain loops measured in the same run: the inertia of
// a 10,000-vertex polygon (target: within 3x of a shoelace loop computing the same six sums), and
// 10,000 segment-pair intersections by the host's closed form, which Intersect uses for two
// segments (target: within 3x of a plain loop solving the same pairs), and by Intersect itself.
// Also, for information, the inertia through the math service of a contour object in a drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "host/driver/driver.h"
#include "host/geometry.h"

namespace geo = host::geo;

namespace {

std::vector<geo::Pt> PolygonVertices(int n) {
  // A star-free wavy ring: every vertex at its own radius, so no sums cancel by symmetry.
  std::vector<geo::Pt> pts;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n;
    const double r = 100 + 10 * std::sin(7 * a);
    pts.push_back({r * std::cos(a) + 3, r * std::sin(a) - 2});
  }
  return pts;
}

// The outline's own crossing test is made when its object is taken over, not here.
void BM_InertiaOfPolygon(benchmark::State& state) {
  const std::vector<geo::Curve> loops{
      geo::PolygonChain(PolygonVertices(int(state.range(0))), true)};
  for (auto _ : state) {
    geo::Inertia in;
    if (geo::RegionInertia(loops, in, true) != geo::Fault::none) state.SkipWithError("refused");
    benchmark::DoNotOptimize(in);
  }
}
BENCHMARK(BM_InertiaOfPolygon)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same six sums by the polygon formulas over the vertex list, centred likewise.
void BM_ShoelaceOfPolygon(benchmark::State& state) {
  const std::vector<geo::Pt> pts = PolygonVertices(int(state.range(0)));
  for (auto _ : state) {
    const geo::Pt o = pts.front();
    double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    // The least loop: each edge once, the closing one on its own, the sums scaled at the end.
    auto edge = [&](const geo::Pt& from, const geo::Pt& to) {
      const geo::Pt p{from.x - o.x, from.y - o.y}, q{to.x - o.x, to.y - o.y};
      const double c = p.x * q.y - q.x * p.y;
      a += c;
      sx += (p.x + q.x) * c;
      sy += (p.y + q.y) * c;
      sxx += (p.x * p.x + p.x * q.x + q.x * q.x) * c;
      syy += (p.y * p.y + p.y * q.y + q.y * q.y) * c;
      sxy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * c;
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) edge(pts[i], pts[i + 1]);
    edge(pts.back(), pts.front());
    a /= 2;
    sx /= 6;
    sy /= 6;
    sxx /= 12;
    syy /= 12;
    sxy /= 24;
    const double xc = sx / a, yc = sy / a;
    double out[5] = {a, xc + o.x, yc + o.y, syy - a * yc * yc, sxx - a * xc * xc};
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(sxy);
  }
}
BENCHMARK(BM_ShoelaceOfPolygon)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same polygon as a contour object of a drawing, measured through the math service.
void BM_InertiaThroughTheMathService(benchmark::State& state) {
  host::Driver driver;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::vector<geo::Piece> parts;
  for (const geo::Piece& p : geo::PolygonChain(PolygonVertices(int(state.range(0))), true).parts)
    parts.push_back(p);
  const int id = driver.AddContour(parts);
  for (auto _ : state) {
    auto m = driver.Measure({id}, false, 1, 1);
    if (!m || !m->result) state.SkipWithError("refused");
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_InertiaThroughTheMathService)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::vector<std::pair<geo::Segment, geo::Segment>> SegmentPairs(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(0, 100);
  std::vector<std::pair<geo::Segment, geo::Segment>> pairs;
  for (int i = 0; i < n; ++i)
    pairs.push_back({geo::Segment{{d(rng), d(rng)}, {d(rng), d(rng)}},
                     geo::Segment{{d(rng), d(rng)}, {d(rng), d(rng)}}});
  return pairs;
}

void BM_SegmentPairIntersections(benchmark::State& state) {
  const auto pairs = SegmentPairs(int(state.range(0)));
  for (auto _ : state) {
    size_t hits = 0;
    geo::Pt at;
    for (const auto& [a, b] : pairs) hits += geo::IntersectSegments(a, b, at) == 1;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_SegmentPairIntersections)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Through the general call: curves as variants, the points as a list.
void BM_SegmentPairsThroughIntersect(benchmark::State& state) {
  const auto pairs = SegmentPairs(int(state.range(0)));
  for (auto _ : state) {
    size_t hits = 0;
    for (const auto& [a, b] : pairs) hits += geo::Intersect(a, b).size();
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_SegmentPairsThroughIntersect)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The plain loop: the crossing point of two segments by their parameters, no tolerance.
void BM_PlainSegmentPairLoop(benchmark::State& state) {
  const auto pairs = SegmentPairs(int(state.range(0)));
  for (auto _ : state) {
    size_t hits = 0;
    double sum = 0;
    for (const auto& [a, b] : pairs) {
      const double dx1 = a.b.x - a.a.x, dy1 = a.b.y - a.a.y, dx2 = b.b.x - b.a.x,
                   dy2 = b.b.y - b.a.y;
      const double cross = dx1 * dy2 - dy1 * dx2;
      if (cross == 0) continue;
      const double wx = b.a.x - a.a.x, wy = b.a.y - a.a.y;
      // The parameters' numerators against the denominator, divided only for a crossing.
      double tn = wx * dy2 - wy * dx2, un = wx * dy1 - wy * dx1, d = cross;
      if (d < 0) {
        tn = -tn;
        un = -un;
        d = -d;
      }
      if (tn < 0 || tn > d || un < 0 || un > d) continue;
      ++hits;
      sum += a.a.x + dx1 * (tn / d);
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainSegmentPairLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
