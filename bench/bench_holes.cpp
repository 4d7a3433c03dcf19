// Cursor moves of a running hole process (the simple hole, 49, and the external thread, 76, which
// share it), at the point state (with the search of the curve under the cursor) and at the angle
// state, in drawings of many segments and arcs, with the host calls the library makes for a move;
// and command 56 over many holes bound to curves, with the heap blocks it takes per hole (library
// and host together, counted by the program's own operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"

namespace {

std::atomic<bool> countingBlocks{false};
std::atomic<uint64_t> heapBlocks{0};

}  // namespace

// The program's own allocation functions are malloc and free underneath.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (countingBlocks.load(std::memory_order_relaxed))
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// n objects, half segments and half arcs, spread over a square so that most moves find none.
void Drawing(host::Driver& driver, int n) {
  driver.NewDocument(zvapi::zvDocumentDrawing);
  const int side = 100;
  for (int i = 0; i < n; ++i) {
    const double x = (i % side) * 20.0, y = (i / side) * 20.0;
    if (i % 2)
      driver.AddArc(x, y, 4, 0, 90, false);
    else
      driver.AddSegment(x, y, x + 8, y + 3);
  }
}

// state 0: the point state; 1: the angle state (the base point fixed by a click).
void BM_HoleMoves(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool angle = state.range(1) != 0;
  const unsigned command = unsigned(state.range(2));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  Drawing(driver, n);
  driver.RunCommand(command);
  if (angle) driver.Click(10.5, 15.5);
  int i = 0;
  HostCallCount calls;
  for (auto _ : state) {
    const double x = 10.5 + (i % 50) * 0.37, y = 15.5 + (i % 7) * 0.29;
    calls([&] { driver.Move(x, y); });
    ++i;
    if (i % 256 == 0) {
      state.PauseTiming();
      driver.host().journal.Clear();
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = n;
  calls.Report(state);
}
BENCHMARK(BM_HoleMoves)
    ->ArgsProduct({{100, 10000}, {0, 1}, {49, 76}})
    ->ArgNames({"n", "angle", "command"})
    ->Unit(benchmark::kMicrosecond);

// n holes, each on a segment of its own; the segments moved so that every hole is re-placed.
void BM_UpdateHolesOnCurves(benchmark::State& state) {
  const int n = int(state.range(0));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::vector<int> segments;
  for (int i = 0; i < n; ++i) segments.push_back(driver.AddSegment(0, i * 100.0, 50, i * 100.0));
  driver.RunCommand(49);
  for (int i = 0; i < n; ++i) {
    const double y = i * 100.0;
    driver.Move(20, y + 0.5);
    driver.Click(20, y + 0.5);
    driver.Click(20, y + 10);
    driver.Click(20, y + 40);
  }
  driver.Stop();
  double shift = 0;
  uint64_t blocks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shift = shift > 0 ? -1 : 1;
    for (int id : segments) driver.MoveObject(id, 0, shift);
    driver.host().journal.Clear();
    const uint64_t before = heapBlocks.load();
    countingBlocks = true;
    state.ResumeTiming();
    driver.RunCommand(56);
    state.PauseTiming();
    countingBlocks = false;
    blocks += heapBlocks.load() - before;
    state.ResumeTiming();
  }
  state.counters["holes"] = n;
  state.counters["heap_blocks_per_hole"] =
      double(blocks) / (double(n) * double(state.iterations()));
  state.counters["per_hole"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateHolesOnCurves)->Arg(100)->Arg(1000)->ArgName("n")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
