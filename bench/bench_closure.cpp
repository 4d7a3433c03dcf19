// The closure check (41) through the driver: 1,000 open chains of 100 segments (100,000 segments,
// 2,000 open ends marked, the question answered No), against std::sort of the 200,000 end points
// as pairs of doubles measured in the same run (target: within 3x of the sort); and 100 and
// 10,000 chains (10,000 and 1,000,000 segments) for the cost per segment (targets: at 100,000
// within 1.5x of that at 10,000, at 1,000,000 within 1.3x of that at 100,000). The matching of
// the same chains' ends alone shows how the library's own part grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "TestClose.h"
#include "host/driver/driver.h"
#include "loaded_driver.h"
#include "host/host.h"

namespace {

constexpr int kChainLength = 100;

// Chain c runs along the row y = c, its segments joined end to start.
void Chains(host::Driver& driver, int chains) {
  for (int c = 0; c < chains; ++c)
    for (int i = 0; i < kChainLength; ++i) driver.AddSegment(i, c * 2.0, i + 1, c * 2.0);
}

void BM_CloseCheck(benchmark::State& state) {
  const int chains = int(state.range(0));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  Chains(driver, chains);
  for (auto _ : state) {
    state.PauseTiming();
    driver.host().messageAnswers.push_back(zvapi::zvButtonNo);
    state.ResumeTiming();
    driver.RunCommand(41);
    state.PauseTiming();
    driver.host().journal.Clear();
    state.ResumeTiming();
  }
  const double segments = double(chains) * kChainLength;
  state.counters["segments"] = segments;
  state.counters["per_segment"] = benchmark::Counter(
      segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CloseCheck)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The library's own part alone: the matching of the same chains' ends, with a coincidence test
// that costs next to nothing.
void BM_MatchEnds(benchmark::State& state) {
  const int chains = int(state.range(0));
  std::vector<MathPointParam> ends;
  for (int c = 0; c < chains; ++c)
    for (int i = 0; i < kChainLength; ++i) {
      ends.push_back({double(i), c * 2.0});
      ends.push_back({double(i + 1), c * 2.0});
    }
  auto same = [](const MathPointParam& a, const MathPointParam& b) {
    return a.x == b.x && a.y == b.y;
  };
  for (auto _ : state) benchmark::DoNotOptimize(MatchEnds(ends, same));
  const double segments = double(chains) * kChainLength;
  state.counters["per_segment"] = benchmark::Counter(
      segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchEnds)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The two end points of every segment of the same chains, sorted.
void BM_SortEnds(benchmark::State& state) {
  const int chains = int(state.range(0));
  std::vector<std::pair<double, double>> ends;
  for (int c = 0; c < chains; ++c)
    for (int i = 0; i < kChainLength; ++i) {
      ends.emplace_back(i, c * 2.0);
      ends.emplace_back(i + 1, c * 2.0);
    }
  std::mt19937 rng(3);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::pair<double, double>> work = ends;
    std::shuffle(work.begin(), work.end(), rng);
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
  state.counters["points"] = double(ends.size());
}
BENCHMARK(BM_SortEnds)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
