// The evening command's cases (37) timed alone, in-process against the stand-in host, on the
// crossing pairs of even_pairs.h: the real run of each case (the host's intersection, the ends
// moved, the objects updated) and its trial (the same, moving nothing). bench_even times what a
// user sees through the loaded library, with the host calls of each event: the hover over a
// second object and the whole second click around the real run (the object search, the change
// bracket, the prompt).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "EvenObjects.h"
#include "even_pairs.h"
#include "LibFunctions.h"
#include "seams_drawing.h"
#include "thread_clock.h"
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

zvapi::IDrawingObjectPtr Make(const even_pairs::Shape& shape) {
  const double* v = shape.v;
  switch (shape.kind) {
    case even_pairs::Shape::segment: return Object(LineSeg(Container(), v[0], v[1], v[2], v[3], 1));
    case even_pairs::Shape::arc:
      return Object(ArcByAngle(Container(), v[0], v[1], v[2], v[3], v[4], false, 1));
    case even_pairs::Shape::circle: return Object(Circle(Container(), v[0], v[1], v[2], 1));
    case even_pairs::Shape::rectangle: return Rectangle(v[0], v[1], v[2], v[3]);
  }
  return nullptr;
}

// A pair made afresh: the object picked first, then the one picked second.
std::pair<zvapi::IDrawingObjectPtr, zvapi::IDrawingObjectPtr> MakePair(const even_pairs::Pair& p) {
  zvapi::IDrawingObjectPtr first = Make(p.first);
  return {first, Make(p.second)};
}

// The real run: each pair evened once, made afresh outside the timing. Pausing the benchmark's
// timer around every run would cost more than a run (two clock system calls each way), so a batch
// of pairs is made, evened under the thread's processor clock and deleted, and the time of one
// run is the batch's divided by its size.
void BM_CaseRealRun(benchmark::State& state) {
  constexpr int kBatch = 64;
  const even_pairs::Pair& pair = even_pairs::kPairs[state.range(0)];
  state.SetLabel(pair.name);
  seams::NewDrawing();
  Evener evener;
  std::vector<std::pair<zvapi::IDrawingObjectPtr, zvapi::IDrawingObjectPtr>> batch;
  batch.reserve(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) batch.push_back(MakePair(pair));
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
// The time column is one run's processor time; the CPU column also holds the making of the
// pairs.
BENCHMARK(BM_CaseRealRun)
    ->DenseRange(0, even_pairs::kCount - 1)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The trial of the same pair as the command makes it when the cursor is over the second object:
// everything but moving the ends.
void BM_CaseTrial(benchmark::State& state) {
  const even_pairs::Pair& pair = even_pairs::kPairs[state.range(0)];
  state.SetLabel(pair.name);
  seams::NewDrawing();
  Evener evener;
  auto [a, b] = MakePair(pair);
  evener.SetObj1(a, pair.x1, pair.y1);
  const EvenObject second(b, pair.x2, pair.y2);
  if (!evener.IsValidObj(second)) return state.SkipWithError("the pair is refused");
  for (auto _ : state) benchmark::DoNotOptimize(evener.IsValidObj(second));
}
BENCHMARK(BM_CaseTrial)->DenseRange(0, even_pairs::kCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
