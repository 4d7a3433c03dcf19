// The column calculator's OK over a specification of N base objects in two sections: each object
// defines its mass and count and gets their product written; per object at 10,000 within 1.5x of
// that at 1,000.
#include <benchmark/benchmark.h>

#include <string>

#include "host/driver/driver.h"
#include "host/driver/search.h"
#include "loaded_driver.h"

namespace {

// A specification of n base objects, half in each of two sections of the same columns.
struct Session {
  explicit Session(int n) {
    if (!(loaded = driver.Load())) return;
    std::string error;
    driver.NewDocument(zvapi::zvDocumentSpecification);
    host::AddSpecDescription(driver, L"gost.lyt", 1, error);
    for (const wchar_t* section : {L"Details", L"Standard"}) {
      host::AddSpecSection(driver, section, error);
      host::AddSpecColumn(driver, true, {L"Name", zvapi::zvSColumnName, zvapi::zvValueTypeString, 0},
                          error);
      host::AddSpecColumn(driver, true, {L"Qty", zvapi::zvSColumnCount, zvapi::zvValueTypeInteger, 1},
                          error);
      host::AddSpecColumn(driver, true, {L"Mass", zvapi::zvSColumnMass, zvapi::zvValueTypeFloat, 0},
                          error);
      host::AddSpecColumn(driver, false, {L"Total", zvapi::zvSColumnUnknown, zvapi::zvValueTypeFloat, 0},
                          error);
    }
    for (int i = 0; i < n; ++i) {
      host::SpecObjectSpec spec;
      spec.base = true;
      spec.columns = {L"part " + std::to_wstring(i), L"", std::to_wstring(1 + i % 7) + L",25"};
      spec.extra = {L""};
      spec.section = i % 2 ? L"Standard" : L"Details";
      spec.counts = {{1, double(1 + i % 5)}};
      host::AddSpecObject(driver, spec, error);
    }
  }
  host::Driver driver;
  bool loaded = false;
};

void BM_CalculatorOk(benchmark::State& state) {
  const int n = int(state.range(0));
  Session session(n);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  auto& d = session.driver;
  for (auto _ : state) {
    state.PauseTiming();
    d.RunCommand(34);
    // The common set's rows: Qty, Mass, Total.
    d.Act(host::UserActionKind::EditCell, {0, 0, 1}, L"Q");
    d.Act(host::UserActionKind::EditCell, {0, 1, 1}, L"M");
    d.Act(host::UserActionKind::EditCell, {0, 2, 1}, L"T=M*Q");
    d.host().journal.Clear();
    state.ResumeTiming();
    d.PressButton(1);
    state.PauseTiming();
    d.host().journal.Clear();
    state.ResumeTiming();
  }
  state.counters["perObject_ns"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CalculatorOk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
