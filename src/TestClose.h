// Closure checks of the curves of the active view (41), of the selection (42) and of the
// base-style curves (43): the open ends are marked with points the user keeps or discards.
#pragma once

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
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
  MathPointParam p;
  curve->PointOn(tMin, p.x, p.y);
  points.push_back(p);
  const int n = count + closed - 1;
  if (n >= 2) {
    const double step = curve->GetLengthBetween(tMin, tMax) / n;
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
// Ends that can coincide fall into one cell of a grid of 2 kReach, or into the neighbouring cells
// on the sides of the halves they lie in, so an end is compared only with the later ends of four
// cells; the answer is the one of every pair compared as long as `coincide` accepts nothing
// farther apart than kReach in x or y. An end with a coordinate that is not finite meets nothing.
template <class Coincide>
std::vector<size_t> MatchEnds(const std::vector<MathPointParam>& ends, Coincide coincide) {
  constexpr double kReach = 1e-3, kCell = 2 * kReach;
  // Cells far out are clamped into the outermost ones, which then look inward: coincident ends
  // still share a cell there or see each other from neighbouring ones.
  constexpr double kOuter = double(INT32_MAX - 1);
  struct Cell {
    int32_t x = 0, y = 0;
    bool upperX = false, upperY = false;  // in the upper half of the cell: look up, else down
  };
  auto axis = [&](double v, int32_t& cell, bool& upper) {
    const double f = std::floor(v / kCell);
    if (f > kOuter || f < -kOuter) {
      cell = f > 0 ? INT32_MAX - 1 : -(INT32_MAX - 1);
      upper = f < 0;
    } else {
      cell = int32_t(f);
      upper = v - f * kCell >= kReach;
    }
  };
  // One ordered key per cell, column by column.
  auto key = [](int64_t x, int64_t y) {
    return uint64_t(x + INT32_MAX + 1) << 32 | uint64_t(y + INT32_MAX + 1);
  };
  struct Entry {
    uint64_t key;
    uint32_t index;
    bool operator<(const Entry& o) const { return key < o.key; }
  };
  std::vector<Cell> cells(ends.size());
  std::vector<Entry> sorted;
  sorted.reserve(ends.size());
  std::vector<bool> finite(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    finite[i] = std::isfinite(ends[i].x) && std::isfinite(ends[i].y);
    if (!finite[i]) continue;
    axis(ends[i].x, cells[i].x, cells[i].upperX);
    axis(ends[i].y, cells[i].y, cells[i].upperY);
    sorted.push_back({key(cells[i].x, cells[i].y), uint32_t(i)});
  }
  // By key, each cell's ends staying in index order: a stable radix sort over 16-bit digits,
  // passing over digits all keys share.
  {
    std::vector<Entry> scratch(sorted.size());
    std::vector<uint32_t> start(65537);
    for (int shift = 0; shift < 64; shift += 16) {
      std::fill(start.begin(), start.end(), 0);
      for (const Entry& e : sorted) ++start[((e.key >> shift) & 0xFFFF) + 1];
      if (std::find(start.begin(), start.end(), uint32_t(sorted.size())) != start.end()) continue;
      for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
      for (const Entry& e : sorted) scratch[start[(e.key >> shift) & 0xFFFF]++] = e;
      sorted.swap(scratch);
    }
  }
  // Where each end stands in the sorted list.
  std::vector<uint32_t> at(ends.size(), 0);
  for (size_t k = 0; k < sorted.size(); ++k) at[sorted[k].index] = uint32_t(k);

  std::vector<bool> tested(ends.size(), false);
  std::vector<size_t> reported, later;
  for (size_t i = 0; i < ends.size(); ++i) {
    if (tested[i]) continue;
    int matches = 0;
    if (finite[i]) {
      later.clear();
      const Cell& c = cells[i];
      const int64_t y0 = c.upperY ? c.y : int64_t(c.y) - 1, y1 = y0 + 1;
      // Its own column: the run of the two rows around its place in the list.
      const uint64_t low = key(c.x, y0), high = key(c.x, y1);
      for (size_t k = at[i]; k-- > 0 && sorted[k].key >= low;)
        if (sorted[k].index > i) later.push_back(sorted[k].index);
      for (size_t k = at[i] + 1; k < sorted.size() && sorted[k].key <= high; ++k)
        if (sorted[k].index > i) later.push_back(sorted[k].index);
      // The neighbouring column on its side.
      const int64_t nx = c.upperX ? int64_t(c.x) + 1 : int64_t(c.x) - 1;
      auto it = std::lower_bound(sorted.begin(), sorted.end(), Entry{key(nx, y0), 0});
      for (; it != sorted.end() && it->key <= key(nx, y1); ++it)
        if (it->index > i) later.push_back(it->index);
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
