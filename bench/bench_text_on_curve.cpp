// The text-on-curve command choosing its second point on part of an arc, with a text of 20
// four-letter words: one cursor move sets the point and lays the whole text out again, in a
// drawing that holds 100 or 10,000 other segments and circles. The drawing's size must not show
// in the cost of a move.
#include <benchmark/benchmark.h>

#include <string>

#include "host/driver/driver.h"

namespace {

// The running command in its second-point state, the text typed in.
struct Session {
  explicit Session(int others) {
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
};

void BM_MoveSecondPoint(benchmark::State& state) {
  Session session(int(state.range(0)));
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

}  // namespace

BENCHMARK_MAIN();
