// The library's load: LoadZelvraLibrary with a registrar and the resource registration.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "host/driver/driver.h"

namespace {

using LoadFn = bool (*)(zvapi::IApplication&, zvapi::IZelvraLibraryActions&);

void BM_LoadZelvraLibrary(benchmark::State& state) {
  host::Driver driver;
  if (!driver.Load()) {
    state.SkipWithError("cannot load the library");
    return;
  }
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

}  // namespace

BENCHMARK_MAIN();
