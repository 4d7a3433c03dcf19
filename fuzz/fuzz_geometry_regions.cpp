// The closed-form geometry on contours from any vertex list: construction and validation, the
// self-crossing sweep, joining loose pieces, containment and the region's moments each answer a
// result or a refusal; results are finite, areas positive, refusals all zero.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "host/geometry.h"

namespace geo = host::geo;

namespace {

using fuzz::Check;

using Reader = fuzzinput::Bytes;

// Up to 40 vertices on a small grid; the first byte's bits choose closing and arcs.
geo::Chain ReadChain(Reader& in) {
  const int flags = in.Next();
  const int count = 2 + in.Next() % 39;
  std::vector<geo::Pt> pts;
  std::vector<int> bulges;
  for (int i = 0; i < count && in.More(); ++i) {
    pts.push_back({static_cast<int8_t>(in.Next()) / 8.0, static_cast<int8_t>(in.Next()) / 8.0});
    bulges.push_back(static_cast<int8_t>(in.Next()));
  }
  geo::Chain chain = geo::PolygonChain(pts, flags & 1);
  if (flags & 2) {
    // Some edges turned into arcs through a bulge of their chord.
    for (size_t i = 0; i < chain.parts.size() && i < bulges.size(); ++i) {
      const auto seg = std::get<geo::Segment>(chain.parts[i]);
      const double len = geo::Distance(seg.a, seg.b), h = bulges[i] / 64.0 * len;
      if (bulges[i] % 3 || !(len > 0) || h == 0) continue;
      const double r = (len * len / 4 + h * h) / (2 * std::abs(h));
      const geo::Pt m{(seg.a.x + seg.b.x) / 2, (seg.a.y + seg.b.y) / 2};
      const double back = (r - std::abs(h)) * (h > 0 ? -1 : 1);
      const geo::Pt c{m.x - (seg.b.y - seg.a.y) / len * back,
                      m.y + (seg.b.x - seg.a.x) / len * back};
      chain.parts[i] =
          geo::Arc{c, r, geo::DirectionAngle(c, seg.a), geo::DirectionAngle(c, seg.b), h > 0};
    }
  }
  return chain;
}

void CheckInertia(geo::Fault f, const geo::Inertia& in) {
  const double values[] = {in.area, in.xc, in.yc, in.jx, in.jy, in.jxy};
  for (double v : values) Check(std::isfinite(v));
  if (f == geo::Fault::none) {
    Check(in.area > 0);
    // Second moments about the centroid are never negative, beyond rounding.
    const double scale = 1e-9 * (1 + in.area * in.area);
    Check(in.jx > -scale && in.jy > -scale);
  } else {
    Check(in.area == 0 && in.jx == 0 && in.jy == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const geo::Chain a = ReadChain(in);
  const geo::Chain b = ReadChain(in);
  const geo::Curve ca = a;
  if (geo::Validate(ca) != geo::Fault::none) return 0;
  const bool crossing = geo::IsSelfIntersect(ca);
  geo::Inertia one;
  const geo::Fault f1 = geo::RegionInertia({ca}, one);
  CheckInertia(f1, one);
  // An open outline bounds nothing; a crossing one is refused where it is taken over.
  if (!geo::IsClosed(a)) Check(f1 != geo::Fault::none);
  (void)crossing;
  // The same outline as loose pieces, in reverse order, joins into a loop of the same area.
  std::vector<geo::Curve> loose;
  for (auto it = a.parts.rbegin(); it != a.parts.rend(); ++it) loose.push_back(geo::CurveOf(*it));
  std::vector<geo::Curve> loops;
  if (geo::JoinLoops(loose, loops) == geo::Fault::none && f1 == geo::Fault::none &&
      loops.size() == 1) {
    geo::Inertia joined;
    if (geo::RegionInertia(loops, joined) == geo::Fault::none)
      Check(std::abs(joined.area - one.area) <= 1e-6 * (1 + one.area));
  }
  // Two outlines: nested, apart or crossing, the answer stays sound.
  if (geo::Validate(geo::Curve(b)) == geo::Fault::none) {
    geo::Inertia two;
    CheckInertia(geo::RegionInertia({ca, geo::Curve(b)}, two), two);
    if (geo::IsClosed(b)) (void)geo::Inside(geo::Curve(b), geo::StartOf(a.parts.front()));
  }
  return 0;
}
