// Turning, mirroring and aligning a selection of many segments through the driver, and a cursor
// move during the alignment's point request in a large drawing.
#include <benchmark/benchmark.h>

#include "host/driver/driver.h"
#include "loaded_driver.h"

namespace {

// A drawing of n segments, all selected unless only the first is.
void Drawing(host::Driver& driver, int n, bool selectAll) {
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) ids.push_back(driver.AddSegment(i, 0, i + 0.5, 1));
  if (!selectAll) ids.resize(1);
  driver.Select(ids);
}

bool Prepare(benchmark::State& state, host::Driver& driver, int n, bool selectAll) {
  if (!LoadedOrSkipped(state, driver)) return false;
  Drawing(driver, n, selectAll);
  return true;
}

// The host calls of one command run.
int64_t CallsOf(host::Driver& driver) {
  int64_t calls = 0;
  for (const auto& e : driver.TakeJournal())
    if (e.Kind() == "rotate" || e.Kind() == "mirror" || e.Kind() == "move") ++calls;
  return calls;
}

void BM_Command(benchmark::State& state) {
  const int command = int(state.range(0));
  const int n = int(state.range(1));
  host::Driver driver;
  if (!Prepare(state, driver, n, true)) return;
  driver.TakeJournal();
  int64_t calls = 0;
  for (auto _ : state) {
    if (command >= 69) driver.Queue(host::UserActionKind::Click, {50, 7});
    driver.RunCommand(unsigned(command));
    state.PauseTiming();
    calls = CallsOf(driver);
    driver.host().journal.Clear();
    state.ResumeTiming();
  }
  state.counters["objects"] = n;
  state.counters["host_calls"] = double(calls);
  // Time per selected object: compare 1,000 with 10,000.
  state.counters["per_object"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Command)
    ->ArgsProduct({{59, 62, 65, 67, 69}, {1000, 10000}})
    ->ArgNames({"command", "n"})
    ->Unit(benchmark::kMillisecond);

// One alignment with `moves` cursor moves before the click, one object selected in a drawing of
// n: the cost of a move is the difference to the run without moves, divided by their number.
void BM_AlignMoves(benchmark::State& state) {
  const int n = int(state.range(0));
  const int moves = int(state.range(1));
  host::Driver driver;
  if (!Prepare(state, driver, n, false)) return;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < moves; ++i) driver.Queue(host::UserActionKind::Move, {double(i % 97), 3});
    driver.Queue(host::UserActionKind::Click, {50, 7});
    state.ResumeTiming();
    driver.RunCommand(69);
    state.PauseTiming();
    driver.host().journal.Clear();
    state.ResumeTiming();
  }
  state.counters["objects"] = n;
}
BENCHMARK(BM_AlignMoves)
    ->ArgsProduct({{100, 10000}, {0, 1000}})
    ->ArgNames({"n", "moves"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
