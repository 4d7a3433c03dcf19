// The point export: the file of a million points written as the command writes it, against one
// fwrite of the same bytes; a pick and a filter query with many points listed in a large model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "ExportPointsFile.h"
#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "thread_clock.h"

namespace {

std::vector<double> Coordinates(size_t points) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> value(-1000, 1000);
  std::vector<double> out(points * 3);
  for (double& v : out) v = value(random);
  return out;
}

std::filesystem::path Target() {
  return std::filesystem::temp_directory_path() / "bench-points.txt";
}

// What Enter does after the dialog, the text made and the file replaced, against one fwrite of
// the same bytes over the same file, timed in turn on the wall clock in each iteration (the
// writing is mostly the system's time), all on this thread. Each side replaces the file the other
// left, so each pays for releasing the old one (the rename over it, or the truncation). The
// counter per_fwrite is their ratio (the goal: at most 2).
void BM_ExportAgainstFwrite(benchmark::State& state) {
  const std::vector<double> coordinates = Coordinates(size_t(state.range(0)));
  const std::string text = zl::PointsCoordinatesText(coordinates, 6);
  const std::string target = Target().string();
  if (zl::ReplaceFileContents(target, text) != zl::WriteFault::none)
    return state.SkipWithError("cannot write");
  bool written = true;
  auto exportPoints = [&] {
    written &= zl::WritePointsFile(target, coordinates, 6) == zl::WriteFault::none;
  };
  auto fwriteBytes = [&] {
    FILE* file = std::fopen(target.c_str(), "wb");
    written &= file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file) written &= std::fclose(file) == 0;
  };
  TimedInTurn timing(WallSeconds);
  for (auto _ : state) state.SetIterationTime(timing.Time(exportPoints, fwriteBytes));
  if (!written) return state.SkipWithError("cannot write");
  state.counters["per_fwrite"] = timing.Ratio();
  state.counters["bytes"] = double(text.size());
  std::filesystem::remove(Target());
}
BENCHMARK(BM_ExportAgainstFwrite)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A model of n points, all of them listed, and the command's process running.
struct Listed {
  explicit Listed(int n) {
    if (!(loaded = driver.Load())) return;
    driver.NewDocument(zvapi::zvDocumentPart);
    for (int i = 0; i < n; ++i) ids.push_back(driver.AddPoint3D(i, 0, 0));
    driver.Select(ids);
    driver.RunCommand(80);
  }
  host::Driver driver;
  std::vector<int> ids;
  bool loaded = false;
};

// A pick of a listed point toggles it out; the next puts it back at the end.
void BM_Pick(benchmark::State& state) {
  Listed model(int(state.range(0)));
  if (!LoadedOrSkipped(state, model.loaded)) return;
  const double id = model.ids[model.ids.size() / 2];
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { model.driver.Act(host::UserActionKind::Pick, {id}); });
    state.PauseTiming();
    model.driver.host().journal.Clear();
    state.ResumeTiming();
  }
  calls.Report(state);
}
BENCHMARK(BM_Pick)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Filter(benchmark::State& state) {
  Listed model(int(state.range(0)));
  if (!LoadedOrSkipped(state, model.loaded)) return;
  const double id = model.ids.back();
  HostCallCount calls;
  for (auto _ : state) {
    calls([&] { model.driver.Act(host::UserActionKind::Filter, {id}); });
    state.PauseTiming();
    model.driver.host().journal.Clear();
    state.ResumeTiming();
  }
  calls.Report(state);
}
BENCHMARK(BM_Filter)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
