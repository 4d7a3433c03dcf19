// Closure checks of the curves of the active view (41), of the selection (42) and of the
// base-style curves (43): the open ends are marked with points the user keeps or discards.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zvapi/zvapi.h"

void AllDocument();
void SelectArea();
void AllStileBase();

// A point of the plane.
struct MathPointParam {
  double x = 0;
  double y = 0;
};

// The curve types the check examines, and the composites it takes apart.
inline bool IsTestedCurve(int objType) {
  switch (objType) {
    case zvapi::zvDrLineSeg:
    case zvapi::zvDrCircle:
    case zvapi::zvDrArc:
    case zvapi::zvDrBezier:
    case zvapi::zvDrContour:
    case zvapi::zvDrPolyline:
    case zvapi::zvDrEllipse:
    case zvapi::zvDrNurbs:
    case zvapi::zvDrEllipseArc:
    case zvapi::zvDrRectangle:
    case zvapi::zvDrRegularPolygon:
    case zvapi::zvDrEquid:
    case zvapi::zvDrSpecialCurve:
    case zvapi::zvDrNurbsByPoints:
    case zvapi::zvDrConicCurve: return true;
    default: return false;
  }
}

inline bool IsCompositeObj(int objType) {
  return objType == zvapi::zvDrContour || objType == zvapi::zvDrEquid;
}

// count points along the curve by arc length: an open curve's start, its inner points and its
// end; a closed curve's start and its inner points. A failed move adds nothing.
inline std::vector<MathPointParam> zvPointsOnCurve(const zvapi::ICurve2DPtr& curve, int count) {
  std::vector<MathPointParam> points;
  if (count < 2 || !curve) return points;
  const int closed = curve->IsClosed() ? 1 : 0;
  const double tMin = curve->GetParamMin(), tMax = curve->GetParamMax();
  const double length = curve->GetLengthBetween(tMin, tMax);
  MathPointParam p;
  curve->PointOn(tMin, p.x, p.y);
  points.push_back(p);
  const int n = count + closed - 1;
  if (n >= 2) {
    const double step = length / n;
    MathPointParam at = p;
    for (int i = 0; i < n - 1; ++i) {
      MathPointParam next = at;
      if (!curve->MovePointAlong(next.x, next.y, step, 1, 0)) continue;
      points.push_back(next);
      at = next;
    }
  }
  if (!closed) {
    MathPointParam end;
    curve->PointOn(tMax, end.x, end.y);
    points.push_back(end);
  }
  return points;
}

// The ends to report, in end-list order: end i is compared with the later ends not yet taken, in
// ascending order, by `coincide`; it is reported unless exactly one of them coincides with it.
// Ends that can coincide fall into one cell of a grid of kCell, or a neighbouring one, so an end
// is compared only with the later ends of nine cells; the answer is the one of every pair
// compared as long as `coincide` accepts nothing farther apart than kCell. An end with a
// coordinate that is not finite meets nothing.
template <class Coincide>
std::vector<size_t> MatchEnds(const std::vector<MathPointParam>& ends, Coincide coincide) {
  constexpr double kCell = 1e-3;
  struct Key {
    int64_t x, y;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<int64_t>()(k.x) * 0x9E3779B97F4A7C15ull ^ std::hash<int64_t>()(k.y);
    }
  };
  // Cell indices stay far inside int64: coordinates beyond meet in the outermost cells.
  auto cell = [](double v) { return int64_t(std::clamp(std::floor(v / kCell), -1e15, 1e15)); };
  std::unordered_map<Key, std::vector<size_t>, Hash> grid;
  std::vector<bool> finite(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    finite[i] = std::isfinite(ends[i].x) && std::isfinite(ends[i].y);
    if (finite[i]) grid[{cell(ends[i].x), cell(ends[i].y)}].push_back(i);
  }
  std::vector<bool> tested(ends.size(), false);
  std::vector<size_t> reported, later;
  for (size_t i = 0; i < ends.size(); ++i) {
    if (tested[i]) continue;
    int matches = 0;
    if (finite[i]) {
      later.clear();
      const Key k{cell(ends[i].x), cell(ends[i].y)};
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
          auto it = grid.find({k.x + dx, k.y + dy});
          if (it == grid.end()) continue;
          for (size_t j : it->second)
            if (j > i) later.push_back(j);
        }
      std::sort(later.begin(), later.end());
      for (size_t j : later) {
        if (tested[j] || !coincide(ends[i], ends[j])) continue;
        tested[i] = tested[j] = true;
        ++matches;
      }
    }
    if (matches != 1) reported.push_back(i);
  }
  return reported;
}
