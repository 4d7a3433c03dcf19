// The text-on-curve command choosing its second point on part of an arc, with a text of 20
// four-letter words: one cursor move sets the point and lays the whole text out again, in a
// drawing that holds 100 or 10,000 other segments and circles, with the host calls the library
// makes for a move (the same at both sizes). And the redrawing of every text on curve of a
// drawing (45), over drawings of 100 and of 1,000 texts redrawn in turn, each text of two words
// on its own arc: the cost of a text must not grow with their number.
#include <benchmark/benchmark.h>

#include <string>

#include "host/driver/driver.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "thread_clock.h"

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
  HostCallCount calls;
  for (auto _ : state) {
    // Two places of the second point, one after the other, so that every move changes it.
    high = !high;
    calls([&] { session.driver.Move(high ? 70.71 : 98.48, high ? 70.71 : 17.36); });
  }
  state.counters["objects"] = double(session.driver.Dump().size());
  calls.Report(state);
}
BENCHMARK(BM_MoveSecondPoint)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A drawing of the driver, made active, of `count` texts on curves, each "ab cd" on the whole of
// its own arc, placed by the command; answers the drawing.
int TextsDrawing(host::Driver& driver, int count) {
  const int doc = driver.NewDocument(zvapi::zvDocumentDrawing);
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
  return doc;
}

// One run of command 45 over the drawing, its processor time in seconds; negative when fewer
// than `count` texts were updated.
double RedrawAll(host::Driver& driver, int doc, int count) {
  driver.Activate(doc);
  driver.TakeJournal();
  const double start = ThreadSeconds();
  driver.RunCommand(45);
  const double seconds = ThreadSeconds() - start;
  int updated = 0;
  for (const auto& e : driver.TakeJournal()) updated += e.Kind() == "update";
  return updated >= count ? seconds : -1;
}

// The drawings of 100 and of 1,000 texts redrawn in turn: the time per text of the larger over
// that of the smaller is the counter per_text_ratio, near 1 while the cost of a text does not
// grow with their number. The time column is the larger drawing's run.
void BM_RedrawAllTexts(benchmark::State& state) {
  constexpr int kSmall = 100, kLarge = 1000;
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  const int small = TextsDrawing(driver, kSmall), large = TextsDrawing(driver, kLarge);
  SizesInTurn sizes(kSmall, kLarge);
  for (auto _ : state) {
    if (!sizes.Run([&] { return RedrawAll(driver, small, kSmall); },
                   [&] { return RedrawAll(driver, large, kLarge); })) {
      state.SkipWithError("not every text on curve was redrawn");
      break;
    }
    state.SetIterationTime(sizes.Last());
  }
  state.counters["per_text_ratio"] = sizes.PerItemRatio();
}
BENCHMARK(BM_RedrawAllTexts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
