// The evening command (37) through the loaded library: a hover over a valid second object (the
// object search and the trial of the pair) in drawings of many segments and arcs, and the whole
// second click on each crossing pair of even_pairs.h (the object search, the change bracket, the
// case's real run, the updates, the prompt), each with the host calls it makes. The case's real
// run alone is timed by bench_even_cases.
#include <benchmark/benchmark.h>

#include <chrono>

#include "drawing_rows.h"
#include "even_pairs.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "host/driver/driver.h"

namespace {

// A drawing of n segments and arcs in rows below the pair, the first object of the pair picked.
struct Drawing {
  explicit Drawing(int n) {
    if (!(loaded = NewDrawingWithRows(driver, n, -20.0))) return;
    driver.AddSegment(0, 0, 10, 0);
    driver.AddSegment(5, -5, 5, 5);
    driver.RunCommand(37);
    driver.Click(2, 0);
  }
  host::Driver driver;
  bool loaded = false;
};

void BM_HoverOverSecond(benchmark::State& state) {
  Drawing drawing(int(state.range(0)));
  if (!LoadedOrSkipped(state, drawing.loaded)) return;
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { drawing.driver.Move(5, 3); });
    state.PauseTiming();
    drawing.driver.host().journal.Clear();
    state.ResumeTiming();
  }
  calls.Report(state);
}
BENCHMARK(BM_HoverOverSecond)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

int Make(host::Driver& d, const even_pairs::Shape& shape) {
  const double* v = shape.v;
  switch (shape.kind) {
    case even_pairs::Shape::segment: return d.AddSegment(v[0], v[1], v[2], v[3]);
    case even_pairs::Shape::arc: return d.AddArc(v[0], v[1], v[2], v[3], v[4], false);
    case even_pairs::Shape::circle: return d.AddCircle(v[0], v[1], v[2]);
    case even_pairs::Shape::rectangle: return d.AddRectangle(v[0], v[1], v[2], v[3]);
  }
  return 0;
}

// The second click on a pair made afresh for every run, the first object picked. Only the click
// is timed, by the clock read around it: pausing the benchmark's timer around the making of the
// pair would cost more than the click.
void BM_SecondClick(benchmark::State& state) {
  const even_pairs::Pair& pair = even_pairs::kPairs[state.range(0)];
  state.SetLabel(pair.name);
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  HostCallCount calls;
  for (auto _ : state) {
    const int doc = driver.NewDocument(zvapi::zvDocumentDrawing);
    Make(driver, pair.first);
    Make(driver, pair.second);
    driver.RunCommand(37);
    driver.Click(pair.x1, pair.y1);
    host::Journal& journal = driver.host().journal;
    journal.Clear();
    const auto start = std::chrono::steady_clock::now();
    calls([&] { driver.Click(pair.x2, pair.y2); });
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const bool evened = !journal.OfKind("update").empty();
    driver.Stop();
    driver.Close(doc);
    if (!evened) {
      state.SkipWithError("the pair was not evened");
      break;
    }
  }
  calls.Report(state);
}
BENCHMARK(BM_SecondClick)
    ->DenseRange(0, even_pairs::kCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
