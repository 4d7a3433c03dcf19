// The evening command (37): a hover over a valid second object (the object search and the trial
// of the pair) in drawings of many segments and arcs, and the real run of each case on a crossing
// pair against one host intersection of the same two curves.
#include <benchmark/benchmark.h>

#include <functional>

#include "drawing_rows.h"
#include "host/driver/driver.h"

namespace {

// A drawing of n segments and arcs in rows below the pair, the first object of the pair picked.
struct Drawing {
  explicit Drawing(int n) {
    NewDrawingWithRows(driver, n, -20.0);
    driver.AddSegment(0, 0, 10, 0);
    driver.AddSegment(5, -5, 5, 5);
    driver.RunCommand(37);
    driver.Click(2, 0);
  }
  host::Driver driver;
};

void BM_HoverOverSecond(benchmark::State& state) {
  Drawing drawing(int(state.range(0)));
  for (auto _ : state) {
    drawing.driver.Move(5, 3);
    state.PauseTiming();
    drawing.driver.host().journal.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HoverOverSecond)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One pair made afresh for every run: the first picked, the second clicked.
struct Pair {
  const char* name;
  std::function<void(host::Driver&)> make;
  double x1, y1, x2, y2;
};

const Pair kPairs[] = {
    {"segments", [](host::Driver& d) { d.AddSegment(0, 0, 10, 0); d.AddSegment(5, -5, 5, 5); },
     2, 0, 5, 3},
    {"segment_arc",
     [](host::Driver& d) { d.AddSegment(-10, 3, 10, 3); d.AddArc(0, 0, 5, 0, 180, false); }, -6,
     3, 0, 5},
    {"segment_circle", [](host::Driver& d) { d.AddCircle(0, 0, 5); d.AddSegment(-10, 0, 10, 0); },
     8, 0, 0, 5},
    {"arcs",
     [](host::Driver& d) { d.AddArc(0, 0, 5, 270, 90, false); d.AddArc(6, 0, 5, 90, 270, false); },
     4, 3, 1, 0},
    {"arc_rectangle",
     [](host::Driver& d) { d.AddRectangle(-3, 0, 6, 10); d.AddArc(0, 0, 5, 0, 180, false); }, 4,
     3, 0, 10},
};

void BM_RealRun(benchmark::State& state) {
  const Pair& pair = kPairs[state.range(0)];
  state.SetLabel(pair.name);
  host::Driver driver;
  driver.Load();
  for (auto _ : state) {
    state.PauseTiming();
    const int doc = driver.NewDocument(zvapi::zvDocumentDrawing);
    pair.make(driver);
    driver.RunCommand(37);
    driver.Click(pair.x1, pair.y1);
    state.ResumeTiming();
    driver.Click(pair.x2, pair.y2);
    state.PauseTiming();
    driver.Stop();
    driver.Close(doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RealRun)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One intersection of the host's curves of a pair, for comparison.
void BM_HostIntersection(benchmark::State& state) {
  const Pair& pair = kPairs[state.range(0)];
  state.SetLabel(pair.name);
  host::Driver driver;
  driver.Load();
  driver.NewDocument(zvapi::zvDocumentDrawing);
  pair.make(driver);
  auto curve = [&](int id) {
    zvapi::IDrawingObjectPtr o = zvapi::QueryPtr<zvapi::IDrawingObject>(driver.Object(id));
    return o ? o->GetCurve2D() : nullptr;
  };
  const zvapi::ICurve2DPtr a = curve(1), b = curve(2);
  if (!a || !b) return state.SkipWithError("no curves");
  for (auto _ : state) benchmark::DoNotOptimize(a->Intersect(b));
}
BENCHMARK(BM_HostIntersection)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
