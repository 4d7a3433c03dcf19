// Command 47 with contour 1 picked, in drawings of 100 and of 10,000 closed shapes (rectangles
// and circles by turns): cursor moves over empty space between the shapes, moves that stay on
// the candidate, and moves onto a new candidate (the preview rebuilt) beside the host's own
// boolean of that pair.
// Targets: at most 50 microseconds per move at 10,000, within 2x of that at 100; a rebuilt
// preview within 3x of the host's boolean. Then commands 46 and 48: polylines of a contour of
// 1,000 and of 10,000 segments (time per segment within 1.5x), and cursor moves as above.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/driver/driver.h"
#include "loaded_driver.h"

namespace {

// Shapes on a grid of pitch 30: rectangle 20 x 20 and circle r 10 by turns; shapes 0 and 1 are
// the pair the benchmarks combine: the rectangle at (0,0)-(20,20) and a circle crossing it.
struct Drawing {
  host::Driver driver;
  bool ok = false;
  // Command 47 with the rectangle picked, or another contour command just started.
  explicit Drawing(int count, int command = 47) {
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
    driver.RunCommand(command);
    if (command == 47) driver.Click(0, 10);  // contour 1: the rectangle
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

// Command 46 (polylines) on one contour of 1,000 or of 10,000 segments, Enter to the polyline
// made; the time per segment at 10,000 is to be within 1.5x of that at 1,000.
void BM_PolylineFromContour(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::vector<host::geo::Piece> parts;
  for (int i = 0; i < segments; ++i)
    parts.push_back(
        host::geo::Segment{{double(i), double(i % 2)}, {double(i + 1), double((i + 1) % 2)}});
  for (auto _ : state) {
    state.PauseTiming();
    const int contour = driver.AddContour(parts);
    driver.RunCommand(46);
    driver.Click(0.5, 0.5);
    driver.TakeJournal();
    state.ResumeTiming();
    driver.PressButton(zvapi::pbEnter);
    state.PauseTiming();
    driver.PressButton(zvapi::pbEsc);
    driver.TakeJournal();
    if (driver.Object(contour)) state.SkipWithError("the contour was not approximated");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_PolylineFromContour)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Cursor moves of 46 and of 48 over the drawings of 100 and of 10,000 shapes, between them.
void BM_ApproximationMove(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), 46);
  if (!d.ok) return state.SkipWithError("command 46 did not start");
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.driver.Move(85, 85));
    state.PauseTiming();
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApproximationMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BoundaryMove(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), 48);
  if (!d.ok) return state.SkipWithError("command 48 did not start");
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.driver.Move(85, 85));
    state.PauseTiming();
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoundaryMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
