// The library's load: LoadZelvraLibrary with a registrar and the resource registration; the
// host's selection of many objects.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <vector>

#include "host/driver/driver.h"
#include "loaded_driver.h"

namespace {

using LoadFn = bool (*)(zvapi::IApplication&, zvapi::IZelvraLibraryActions&);

void BM_LoadZelvraLibrary(benchmark::State& state) {
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  void* handle = ::dlopen(driver.Options().library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto load = reinterpret_cast<LoadFn>(::dlsym(handle, "LoadZelvraLibrary"));
  host::Host& h = driver.host();
  for (auto _ : state) {
    benchmark::DoNotOptimize(load(h, h.registrar()));
    state.PauseTiming();
    h.journal.Clear();
    if (auto* module = const_cast<host::ResourcesModule*>(h.ResourcesOf(L"zellib")))
      module->ClearRecords();
    state.ResumeTiming();
  }
  ::dlclose(handle);
}
BENCHMARK(BM_LoadZelvraLibrary)->Unit(benchmark::kMicrosecond);

// The user's selection of many objects by id (zvhost `select`), which must stay near linear.
void BM_SelectManyIds(benchmark::State& state) {
  host::Driver driver;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  std::vector<int> ids;
  for (int i = 0; i < state.range(0); ++i) ids.push_back(driver.AddPoint(i, 0));
  for (auto _ : state) {
    driver.Select(ids);
    state.PauseTiming();
    driver.Unselect();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectManyIds)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
