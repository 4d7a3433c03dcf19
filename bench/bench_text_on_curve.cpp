// The text-on-curve command choosing its second point on part of an arc, with a text of 20
// four-letter words: one cursor move sets the point and lays the whole text out again, in a
// drawing that holds 100 or 10,000 other segments and circles. The drawing's size must not show
// in the cost of a move. And the redrawing of every text on curve of a drawing (45) over 100 and
// 1,000 texts, each of two words on its own arc: the cost of a text must not grow with their
// number.
#include <benchmark/benchmark.h>

#include <string>

#include "host/driver/driver.h"
#include "loaded_driver.h"

namespace {

// The running command in its second-point state, the text typed in.
struct Session {
  explicit Session(int others) {
    if (!(loaded = driver.Load())) return;
    driver.NewDocument(zvapi::zvDocumentDrawing);
    for (int i = 0; i < others; ++i) {
      const double x = 200 + (i % 100) * 10, y = (i / 100) * 10;
      if (i % 2)
        driver.AddSegment(x, y, x + 5, y + 5);
      else
        driver.AddCircle(x, y, 3);
    }
    const int arc = driver.AddArc(0, 0, 100, 170, 10, true);
    driver.Select({arc});
    driver.RunCommand(77);
    driver.ListCommand(11000, 11002);
    std::wstring text;
    for (int i = 0; i < 20; ++i) text += std::wstring(4, wchar_t(L'a' + i % 26)) + L" ";
    driver.QueueTextEdit(text);
    driver.Act(host::UserActionKind::Focus, {5013, 1});
    driver.Move(-98.48, 17.36);
    driver.Click(-98.48, 17.36);
  }
  host::Driver driver;
  bool loaded = false;
};

void BM_MoveSecondPoint(benchmark::State& state) {
  Session session(int(state.range(0)));
  if (!LoadedOrSkipped(state, session.loaded)) return;
  bool high = false;
  for (auto _ : state) {
    // Two places of the second point, one after the other, so that every move changes it.
    high = !high;
    session.driver.Move(high ? 70.71 : 98.48, high ? 70.71 : 17.36);
  }
  state.counters["objects"] = double(session.driver.Dump().size());
}
BENCHMARK(BM_MoveSecondPoint)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A drawing of texts on curves, each "ab cd" on the whole of its own arc, placed by the command.
struct Texts {
  explicit Texts(int count) {
    if (!(loaded = driver.Load())) return;
    driver.NewDocument(zvapi::zvDocumentDrawing);
    for (int i = 0; i < count; ++i) {
      const double x = (i % 40) * 300.0, y = (i / 40) * 300.0;
      const int arc = driver.AddArc(x, y, 100, 170, 10, true);
      driver.Select({arc});
      driver.RunCommand(77);
      driver.ListCommand(11000, 11001);
      driver.QueueTextEdit(L"ab cd");
      driver.Act(host::UserActionKind::Focus, {5013, 1});
      driver.PressButton(1);
      driver.Stop();
    }
    driver.TakeJournal();
  }
  host::Driver driver;
  bool loaded = false;
};

void BM_RedrawAllTexts(benchmark::State& state) {
  const int count = int(state.range(0));
  Texts texts(count);
  if (!LoadedOrSkipped(state, texts.loaded)) return;
  for (auto _ : state) {
    texts.driver.RunCommand(45);
    // The journal of one run, dropped so that it does not pile up over the runs.
    state.PauseTiming();
    texts.driver.TakeJournal();
    state.ResumeTiming();
  }
  state.counters["texts"] = count;
  state.counters["per_text"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RedrawAllTexts)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
