// The library loaded into a benchmark's driver the way the host loads it.
#pragma once

#include <benchmark/benchmark.h>

#include "host/driver/driver.h"

// Answers whether the library loaded; when it did not, the benchmark is skipped with the reason.
inline bool LoadedOrSkipped(benchmark::State& state, bool loaded) {
  if (!loaded) state.SkipWithError("cannot load the library");
  return loaded;
}
inline bool LoadedOrSkipped(benchmark::State& state, host::Driver& driver) {
  return LoadedOrSkipped(state, driver.Load());
}
