// Command 47 with contour 1 picked, in drawings of 100 and of 10,000 closed shapes (rectangles
// and circles by turns): cursor moves over empty space between the shapes, moves that stay on
// the candidate, and moves onto a new candidate (the preview rebuilt), each with the host calls
// the library makes for it (no more than its process prescribes, the same at both sizes). Then
// commands 46 and 48: polylines of a contour of 1,000 and of 10,000 segments timed in turn (time
// per segment at 10,000 within 1.5x of that at 1,000), and cursor moves as above.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "thread_clock.h"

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

// Moves of a running command to (x, y), the journal emptied between them.
void Moves(benchmark::State& state, Drawing& d, double x, double y) {
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { benchmark::DoNotOptimize(d.driver.Move(x, y)); });
    state.PauseTiming();
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
  calls.Report(state);
}

void BM_MoveOverEmptySpace(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  Moves(state, d, 85, 85);
}
BENCHMARK(BM_MoveOverEmptySpace)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MoveStayingOnTheCandidate(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  d.driver.Move(30, 10);  // onto the circle: the preview is built once
  Moves(state, d, 30, 10);
}
BENCHMARK(BM_MoveStayingOnTheCandidate)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Away and back onto the circle: the preview is removed and rebuilt each time.
void BM_MoveOntoANewCandidate(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  if (!d.ok) return state.SkipWithError("command 47 did not start");
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { d.driver.Move(30, 10); });
    state.PauseTiming();
    d.driver.Move(-40, -40);
    d.driver.TakeJournal();
    state.ResumeTiming();
  }
  calls.Report(state);
}
BENCHMARK(BM_MoveOntoANewCandidate)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Command 46 (polylines) on one contour of `segments` segments, Enter to the polyline made: the
// press of Enter timed, or -1 when the contour was not approximated.
double PolylineFromContour(host::Driver& driver, int segments) {
  std::vector<host::geo::Piece> parts;
  for (int i = 0; i < segments; ++i)
    parts.push_back(
        host::geo::Segment{{double(i), double(i % 2)}, {double(i + 1), double((i + 1) % 2)}});
  const int contour = driver.AddContour(parts);
  driver.RunCommand(46);
  driver.Click(0.5, 0.5);
  driver.TakeJournal();
  const double start = ThreadSeconds();
  driver.PressButton(zvapi::pbEnter);
  const double seconds = ThreadSeconds() - start;
  driver.PressButton(zvapi::pbEsc);
  driver.TakeJournal();
  return driver.Object(contour) ? -1 : seconds;
}

// Contours of 1,000 and of 10,000 segments made into polylines in turn: the time per segment at
// 10,000 over that at 1,000 is the counter per_segment_ratio (the goal: at most 1.5). The time
// column is the larger contour's.
void BM_PolylineFromContour(benchmark::State& state) {
  constexpr int kSmall = 1000, kLarge = 10000;
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  SizesInTurn sizes(kSmall, kLarge);
  for (auto _ : state) {
    if (!sizes.Run([&] { return PolylineFromContour(driver, kSmall); },
                   [&] { return PolylineFromContour(driver, kLarge); })) {
      state.SkipWithError("the contour was not approximated");
      break;
    }
    state.SetIterationTime(sizes.Last());
  }
  state.counters["per_segment_ratio"] = sizes.PerItemRatio();
}
BENCHMARK(BM_PolylineFromContour)->UseManualTime()->Unit(benchmark::kMillisecond);

// Cursor moves of 46 and of 48 over the drawings of 100 and of 10,000 shapes, between them.
void BM_ApproximationMove(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), 46);
  if (!d.ok) return state.SkipWithError("command 46 did not start");
  Moves(state, d, 85, 85);
}
BENCHMARK(BM_ApproximationMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BoundaryMove(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), 48);
  if (!d.ok) return state.SkipWithError("command 48 did not start");
  Moves(state, d, 85, 85);
}
BENCHMARK(BM_BoundaryMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
