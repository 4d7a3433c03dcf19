// The point export: the text of a million points written as the command writes it, against one
// fwrite of the same bytes; a pick and a filter query with many points listed in a large model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "ExportPointsFile.h"
#include "host/driver/driver.h"
#include "loaded_driver.h"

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

// Both sides replace the same bytes in the same file: the old file is there before the first
// timed pass too, so each pass pays for releasing it (the rename over it, or the truncation).
// The target is read from the wall-clock times; the CPU times are the whole process's, worker
// included.
const std::vector<double>& MillionPoints() {
  static const std::vector<double> coordinates = Coordinates(1000000);
  return coordinates;
}
const std::string& MillionPointsText() {
  static const std::string text = zl::PointsCoordinatesText(MillionPoints(), 6);
  return text;
}
void PlaceOldFile(benchmark::State& state) {
  if (zl::ReplaceFileContents(Target().string(), MillionPointsText()) != zl::WriteFault::none)
    state.SkipWithError("cannot write");
}

// What Enter does after the dialog: the text made and the file replaced, the text made on a
// worker thread (arg 0) or on the calling thread alone (arg 1, the fallback).
void BM_ExportMillionPoints(benchmark::State& state) {
  const auto making = state.range(0) == 0 ? zl::TextMaking::aside : zl::TextMaking::callingThread;
  PlaceOldFile(state);
  for (auto _ : state) {
    if (zl::WritePointsFile(Target().string(), MillionPoints(), 6, making) != zl::WriteFault::none)
      state.SkipWithError("cannot write");
  }
}
BENCHMARK(BM_ExportMillionPoints)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same bytes with one fwrite, for comparison.
void BM_FwriteSameBytes(benchmark::State& state) {
  const std::string& text = MillionPointsText();
  PlaceOldFile(state);
  for (auto _ : state) {
    FILE* file = std::fopen(Target().c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
      state.SkipWithError("cannot write");
    if (file) std::fclose(file);
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_FwriteSameBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
  for (auto _ : state) {
    model.driver.Act(host::UserActionKind::Pick, {id});
    state.PauseTiming();
    model.driver.host().journal.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Pick)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Filter(benchmark::State& state) {
  Listed model(int(state.range(0)));
  if (!LoadedOrSkipped(state, model.loaded)) return;
  const double id = model.ids.back();
  for (auto _ : state) {
    model.driver.Act(host::UserActionKind::Filter, {id});
    state.PauseTiming();
    model.driver.host().journal.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Filter)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
