// The profile command (25) through the loaded library. The measurement of a profile, a closed
// polyline of 1,000 vertices: the press of Enter, from which the command takes the area the user
// indicated (the host's boundary around the point, most of the time), measures the profile (its
// box, its longest curve, the host's inertia and mass-inertia calculations, the derived figures)
// and starts the table following the cursor, with the host calls the library makes for it;
// beside it, the least loop over the same vertices computing the area and both second moments.
// And the cursor moves while the table follows the cursor, in drawings of 100 and 10,000 other
// objects, each move timed itself, with the host calls the library makes for it (the host moves
// the table's phantom itself).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/driver/driver.h"
#include "host/host.h"
#include "host_call_count.h"
#include "loaded_driver.h"
#include "thread_clock.h"

namespace {

std::vector<double> Vertices(int n) {
  std::vector<double> xy;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n;
    const double r = 100 + 10 * std::sin(7 * a);
    xy.push_back(r * std::cos(a) + 3);
    xy.push_back(r * std::sin(a) - 2);
  }
  return xy;
}

// The ids of the tables of the active drawing.
std::vector<int> Tables(host::Driver& driver) {
  std::vector<int> ids;
  for (const host::JsonObject& o : driver.Dump()) {
    const host::JsonValue* type = o.Get("type");
    const host::JsonValue* id = o.Get("id");
    if (type && id && std::holds_alternative<std::string>(*type) &&
        std::get<std::string>(*type) == "table" && std::holds_alternative<int64_t>(*id))
      ids.push_back(int(std::get<int64_t>(*id)));
  }
  return ids;
}

// Runs command 25 with the area indicated at (x, y): the user presses Enter and the table follows
// the cursor (a process of its own, modal too); `following` runs while it waits for the user,
// then the user places the table by a click at (300, 100) or, with `place` false, stops. When
// `timed` is set, the press of Enter is timed up to the table's following.
template <class Following>
void Run25(host::Driver& driver, double x, double y, bool place, Following following,
           double* timed = nullptr) {
  driver.host().areaAnswers.push_back(host::geo::Pt{x, y});
  bool pressed = false;
  double start = 0;
  driver.host().onQueuedPanel = [&] {
    if (timed && !pressed) {
      pressed = true;
      start = ThreadSeconds();
      return;
    }
    if (timed) *timed = ThreadSeconds() - start;
    following();
  };
  if (timed) driver.Queue(host::UserActionKind::ShowPanel);
  driver.Queue(host::UserActionKind::Button, {1});
  driver.Queue(host::UserActionKind::ShowPanel);
  if (place)
    driver.Queue(host::UserActionKind::Click, {300, 100});
  else
    driver.Queue(host::UserActionKind::Stop);
  driver.RunCommand(25);
  driver.host().onQueuedPanel = nullptr;
  driver.host().areaAnswers.clear();
  driver.host().processes.queue.clear();
}

// The press of Enter, timed on the thread's clock; the table it makes follow the cursor is placed
// by a click afterwards and checked for, then deleted.
void BM_MeasureProfile(benchmark::State& state) {
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  driver.AddPolyline(Vertices(int(state.range(0))), true);
  HostCallCount calls;
  for (auto _ : state) {
    double seconds = 0;
    calls([&] {
      Run25(
          driver, 3, -2, true, [] {}, &seconds);
    });
    state.SetIterationTime(seconds);
    const std::vector<int> tables = Tables(driver);
    if (tables.size() != 1) {
      state.SkipWithError("the profile was not measured into a table");
      break;
    }
    driver.DeleteObject(tables.front());
    driver.TakeJournal();
  }
  calls.Report(state);
}
BENCHMARK(BM_MeasureProfile)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The area and both second moments about the centroid by the polygon formulas: the least loop,
// the sums scaled once at the end and the closing edge taken on its own.
void BM_PlainLoop(benchmark::State& state) {
  const std::vector<double> xy = Vertices(int(state.range(0)));
  const size_t n = xy.size() / 2;
  for (auto _ : state) {
    double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    auto edge = [&](size_t i, size_t j) {
      const double px = xy[2 * i], py = xy[2 * i + 1], qx = xy[2 * j], qy = xy[2 * j + 1];
      const double c = px * qy - qx * py;
      a += c;
      sx += (px + qx) * c;
      sy += (py + qy) * c;
      sxx += (px * px + px * qx + qx * qx) * c;
      syy += (py * py + py * qy + qy * qy) * c;
    };
    for (size_t i = 0; i + 1 < n; ++i) edge(i, i + 1);
    edge(n - 1, 0);
    a /= 2;
    const double xc = sx / 6 / a, yc = sy / 6 / a;
    double out[3] = {a, syy / 12 - a * yc * yc, sxx / 12 - a * xc * xc};
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PlainLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Moves while the table follows the cursor, the profile a rectangle in the current view among n
// points in view 1; each move is timed itself.
void BM_TableFollowsTheCursor(benchmark::State& state) {
  const int n = int(state.range(0));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  driver.AddView(500, 500, 1);
  for (int i = 0; i < n; ++i) driver.AddPoint(i % 100, i / 100);
  driver.SetCurrentView(0);
  driver.AddRectangle(-30, -20, 60, 40);
  HostCallCount calls;
  bool following = false;
  driver.Queue(host::UserActionKind::SetValue, {1105}, L"0");
  Run25(driver, 0, 0, false, [&] {
    following = true;
    CountedMoves(state, driver, calls);
  });
  if (!following) return state.SkipWithError("the table does not follow the cursor");
  state.counters["objects"] = n;
  calls.Report(state);
}
BENCHMARK(BM_TableFollowsTheCursor)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
