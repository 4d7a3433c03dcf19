// Cursor moves while the panel of the dimension selection (27) is open, in drawings of 100 and
// 10,000 dimensions, with the host calls the library makes for a move.
#include <benchmark/benchmark.h>

#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "host/driver/search.h"
#include "host/host.h"

namespace {

void BM_MovesWhileThePanelIsOpen(benchmark::State& state) {
  const int n = int(state.range(0));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::string error;
  for (int i = 0; i < n; ++i) {
    host::AnnotationSpec spec;
    spec.family = host::AnnotationKind::dimension;
    spec.code = i % 2 ? 9 : 14;
    spec.points = {double(i % 100), double(i / 100), double(i % 100) + 5, double(i / 100)};
    if (!host::AddAnnotation(driver, spec, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  driver.RunCommand(27);
  if (!driver.Process(0)) {
    state.SkipWithError("the panel did not open");
    return;
  }
  int i = 0;
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { driver.Move(double(i % 97), 3); });
    if (++i % 1000 == 0) {
      state.PauseTiming();
      driver.host().journal.Clear();
      state.ResumeTiming();
    }
  }
  state.counters["dimensions"] = n;
  calls.Report(state);
}
BENCHMARK(BM_MovesWhileThePanelIsOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
