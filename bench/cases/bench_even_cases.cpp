// The evening command's cases (37) timed alone, in-process against the stand-in host: the real
// run of each case on a crossing pair (the host's intersection, the ends moved, the objects
// updated) and its trial (the same without moving anything), against one host intersection of
// the same two curves in the same run. The whole click with its object search, change bracket
// and journal is timed by bench_even.
#include <benchmark/benchmark.h>

#include <time.h>

#include <functional>
#include <utility>
#include <vector>

#include "EvenObjects.h"
#include "LibFunctions.h"
#include "seams_drawing.h"
#include "zellib.h"

namespace {

zvapi::IDrawingContainerPtr Container() {
  return zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
}

zvapi::IDrawingObjectPtr Object(const zvapi::IAPIObjectPtr& o) {
  return zvapi::QueryPtr<zvapi::IDrawingObject>(o);
}

zvapi::IDrawingObjectPtr Rectangle(double x, double y, double w, double h) {
  zvapi::IRectanglePtr r = Container()->GetRectangles()->Add();
  r->SetX(x);
  r->SetY(y);
  r->SetWidth(w);
  r->SetHeight(h);
  zvapi::IDrawingObjectPtr o = Object(zvapi::IAPIObjectPtr(r));
  o->Update();
  return o;
}

// A pair made afresh, the first object picked at (x1, y1), the second at (x2, y2).
struct Pair {
  const char* name;
  std::function<std::pair<zvapi::IDrawingObjectPtr, zvapi::IDrawingObjectPtr>()> make;
  double x1, y1, x2, y2;
};

const Pair kPairs[] = {
    {"segments",
     [] {
       return std::pair{Object(LineSeg(Container(), 0, 0, 10, 0, 1)),
                        Object(LineSeg(Container(), 5, -5, 5, 5, 1))};
     },
     2, 0, 5, 3},
    {"segment_arc",
     [] {
       return std::pair{Object(LineSeg(Container(), -10, 3, 10, 3, 1)),
                        Object(ArcByAngle(Container(), 0, 0, 5, 0, 180, false, 1))};
     },
     -6, 3, 0, 5},
    {"segment_circle",
     [] {
       return std::pair{Object(LineSeg(Container(), -10, 0, 10, 0, 1)),
                        Object(Circle(Container(), 0, 0, 5, 1))};
     },
     8, 0, 0, 5},
    {"arcs",
     [] {
       return std::pair{Object(ArcByAngle(Container(), 0, 0, 5, 270, 90, false, 1)),
                        Object(ArcByAngle(Container(), 6, 0, 5, 90, 270, false, 1))};
     },
     4, 3, 1, 0},
    {"arc_rectangle",
     [] {
       return std::pair{Object(ArcByAngle(Container(), 0, 0, 5, 0, 180, false, 1)),
                        Rectangle(-3, 0, 6, 10)};
     },
     4, 3, 0, 10},
};

// The processor time of this thread, in seconds.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The real run: each pair evened once, made afresh outside the timing. Pausing the benchmark's
// timer around every run would cost more than a run (two clock system calls each way), so a batch
// of pairs is made, evened under the thread's processor clock and deleted, and the time of one
// run is the batch's divided by its size.
void BM_CaseRealRun(benchmark::State& state) {
  constexpr int kBatch = 64;
  const Pair& pair = kPairs[state.range(0)];
  state.SetLabel(pair.name);
  seams::NewDrawing();
  Evener evener;
  std::vector<std::pair<zvapi::IDrawingObjectPtr, zvapi::IDrawingObjectPtr>> batch;
  batch.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) batch.push_back(pair.make());
    int done = 0;
    const double start = ThreadSeconds();
    for (auto& [a, b] : batch)
      done += evener.EvenObjects(a, b, pair.x1, pair.y1, pair.x2, pair.y2, false);
    state.SetIterationTime((ThreadSeconds() - start) / kBatch);
    for (auto& [a, b] : batch) {
      a->Delete();
      b->Delete();
    }
    batch.clear();
    seams::TheHost().journal.Clear();
    if (done != kBatch) {
      state.SkipWithError("the pair was not evened");
      break;
    }
  }
}
// The time column is one run's processor time; the CPU column also holds the making of the pairs.
BENCHMARK(BM_CaseRealRun)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The trial of the same pair: everything but moving the ends.
void BM_CaseTrial(benchmark::State& state) {
  const Pair& pair = kPairs[state.range(0)];
  state.SetLabel(pair.name);
  seams::NewDrawing();
  Evener evener;
  auto [a, b] = pair.make();
  for (auto _ : state)
    benchmark::DoNotOptimize(evener.EvenObjects(a, b, pair.x1, pair.y1, pair.x2, pair.y2, true));
}
BENCHMARK(BM_CaseTrial)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One intersection of the host's curves of the pair.
void BM_HostIntersection(benchmark::State& state) {
  const Pair& pair = kPairs[state.range(0)];
  state.SetLabel(pair.name);
  seams::NewDrawing();
  auto [a, b] = pair.make();
  const zvapi::ICurve2DPtr ca = a->GetCurve2D(), cb = b->GetCurve2D();
  for (auto _ : state) benchmark::DoNotOptimize(ca->Intersect(cb));
}
BENCHMARK(BM_HostIntersection)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
