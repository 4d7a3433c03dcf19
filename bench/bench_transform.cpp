// Turning, mirroring and aligning a selection of many segments through the driver, and a cursor
// move during the alignment's point request in a large drawing.
#include <benchmark/benchmark.h>

#include "host/driver/driver.h"
#include "host/host.h"
#include "host_call_count.h"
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

// Cursor moves during the alignment's point request, one object selected in a drawing of n:
// each move timed itself while the request waits (the command is modal), with the host calls
// the library makes for it; then the click that ends the command.
void BM_AlignMoves(benchmark::State& state) {
  const int n = int(state.range(0));
  host::Driver driver;
  if (!Prepare(state, driver, n, false)) return;
  HostCallCount calls;
  bool waited = false;
  driver.host().onQueuedPanel = [&] {
    waited = true;
    CountedMoves(state, driver, calls);
  };
  driver.Queue(host::UserActionKind::ShowPanel);
  driver.Queue(host::UserActionKind::Click, {50, 7});
  driver.RunCommand(69);
  driver.host().onQueuedPanel = nullptr;
  if (!waited) return state.SkipWithError("the alignment asked for no point");
  state.counters["objects"] = n;
  calls.Report(state);
}
BENCHMARK(BM_AlignMoves)->Arg(100)->Arg(10000)->ArgName("n")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
