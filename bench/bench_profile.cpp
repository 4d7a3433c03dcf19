// The profile command's costs. The measurement of a profile (its box, its longest curve, the
// host's inertia and mass-inertia calculations and the derived figures) of a closed polyline of
// 10,000 vertices through zvapi, against a plain loop over its vertices computing the area and
// both second moments in the same run (target: within 3x). The cursor moves while the table
// follows the cursor, in drawings of 100 and 10,000 objects (target: at most 50 us a move at
// 10,000, within 2x of 100): a run with the moves less the run without, over their number.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CalcProfileParamFigures.h"
#include "host/driver/driver.h"
#include "loaded_driver.h"
#include "host/host.h"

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

template <class T>
zvapi::SmartPtr<T> Make(zvapi::IZelvraDocument2D& doc, zvapi::ZelvraAPIObjectTypeEnum kind) {
  return zvapi::QueryPtr<T>(doc.CreateObject(kind));
}

void BM_MeasureProfile(benchmark::State& state) {
  host::Driver driver;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  const int id = driver.AddPolyline(Vertices(int(state.range(0))), true);
  host::Document2D* doc = driver.Doc2D();
  zvapi::IZelvraDocument2DPtr doc2D(doc);
  zvapi::IMath2DPtr math = driver.host().GetMath2D();
  const zvapi::IZelvraAPIObjectPtr object =
      doc->DrawingModel().ApiObject(*doc->DrawingModel().Find(id));
  for (auto _ : state) {
    GabaritParam sheet, view;
    double perimeter = 0;
    if (!doc2D->GetObjectsGabarit({object}, sheet.x1, sheet.y1, sheet.x2, sheet.y2))
      state.SkipWithError("no box");
    if (auto drawn = zvapi::QueryPtr<zvapi::IDrawingObject>(object))
      if (auto curve = drawn->GetCurve2D()) perimeter = std::max(perimeter, curve->GetLength());
    view = sheet;
    auto inertia = Make<zvapi::IInertiaProperties>(*doc2D, zvapi::zvObjectInertiaProperties);
    auto inertiaSet = Make<zvapi::IInertiaPropertiesCalculateParam>(
        *doc2D, zvapi::zvObjectInertiaPropertiesCalculateParam);
    inertiaSet->SetLengthUnits(zvapi::zvLUnSM);
    auto mass = Make<zvapi::IMassInertiaProperties>(*doc2D, zvapi::zvObjectMassInertiaProperties);
    auto massSet = Make<zvapi::IMassInertiaPropertiesCalculateParam>(
        *doc2D, zvapi::zvObjectMassInertiaPropertiesCalculateParam);
    massSet->SetLengthUnits(zvapi::zvLUnMM);
    massSet->SetMassUnits(zvapi::zvMUnKG);
    massSet->SetDensity(7.856);
    massSet->SetLength(100);
    if (!math->CalcInertia({object}, inertia, inertiaSet) ||
        !math->CalcMassInertia({object}, mass, massSet))
      state.SkipWithError("refused");
    sheet.xc = view.xc = mass->GetXc();
    sheet.yc = view.yc = mass->GetYc();
    ChooseFartherSides(sheet, view);
    const SectionFigures f =
        DeriveSection(inertia->GetArea(), inertia->GetJx(), inertia->GetJy(), view);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(perimeter);
  }
}
BENCHMARK(BM_MeasureProfile)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The area and both second moments about the centroid by the polygon formulas.
void BM_PlainLoop(benchmark::State& state) {
  const std::vector<double> xy = Vertices(int(state.range(0)));
  const size_t n = xy.size() / 2;
  for (auto _ : state) {
    double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const double px = xy[2 * i], py = xy[2 * i + 1], qx = xy[2 * j], qy = xy[2 * j + 1];
      const double c = px * qy - qx * py;
      a += c / 2;
      sx += (px + qx) * c / 6;
      sy += (py + qy) * c / 6;
      sxx += (px * px + px * qx + qx * qx) * c / 12;
      syy += (py * py + py * qy + qy * qy) * c / 12;
    }
    const double xc = sx / a, yc = sy / a;
    double out[3] = {a, syy - a * yc * yc, sxx - a * xc * xc};
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One run of the command with `moves` cursor moves while the table follows the cursor, then
// the user's stop (nothing placed, so the drawing stays as it was); the profile is a rectangle
// in the current view among n points in view 1.
void BM_PlaceTableMoves(benchmark::State& state) {
  const int n = int(state.range(0));
  const int moves = int(state.range(1));
  host::Driver driver;
  if (!LoadedOrSkipped(state, driver)) return;
  driver.NewDocument(zvapi::zvDocumentDrawing);
  driver.AddView(500, 500, 1);
  for (int i = 0; i < n; ++i) driver.AddPoint(i % 100, i / 100);
  driver.SetCurrentView(0);
  driver.AddRectangle(-30, -20, 60, 40);
  for (auto _ : state) {
    state.PauseTiming();
    driver.host().areaAnswers.push_back(host::geo::Pt{0, 0});
    driver.Queue(host::UserActionKind::SetValue, {1105}, L"0");
    driver.Queue(host::UserActionKind::Button, {1});
    for (int i = 0; i < moves; ++i) driver.Queue(host::UserActionKind::Move, {double(i % 97), 3});
    driver.Queue(host::UserActionKind::Stop);
    state.ResumeTiming();
    driver.RunCommand(25);
    state.PauseTiming();
    driver.SetCurrentView(0);
    driver.host().journal.Clear();
    state.ResumeTiming();
  }
  state.counters["objects"] = n;
  state.counters["moves"] = moves;
}
BENCHMARK(BM_PlaceTableMoves)
    ->ArgsProduct({{100, 10000}, {0, 1000}})
    ->ArgNames({"n", "moves"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
