// The find-and-replace panel over a drawing of N one-line texts of 20 to 30 characters, 1% of them
// holding the word: the press of search and of replace all, each beside the least a
// case-insensitive search must do over the same strings (fold each one, find the word), and beside
// the least walk through the host's interface. Then the growth with the hits: find all and replace
// all over N hits in one text, and replace in ticked rows over D drawings of 40 texts, each with
// its time and peak memory per hit, to be read against the same at a tenth of the hits.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "FindAndReplaceStrings.h"
#include "host/driver/driver.h"
#include "loaded_driver.h"
#include "thread_clock.h"

// Every allocation of the process (the library's and the host's) is counted, so that the peak of
// the bytes in use during a press can be read.
namespace {
std::atomic<size_t> g_inUse{0}, g_peak{0};

void* Counted(void* block) {
  if (!block) throw std::bad_alloc();
  const size_t now = g_inUse += malloc_usable_size(block);
  for (size_t peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
  }
  return block;
}
void Uncounted(void* block) noexcept {
  if (!block) return;
  g_inUse -= malloc_usable_size(block);
  std::free(block);
}

// The most bytes in use above those in use when it was made.
class PeakMemory {
 public:
  PeakMemory() : m_base(g_inUse) { g_peak = m_base; }
  size_t Bytes() const { return g_peak - m_base; }

 private:
  size_t m_base;
};
}  // namespace

void* operator new(size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](size_t size) { return Counted(std::malloc(size ? size : 1)); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, size_t) noexcept { Uncounted(block); }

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
    for (size_t p = folded.find(word); p != std::wstring::npos;
         p = folded.find(word, p + word.size()))
      ++hits;
  }
  return hits;
}

