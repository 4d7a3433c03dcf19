// The geometry kernel on contours from any vertex list: construction, booleans, the face around a
// point, offsets, equidistants, decomposition and the arc fit each answer a result or a failure;
// results are finite and booleans answer closed loops.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "host/geometry_kernel.h"

namespace geo = host::geo;

namespace {

using fuzz::Check;

using Reader = fuzzinput::Bytes;

// Up to 24 vertices on a small grid; an edge becomes an arc through a bulge when its flag says.
geo::Chain ReadChain(Reader& in) {
  const int count = 2 + in.Next() % 23;
  const bool close = in.Next() % 4 != 0;
  std::vector<geo::Pt> pts;
  std::vector<int> bulges;
  for (int i = 0; i < count && in.More(); ++i) {
    pts.push_back({static_cast<int8_t>(in.Next()) / 4.0, static_cast<int8_t>(in.Next()) / 4.0});
    bulges.push_back(static_cast<int8_t>(in.Next()));
  }
  geo::Chain c;
  const size_t n = pts.size();
  if (n < 2) return c;
  for (size_t i = 0; i + 1 < n + (close ? 1 : 0); ++i) {
    const geo::Pt a = pts[i], b = pts[(i + 1) % n];
    const int bulge = bulges[i];
    const double len = geo::Distance(a, b);
    if (bulge % 3 == 0 && bulge != 0 && len > 0) {
      // An arc of sagitta bulge/64 of its chord.
      const double h = bulge / 64.0 * len;
      const double r = (len * len / 4 + h * h) / (2 * std::abs(h));
      const geo::Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
      const double back = (r - std::abs(h)) * (h > 0 ? -1 : 1);
      const geo::Pt c0{m.x + nx * back, m.y + ny * back};
      c.parts.push_back(geo::Arc{c0, r, geo::DirectionAngle(c0, a), geo::DirectionAngle(c0, b), h > 0});
    } else {
      c.parts.push_back(geo::Segment{a, b});
    }
  }
  return c;
}

void CheckFinite(const geo::Chain& c) {
  for (const auto& p : c.parts) {
    const geo::Pt s = geo::StartOf(p), e = geo::EndOf(p);
    Check(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(e.x) && std::isfinite(e.y));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const int op = in.Next();
  const geo::Chain a = ReadChain(in), b = ReadChain(in);
  const double d = (1 + in.Next() % 40) / 8.0;
  switch (op % 6) {
    case 0: {
      auto r = geo::Boolean(a, b, geo::BooleanOp(1 + (op / 6) % 3));
      for (const auto& loop : r.value) {
        CheckFinite(loop);
        Check(geo::IsClosed(loop, 1e-5));
      }
      break;
    }
    case 1: {
      const double signedD = (op & 64) ? d : -d;
      for (const auto& c : geo::Offset(a, signedD, op & 128).value) CheckFinite(c);
      // A closed-form offset is a whole chain whose every piece lies at the distance from the base.
      if (const auto straight = geo::OffsetStraight(a, signedD)) {
        Check(geo::IsWellFormed(*straight));
        for (const auto& p : straight->parts) {
          const geo::Pt s = geo::StartOf(p), e = geo::EndOf(p);
          const geo::Curve piece = geo::CurveOf(p);
          const geo::Pt m =
              geo::PointAt(piece, (geo::ParamMin(piece) + geo::ParamMax(piece)) / 2);
          for (geo::Pt q : {s, e, m}) Check(std::abs(geo::Distance(geo::Curve{a}, q) - d) < 1e-5);
        }
      }
      break;
    }
    case 2:
      for (const auto& c : geo::Equidistant(a, (op / 6) % 3, d, d / 2, op & 64, op & 128).value) CheckFinite(c);
      break;
    case 3: {
      const geo::Pt p{static_cast<int8_t>(in.Next()) / 4.0, static_cast<int8_t>(in.Next()) / 4.0};
      for (const auto& c : geo::Boundary(p, {a, b}).value) CheckFinite(c);
      break;
    }
    case 4:
      CheckFinite(geo::ApproximateByArcs(a, d / 10, (op & 64) ? d * 4 : 0, op & 128).value);
      break;
    default:
      geo::Decompose(a, (op / 6) % 8, d / 10);
      break;
  }
  return 0;
}
