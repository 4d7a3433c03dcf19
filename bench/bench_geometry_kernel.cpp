// The geometry kernel's costs: a union of two n-segment contours (1,000 against 100: within 15x),
// the decomposition and the arc fit of an n-part contour (10,000 against 1,000: linear, so the
// time per part stays level), and the refined crossings of an arc and an ellipse (what a hover
// of the evening command over the pair asks for).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "host/geometry.h"
#include "host/geometry_kernel.h"

namespace geo = host::geo;

namespace {

// A regular n-gon of radius 50 around (cx, 0).
geo::Chain Ngon(int n, double cx) {
  geo::Chain c;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n, b = 2 * std::numbers::pi * (k + 1) / n;
    c.parts.push_back(geo::Segment{{cx + 50 * std::cos(a), 50 * std::sin(a)}, {cx + 50 * std::cos(b), 50 * std::sin(b)}});
  }
  return c;
}

// An open wave of n parts: segments and half-turn arcs by turns.
geo::Chain Wave(int n) {
  geo::Chain c;
  double x = 0;
  for (int k = 0; k < n; ++k) {
    if (k % 2 == 0) {
      c.parts.push_back(geo::Segment{{x, 0}, {x + 1, 0}});
      x += 1;
    } else {
      c.parts.push_back(geo::Arc{{x + 1, 0}, 1, 180, 0, (k / 2) % 2 == 0});
      x += 2;
    }
  }
  return c;
}

void BM_UnionOfTwoContours(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const geo::Chain a = Ngon(n, 0), b = Ngon(n, 30);
  for (auto _ : state) {
    auto r = geo::Boolean(a, b, geo::BooleanOp::unite);
    if (!r.ok() || r.value.size() != 1) state.SkipWithError("union failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UnionOfTwoContours)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DecomposeIntoChords(benchmark::State& state) {
  const geo::Chain c = Wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto r = geo::Decompose(c, 1, 0.01);
    if (!r.ok()) state.SkipWithError("decompose failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecomposeIntoChords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ApproximateByArcs(benchmark::State& state) {
  const geo::Chain c = Wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto r = geo::ApproximateByArcs(c, 0.01, 0, false);
    if (!r.ok()) state.SkipWithError("approximation failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApproximateByArcs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 0: a three-quarter arc of radius 5 around a small ellipse at its centre (no crossing);
// 1: the whole circle across an ellipse of 6 by 4 about the same centre (four crossings).
void BM_IntersectArcAndEllipse(benchmark::State& state) {
  const bool across = state.range(0) == 1;
  const geo::Curve arc = geo::Arc{{0, 0}, 5, 90, across ? 90.0 : 0.0, false};
  const geo::Curve ellipse = across ? geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}
                                    : geo::EllipseArc{{0, 0}, 0.01, 0.01, 0, 0, 0, false};
  const size_t expected = across ? 4 : 0;
  for (auto _ : state) {
    const std::vector<geo::Pt> points = geo::Intersect(arc, ellipse);
    if (points.size() != expected) state.SkipWithError("wrong crossings");
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(BM_IntersectArcAndEllipse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