void BM_PlainLoop(benchmark::State& state) {
  const std::vector<std::wstring> texts = Texts(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PlainLoop(texts));
  state.counters["perText_ns"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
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
  state.counters["perText_ns"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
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
  for (const IZelvraAPIObjectPtr& object :
       QueryPtr<IDrawingContainer>(view)->GetObjects({zvAllObj})) {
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
  state.counters["perText_ns"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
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

// Time and peak memory of a press per hit, as counters.
void PerHit(benchmark::State& state, double hits, const PeakMemory& memory) {
  state.counters["hits"] = hits;
  state.counters["time_per_hit"] = benchmark::Counter(
      hits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["peak_MB"] = double(memory.Bytes()) / 1e6;
  state.counters["peak_bytes_per_hit"] = double(memory.Bytes()) / hits;
}

// The first drawing text of the active drawing's current view.
zvapi::ITextPtr FirstText(zvapi::IApplication& app) {
  using namespace zvapi;
  const IZelvraDocument2DPtr doc = QueryPtr<IZelvraDocument2D>(app.GetActiveDocument());
  const IViewPtr view = doc->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  for (const IZelvraAPIObjectPtr& object :
       QueryPtr<IDrawingContainer>(view)->GetObjects({zvAllObj}))
    if (const ITextPtr text = QueryPtr<IText>(object)) return text;
  return nullptr;
}

// The markup of a text of N letters a in L lines.
std::wstring Letters(int n, int lines) {
  std::wstring markup;
  for (int l = 0; l < lines; ++l)
    markup += (l ? L"{/}" : L"") + std::wstring(size_t(n / lines + (l < n % lines)), L'a');
  return markup;
}

// A drawing of one text of N letters a in L lines, with the panel open on it to find "a": N hits
// in one text. With a reference, a drawing of the same text made first beside it, whose text is
// kept.
struct OneText {
  OneText(int n, int lines, bool withReference = false) {
    if (!(loaded = driver.Load())) return;
    if (withReference) {
      driver.NewDocument(zvapi::zvDocumentDrawing);
      driver.AddText(0, 0, Letters(n, lines));
      reference = FirstText(driver.host());
    }
    driver.NewDocument(zvapi::zvDocumentDrawing);
    driver.AddText(0, 0, Letters(n, lines));
    driver.RunCommand(24);
    driver.SetValue(5381, L"a");
    driver.SetValue(5382, L"bb");
  }
  host::Driver driver;
  bool loaded = false;
  zvapi::ITextPtr reference;
};

void BM_FindAllInOneText(benchmark::State& state) {
  OneText session(int(state.range(0)), 1);
  if (!LoadedOrSkipped(state, session.loaded)) return;
  std::unique_ptr<PeakMemory> memory;
  for (auto _ : state) {
    state.PauseTiming();
    // The rows of the last press are dropped before this one is measured.
    session.driver.SetValue(5381, L"b");
    session.driver.SetValue(5381, L"a");
    session.driver.host().journal.Clear();
    memory = std::make_unique<PeakMemory>();
    state.ResumeTiming();
    session.driver.ListCommand(5381, 5392);
  }
  PerHit(state, double(state.range(0)), *memory);
}

// Replace all of the N hits by "bb" (with the search again that follows, which finds none), each
// press on a fresh drawing. The host replaces one occurrence a call and copies and moves its text
// each time, so its share grows with the hits times the text. Beside the press, in turn, that
// share alone: the same replace calls, from the last hit, and the text's update, made directly on
// a second drawing of the same text.
void BM_ReplaceAllInOneText(benchmark::State& state) {
  const int n = int(state.range(0)), lines = int(state.range(1));
  std::unique_ptr<PeakMemory> memory;
  TimedInTurn timing;
  for (auto _ : state) {
    OneText session(n, lines, true);
    if (!LoadedOrSkipped(state, session.loaded)) return;
    session.driver.ListCommand(5381, 5392);
    session.driver.host().journal.Clear();
    const zvapi::ITextPtr& text = session.reference;
    auto replaceAll = [&] {
      memory = std::make_unique<PeakMemory>();
      session.driver.ListCommand(5382, 5393);
    };
    auto hostCalls = [&] {
      for (int line = text->GetCount(); line-- > 0;) {
        const zvapi::ITextLinePtr textLine = text->GetLine(line);
        int length = 0;
        for (int i = 0; i < textLine->GetCount(); ++i)
          length += int(textLine->GetItem(i)->GetStr().size());
        for (int at = length; at-- > 0;) text->Replace(at, line, L"a", L"bb", false, false, 0);
      }
      zvapi::QueryPtr<zvapi::IDrawingObject>(text)->Update();
    };
    state.SetIterationTime(timing.Time(replaceAll, hostCalls));
  }
  PerHit(state, double(n), *memory);
  // The host's replace calls over the press: near 1 when the host's share is all of it.
  state.counters["host_share"] = timing.Ratio() > 0 ? 1 / timing.Ratio() : 0;
}

// D drawings of 40 texts holding the word once each, searched over all documents, every row
// ticked, then replaced in the ticked rows.
void BM_ReplaceTickedOverDrawings(benchmark::State& state) {
  constexpr int kTexts = 40;
  const int drawings = int(state.range(0));
  std::unique_ptr<PeakMemory> memory;
  for (auto _ : state) {
    state.PauseTiming();
    auto driver = std::make_unique<host::Driver>();
    if (!LoadedOrSkipped(state, *driver)) return;
    for (int d = 0; d < drawings; ++d) {
      driver->NewDocument(zvapi::zvDocumentDrawing);
      for (int t = 0; t < kTexts; ++t) driver->AddText(0, 10 * t, L"bolt " + std::to_wstring(t));
    }
    driver->RunCommand(24);
    driver->SetValue(5383, L"Все документы");
    driver->SetValue(5381, L"bolt");
    driver->SetValue(5382, L"screw");
    driver->ListCommand(5381, 5392);
    for (int row = 0; row < drawings * kTexts; ++row) driver->CheckItem(0, row, true);
    driver->host().journal.Clear();
    memory = std::make_unique<PeakMemory>();
    state.ResumeTiming();
    driver->ListCommand(5382, 5394);
    state.PauseTiming();
    driver.reset();
    state.ResumeTiming();
  }
  PerHit(state, double(drawings * kTexts), *memory);
}

BENCHMARK(BM_FindAllInOneText)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReplaceAllInOneText)
    ->ArgsProduct({{10000, 100000}, {1, 1000}})
    ->ArgNames({"hits", "lines"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReplaceTickedOverDrawings)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_PlainLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstLoop)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
