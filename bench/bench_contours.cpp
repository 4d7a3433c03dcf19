// Command 47 with contour 1 picked, in drawings of 100 and of 10,000 closed shapes (rectangles
// and circles by turns): cursor moves over empty space between the shapes, moves that stay on
// the candidate, and moves onto a new candidate (the preview rebuilt) beside the host's own
// boolean of that pair.
// Targets: at most 50 microseconds per move at 10,000, within 2x of that at 100; a rebuilt
// preview within 3x of the host's boolean.
#include <benchmark/benchmark.h>

#include "host/driver/driver.h"

namespace {

// Shapes on a grid of pitch 30: rectangle 20 x 20 and circle r 10 by turns; shapes 0 and 1 are
// the pair the benchmarks combine: the rectangle at (0,0)-(20,20) and a circle crossing it.
struct Drawing {
  host::Driver driver;
  bool ok = false;
  explicit Drawing(int count) {
    if (!driver.Load()) return;
    driver.NewDocument(zvapi::zvDocumentDrawing);
    driver.AddRectangle(0, 0, 20, 20);
    driver.AddCircle(20, 10, 10);
    for (int i = 2; i < count; ++i) {
      const double x = 60 + 30 * (i % 100), y = 60 + 30 * (i / 100);
      if (i % 2)
        driver.AddCircle(x + 10, y + 10, 10);
      else
        driver.AddRectangle(x, y, 20, 20);
    }
    driver.RunCommand(47);
    driver.Click(0, 10);  // contour 1: the rectangle
    driver.TakeJournal();
    ok = driver.Process() != nullptr;
  }
};

void BM_MoveOverEmptySpace(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.driver.Move(85, 85));
    state.PauseTiming();
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveOverEmptySpace)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MoveStayingOnTheCandidate(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  d.driver.Move(30, 10);  // onto the circle: the preview is built once
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.driver.Move(30, 10));
    state.PauseTiming();
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveStayingOnTheCandidate)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Away and back onto the circle: the preview is removed and rebuilt each time.
void BM_MoveOntoANewCandidate(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  for (auto _ : state) {
    d.driver.Move(30, 10);
    state.PauseTiming();
    d.driver.Move(-40, -40);
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoveOntoANewCandidate)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The host's boolean of the same pair, its contours deleted again outside the timing.
void BM_HostBooleanOfThePair(benchmark::State& state) {
  Drawing d(100);
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  for (auto _ : state) {
    auto ids = d.driver.Boolean(1, 2, 3);
    state.PauseTiming();
    if (!ids || ids->empty()) state.SkipWithError("no union");
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HostBooleanOfThePair)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
