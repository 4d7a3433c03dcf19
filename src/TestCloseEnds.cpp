// The closure check's pure parts: the points along a curve and the matching of ends.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "TestClose.h"
#include "Tolerances.h"

void zvPointsOnCurve(const zvapi::ICurve2DPtr& curve, int count,
                     std::vector<MathPointParam>& points) {
  if (count < 2 || !curve) return;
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
}

std::vector<MathPointParam> zvPointsOnCurve(const zvapi::ICurve2DPtr& curve, int count) {
  std::vector<MathPointParam> points;
  zvPointsOnCurve(curve, count, points);
  return points;
}

namespace {

// Sorts by a key of keyBits bits, keeping the order of equal keys: least significant digit first,
// with digits small enough that each pass writes to few places at a time; the counts of every
// digit are taken in one pass, and digits all keys share are passed over.
template <class T, class Key>
void StableRadixSort(std::vector<T>& items, int keyBits, Key key) {
  constexpr int kBits = 11;
  constexpr uint64_t kMask = (uint64_t(1) << kBits) - 1;
  const int digits = (keyBits + kBits - 1) / kBits;
  std::vector<std::array<size_t, kMask + 1>> start(static_cast<size_t>(digits));
  for (auto& counts : start) counts.fill(0);
  for (const T& e : items) {
    const uint64_t k = key(e);
    for (int d = 0; d < digits; ++d) ++start[size_t(d)][(k >> (kBits * d)) & kMask];
  }
  std::vector<T> scratch;
  for (int d = 0; d < digits; ++d) {
    auto& counts = start[size_t(d)];
    if (std::find(counts.begin(), counts.end(), items.size()) != counts.end()) continue;
    size_t sum = 0;
    for (size_t& c : counts) sum += std::exchange(c, sum);
    scratch.resize(items.size());
    for (const T& e : items) scratch[counts[(key(e) >> (kBits * d)) & kMask]++] = e;
    items.swap(scratch);
  }
}

}  // namespace

