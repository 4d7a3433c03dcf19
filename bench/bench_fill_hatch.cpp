// Cursor moves of the fill and hatch conversion: command 57 waiting for objects after its sample
// was picked, and command 58, over drawings of n objects (half of them fills and hatches on
// squares of their own, half segments); each move judges the object under the cursor and moves
// the highlight. Each reports the host calls the library makes for a move.
#include <benchmark/benchmark.h>

#include <optional>

#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"

namespace {

// In rows of 100 cells 10 wide: on even cells a square 8 wide with a fill (every fourth cell) or
// a hatch on it, on odd cells a segment across.
struct Drawing {
  Drawing(int n, int command) {
    if (!(loaded = driver.Load())) return;
    driver.NewDocument(zvapi::zvDocumentDrawing);
    for (int i = 0; i < n; ++i) {
      const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
      if (i % 2) {
        driver.AddSegment(x, y + 4, x + 8, y + 4);
        continue;
      }
      const int square = driver.AddRectangle(x, y, 8, 8);
      if (i % 4)
        driver.AddHatch({square}, {}, std::nullopt);
      else
        driver.AddFill({square}, 0xFFFFFF, std::nullopt);
    }
    driver.RunCommand(command);
    // Command 57 takes the hatch of cell 2 as its sample: fills are picked from then on.
    if (command == 57) driver.Click(24, 4);
  }
  host::Driver driver;
  bool loaded = false;
};

void Clean(benchmark::State& state, host::Driver& driver) {
  state.PauseTiming();
  driver.host().journal.Clear();
  state.ResumeTiming();
}

// Over the fill of cell 0 and the segment of cell 1 in turn: a candidate, then none.
void MoveOverFillAndSegment(benchmark::State& state, int command) {
  Drawing drawing(int(state.range(0)), command);
  if (!LoadedOrSkipped(state, drawing.loaded)) return;
  bool toggle = false;
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { drawing.driver.Move(toggle ? 4.0 : 14.0, 4.0); });
    toggle = !toggle;
    Clean(state, drawing.driver);
  }
  calls.Report(state);
}

void BM_BySampleWaitingForObjects(benchmark::State& state) { MoveOverFillAndSegment(state, 57); }
BENCHMARK(BM_BySampleWaitingForObjects)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WithDefaults(benchmark::State& state) { MoveOverFillAndSegment(state, 58); }
BENCHMARK(BM_WithDefaults)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
