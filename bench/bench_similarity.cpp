// Cursor moves of the offset command (38): over the drawing while a curve is picked, and while the
// distance is measured to a 10-vertex polyline with its phantom rebuilt, in drawings of many
// segments and arcs; each with the host calls the library makes for it.
#include <benchmark/benchmark.h>

#include <vector>

#include "drawing_rows.h"
#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"

namespace {

// A drawing of n segments and arcs in rows below the polyline, and command 38 running.
struct Drawing {
  explicit Drawing(int n) {
    if (!(loaded = NewDrawingWithRows(driver, n, -10.0))) return;
    std::vector<double> points;
    for (int i = 0; i < 10; ++i) {
      points.push_back(i * 10.0);
      points.push_back(i % 2 ? 5.0 : 0.0);
    }
    driver.AddPolyline(points, false);
    driver.RunCommand(38);
  }
  host::Driver driver;
  bool loaded = false;
};

void Clean(benchmark::State& state, host::Driver& driver) {
  state.PauseTiming();
  driver.host().journal.Clear();
  state.ResumeTiming();
}

// The object under the cursor offered while a curve is picked: over the polyline, then over
// empty paper.
void BM_MoveOverObjects(benchmark::State& state) {
  Drawing drawing(int(state.range(0)));
  if (!LoadedOrSkipped(state, drawing.loaded)) return;
  bool toggle = false;
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { drawing.driver.Move(5.0, toggle ? 2.5 : 40.0); });
    toggle = !toggle;
    Clean(state, drawing.driver);
  }
  calls.Report(state);
}
BENCHMARK(BM_MoveOverObjects)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The distance and side measured to the picked polyline and its equidistant rebuilt.
void BM_MoveMeasuring(benchmark::State& state) {
  Drawing drawing(int(state.range(0)));
  if (!LoadedOrSkipped(state, drawing.loaded)) return;
  drawing.driver.Click(5, 2.5);
  bool toggle = false;
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { drawing.driver.Move(45, toggle ? 12.0 : 14.0); });
    toggle = !toggle;
    Clean(state, drawing.driver);
  }
  calls.Report(state);
}
BENCHMARK(BM_MoveMeasuring)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