// Ends that can coincide fall into one cell of a grid of 2 kReach, or into neighbouring cells on
// the sides of the halves they lie in, so an end is compared only with the later ends of the two
// rows and two columns on its sides; the answer is the one of every pair compared as long as
// `coincide` accepts nothing farther apart than kReach in x or y.
//
// The candidates are found in one walk over the ends sorted by cell, column by column, with a
// forward cursor in each of the three columns a cell looks into, and are then put in end-list
// order, so that the matching runs in that order without searching. The ends of one cell that
// lie in the same quarter of it share their candidates: each takes the later ones of one list.
std::vector<size_t> MatchEnds(const std::vector<MathPointParam>& ends,
                              const EndsCoincide& coincide) {
  constexpr double kReach = zl::tol::kEndsMeet, kCell = 2 * kReach;
  // Cells far out are clamped into the outermost ones, which then look inward: coincident ends
  // still share a cell there or see each other from neighbouring ones.
  constexpr double kOuter = double(INT32_MAX - 1);
  // Cell numbers are kept shifted by 2^31, so that they order as unsigned numbers and have a
  // neighbour on either side.
  auto axis = [&](double v, uint32_t& cell, bool& upper) {
    const double f = std::floor(v / kCell);
    int32_t c;
    if (f > kOuter || f < -kOuter) {
      c = f > 0 ? INT32_MAX - 1 : -(INT32_MAX - 1);
      upper = f < 0;
    } else {
      c = int32_t(f);
      upper = v - f * kCell >= kReach;
    }
    cell = uint32_t(int64_t(c) + INT32_MAX + 1);
  };
  struct Entry {
    uint64_t key;  // column, then row
    uint32_t index;
    uint8_t quarter;  // 1: in the upper half in x, 2: in y; the neighbours it looks to
    uint32_t Column() const { return uint32_t(key >> 32); }
    uint32_t Row() const { return uint32_t(key); }
  };
  std::vector<Entry> sorted;
  sorted.reserve(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    // An end with a coordinate that is not finite meets nothing.
    if (!std::isfinite(ends[i].x) || !std::isfinite(ends[i].y)) continue;
    uint32_t x, y;
    bool upperX, upperY;
    axis(ends[i].x, x, upperX);
    axis(ends[i].y, y, upperY);
    sorted.push_back({uint64_t(x) << 32 | y, uint32_t(i), uint8_t(upperX | upperY << 1)});
  }
  // Each cell's ends stay in index order.
  StableRadixSort(sorted, 64, [](const Entry& e) { return e.key; });

  // An end's later candidates: one other end, or those after it in a shared list.
  constexpr uint32_t kNoList = UINT32_MAX;
  struct Candidates {
    uint32_t end, other, list;
  };
  // Up to this many candidates an end gets a record of each; beyond, the list is shared.
  constexpr size_t kOwnRecords = 8;
  std::vector<Candidates> candidates;
  candidates.reserve(sorted.size());
  std::vector<uint32_t> shared;
  std::vector<std::pair<size_t, size_t>> lists;  // offset and length in shared

  // A column's ends from the cursor, the first whose row is not below the current row's lower
  // neighbour, to the column's end.
  struct Column {
    size_t cursor = 0, end = 0;
  };
  const size_t count = sorted.size();
  auto columnFrom = [&](size_t begin, uint32_t column) {
    Column c{begin, begin};
    while (c.end < count && sorted[c.end].Column() == column) ++c.end;
    return c;
  };
  Column lower, own, upper;
  size_t ownBegin = 0;
  std::vector<uint32_t> list;
  for (size_t k0 = 0, k1; k0 < count; k0 = k1) {
    const uint64_t key = sorted[k0].key;
    for (k1 = k0 + 1; k1 < count && sorted[k1].key == key;) ++k1;
    const uint32_t x = sorted[k0].Column(), y = sorted[k0].Row();
    if (k0 == own.end) {
      // A new column: the one before it is a neighbour when adjacent, and so is the one after.
      lower = k0 > 0 && sorted[k0 - 1].Column() == x - 1 ? Column{ownBegin, k0} : Column{k0, k0};
      ownBegin = k0;
      own = columnFrom(k0, x);
      upper = own.end < count && sorted[own.end].Column() == x + 1 ? columnFrom(own.end, x + 1)
                                                                   : Column{own.end, own.end};
    }
    for (Column* c : {&lower, &own, &upper})
      while (c->cursor < c->end && sorted[c->cursor].Row() < y - 1) ++c->cursor;
    for (uint8_t quarter = 0; quarter < 4; ++quarter) {
      auto inQuarter = [&](size_t k) { return sorted[k].quarter == quarter; };
      size_t first = k0;
      while (first < k1 && !inQuarter(first)) ++first;
      if (first == k1) continue;
      const uint32_t y0 = quarter & 2 ? y : y - 1;
      list.clear();
      for (const Column* c : {&own, quarter & 1 ? &upper : &lower})
        for (size_t m = c->cursor; m < c->end && sorted[m].Row() <= y0 + 1; ++m)
          if (sorted[m].Row() >= y0) list.push_back(sorted[m].index);
      std::sort(list.begin(), list.end());
      uint32_t sharedList = kNoList;
      size_t at = 0;
      for (size_t k = first; k < k1; ++k) {
        if (!inQuarter(k)) continue;
        const uint32_t end = sorted[k].index;
        while (list[at] != end) ++at;
        if (list.size() - at - 1 <= kOwnRecords) {
          for (size_t m = at + 1; m < list.size(); ++m)
            candidates.push_back({end, list[m], kNoList});
          continue;
        }
        if (sharedList == kNoList) {
          sharedList = uint32_t(lists.size());
          lists.emplace_back(shared.size(), list.size());
          shared.insert(shared.end(), list.begin(), list.end());
        }
        candidates.push_back({end, 0, sharedList});
      }
    }
  }
  sorted = {};
  StableRadixSort(candidates, 32, [](const Candidates& c) { return c.end; });

  std::vector<uint8_t> tested(ends.size(), 0);
  std::vector<size_t> reported;
  auto take = [&](size_t i, uint32_t j, int& matches) {
    if (tested[j] || !coincide(ends[i], ends[j])) return;
    tested[i] = tested[j] = 1;
    ++matches;
  };
  for (size_t i = 0, c = 0; i < ends.size(); ++i) {
    const size_t first = c;
    while (c < candidates.size() && candidates[c].end == i) ++c;
    if (tested[i]) continue;
    int matches = 0;
    for (size_t k = first; k < c; ++k) {
      if (candidates[k].list == kNoList) {
        take(i, candidates[k].other, matches);
        continue;
      }
      const auto [offset, length] = lists[candidates[k].list];
      const auto begin = shared.begin() + std::ptrdiff_t(offset),
                 stop = begin + std::ptrdiff_t(length);
      for (auto j = std::upper_bound(begin, stop, uint32_t(i)); j != stop; ++j)
        take(i, *j, matches);
    }
    if (matches != 1) reported.push_back(i);
  }
  return reported;
}
