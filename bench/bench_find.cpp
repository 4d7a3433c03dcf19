// The find-and-replace panel over a drawing of N one-line texts of 20 to 30 characters, 1% of them
// holding the word: the press of search and of replace all, each beside the least a
// case-insensitive search must do over the same strings (fold each one, find the word), and beside
// the least walk through the host's interface.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "FindAndReplaceStrings.h"
#include "host/driver/driver.h"
#include "loaded_driver.h"
#include "thread_clock.h"

namespace {

constexpr const wchar_t* kWord = L"Flange";

std::vector<std::wstring> Texts(int n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(20, 30), letter(0, 25);
  std::vector<std::wstring> texts;
  texts.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    std::wstring text;
    const int size = length(random);
    if (i % 100 == 0) text = std::wstring(kWord) + L" ";
    while (int(text.size()) < size) {
      text += wchar_t((letter(random) % 7 == 0) ? L' ' : L'a' + letter(random));
    }
    texts.push_back(text);
  }
  return texts;
}

// A drawing of the texts with the panel open and the word typed in.
struct Session {
  explicit Session(const std::vector<std::wstring>& texts) {
    if (!(loaded = driver.Load())) return;
    driver.NewDocument(zvapi::zvDocumentDrawing);
    double y = 0;
    for (const std::wstring& text : texts) driver.AddText(0, y += 10, text);
    driver.RunCommand(24);
    driver.SetValue(5381, kWord);
  }
  host::Driver driver;
  bool loaded = false;
};

// The least a case-insensitive search does: fold each string, find the word.
size_t PlainLoop(const std::vector<std::wstring>& texts) {
  const std::wstring word = FoldCase(std::wstring(kWord));
  size_t hits = 0;
  for (const std::wstring& text : texts) {
    const std::wstring folded = FoldCase(text);
    for (size_t p = folded.find(word); p != std::wstring::npos; p = folded.find(word, p + word.size()))
      ++hits;
  }
  return hits;
}

void BM_PlainLoop(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PlainLoop(texts));
  state.counters["perText_ns"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Search(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  Session session(texts);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  if (!session.driver.ListCommand(5381, 5392).done) return state.SkipWithError("no search ran");
  for (auto _ : state) {
    session.driver.ListCommand(5381, 5392);
    state.PauseTiming();
    session.driver.host().journal.Clear();
    state.ResumeTiming();
  }
  state.counters["perText_ns"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The press of search and the plain loop over the same texts, timed in turn in each iteration;
// the counter per_loop is their ratio (the goal: at most 3).
void BM_SearchAgainstLoop(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  Session session(texts);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  if (!session.driver.ListCommand(5381, 5392).done) return state.SkipWithError("no search ran");
  TimedInTurn timing;
  for (auto _ : state) {
    auto search = [&] { session.driver.ListCommand(5381, 5392); };
    auto loop = [&] { benchmark::DoNotOptimize(PlainLoop(texts)); };
    state.SetIterationTime(timing.Time(search, loop));
    session.driver.host().journal.Clear();
  }
  state.counters["per_loop"] = timing.Ratio();
}

// The least walk through the host's interface that finds the same hits: list the current view's
// objects, ask each for its text and search it with the host's search. What the panel adds on top
// of this is the library's own share.
size_t HostWalk(zvapi::IApplication& app) {
  using namespace zvapi;
  const IZelvraDocument2DPtr doc = QueryPtr<IZelvraDocument2D>(app.GetActiveDocument());
  const IViewPtr view = doc->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  size_t hits = 0;
  for (const IZelvraAPIObjectPtr& object : QueryPtr<IDrawingContainer>(view)->GetObjects({zvAllObj})) {
    const ITextPtr text = QueryPtr<IText>(object);
    int position = 0, line = 0;
    for (int from = 0; text && text->SearchText(from, line, kWord, false, false, position, line);
         from = position + 1)
      ++hits;
  }
  return hits;
}

void BM_HostWalk(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  Session session(texts);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  for (auto _ : state) benchmark::DoNotOptimize(HostWalk(session.driver.host()));
  state.counters["perText_ns"] = benchmark::Counter(
      double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Replace all replaces the hits and searches again; the texts are put back between presses.
void BM_ReplaceAll(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  Session session(texts);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  for (auto _ : state) {
    state.PauseTiming();
    session.driver.SetValue(5381, kWord);
    session.driver.SetValue(5382, L"Collar");
    session.driver.ListCommand(5381, 5392);
    session.driver.host().journal.Clear();
    state.ResumeTiming();
    session.driver.ListCommand(5382, 5393);
    state.PauseTiming();
    session.driver.SetValue(5381, L"Collar");
    session.driver.SetValue(5382, kWord);
    session.driver.ListCommand(5382, 5393);
    session.driver.host().journal.Clear();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PlainLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstLoop)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
