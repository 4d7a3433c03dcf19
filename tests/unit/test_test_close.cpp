// The closure check's pure parts: the tested and composite types, the matching of ends (the grid
// against the plain quadratic loop) and the points along a curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "TestClose.h"

namespace {

TEST(TestClose, TestedAndCompositeTypes) {
  const std::vector<int> tested{1, 2, 3, 8, 26, 31, 32, 33, 34, 35, 36, 37, 78, 80, 81};
  for (int type = -1; type <= 130; ++type) {
    const bool isTested = std::find(tested.begin(), tested.end(), type) != tested.end();
    EXPECT_EQ(IsTestedCurve(type), isTested) << type;
    EXPECT_EQ(IsCompositeObj(type), type == 26 || type == 37) << type;
  }
}

bool Exact(const MathPointParam& a, const MathPointParam& b) { return a.x == b.x && a.y == b.y; }

TEST(TestClose, MatchingOfEnds) {
  struct Case {
    const char* name;
    std::vector<MathPointParam> ends;
    std::vector<size_t> reported;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"lone_end", {{0, 0}}, {0}},
      {"pair", {{1, 1}, {1, 1}}, {}},
      {"lone_segment", {{0, 0}, {5, 0}}, {0, 1}},
      {"three_at_one_point", {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {1, 1}, {3, 3}}, {0, 1, 3, 5}},
      {"four_at_one_point", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {0}},
      // More ends than a list of their own each: the first takes all the others.
      {"forty_at_one_point", std::vector<MathPointParam>(40, {2, 2}), {0}},
      {"closing_on_itself", {{4, 4}, {4, 4}}, {}},
      {"not_finite", {{inf, 0}, {inf, 0}, {0, 0}}, {0, 1, 2}},
      {"far_out", {{1e300, 1e300}, {1e300, 1e300}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchEnds(c.ends, Exact), c.reported) << c.name;
}

// The plain loop the grid stands in for: every later untested end, one test a pair.
std::vector<size_t> Quadratic(const std::vector<MathPointParam>& ends, double tol) {
  std::vector<bool> tested(ends.size());
  std::vector<size_t> out;
  for (size_t i = 0; i < ends.size(); ++i) {
    if (tested[i]) continue;
    int n = 0;
    for (size_t j = i + 1; j < ends.size(); ++j)
      if (!tested[j] && std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y) <= tol)
        tested[i] = tested[j] = true, ++n;
    if (n != 1) out.push_back(i);
  }
  return out;
}

TEST(TestClose, GridMatchingEqualsThePlainLoop) {
  std::mt19937 rng(11);
  // About the origin, and across the x where far cells start to be clamped, on either side.
  const double edge = 2e-3 * (INT32_MAX - 1) - 6e-3;
  // Ends on a coarse lattice, jittered below the tolerance: many coincide, some in threes; on
  // the small lattice dozens share a quarter of a cell. Last, a tolerance near the reach of the
  // grid, with the ends jittered across it.
  struct Spread {
    int side;
    double jitter, tolerance;
  };
  for (const Spread spread : {Spread{12, 3e-7, 1e-6}, Spread{3, 3e-7, 1e-6}, Spread{6, 6e-4, 9e-4}})
    for (double x0 : {0.0, edge, -edge - 12e-3})
      for (int round = 0; round < 50; ++round) {
        std::uniform_int_distribution<int> cell(0, spread.side);
        std::uniform_real_distribution<double> jitter(-spread.jitter, spread.jitter);
        std::vector<MathPointParam> ends;
        for (int i = 0; i < 300; ++i)
          ends.push_back({x0 + cell(rng) * 1e-3 + jitter(rng), cell(rng) * 0.5e-3 + jitter(rng)});
        auto near = [&](const MathPointParam& a, const MathPointParam& b) {
          return std::hypot(a.x - b.x, a.y - b.y) <= spread.tolerance;
        };
        EXPECT_EQ(MatchEnds(ends, near), Quadratic(ends, spread.tolerance))
            << spread.side << " " << x0 << " " << round;
      }
}

// A straight curve from (0, 0) to (10, 0), open or closed as told; moves past the end fail.
class LineCurve : public zvapi::ICurve2D {
 public:
  explicit LineCurve(bool closed, bool failMoves = false) : m_closed(closed), m_fail(failMoves) {}
  long AddRef() override { return ++m_refs; }
  long Release() override { return --m_refs; }
  void* QueryInterface(zvapi::IAPIObjectIID) override { return nullptr; }
  std::vector<double> Intersect(const zvapi::ICurve2DPtr&) override { return {}; }
  double DistanceToPoint(double, double) override { return 0; }
  bool Project(double, double, double&, double&, double&, double&) override { return false; }
  bool IsClosed() override { return m_closed; }
  double GetLength() override { return 10; }
  double GetParamMin() override { return 0; }
  double GetParamMax() override { return 10; }
  bool PointOn(double t, double& x, double& y) override {
    x = t, y = 0;
    return true;
  }
  bool IsSelfIntersect() override { return false; }
  double GetNormalAtPoint(double, double) override { return 90; }
  double GetNormalAtParam(double) override { return 90; }
  double GetLengthBetween(double t1, double t2) override { return std::abs(t2 - t1); }
  double GetArcLength(double x1, double, double x2, double) override { return std::abs(x2 - x1); }
  bool MovePointAlong(double& x, double&, double d, int, int) override {
    if (m_fail || x + d > 10) return false;
    x += d;
    return true;
  }

 private:
  bool m_closed, m_fail;
  long m_refs = 1;
};

TEST(TestClose, PointsAlongACurve) {
  struct Case {
    bool closed, failMoves;
    int count;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {false, false, 1, {}},
      {false, false, 2, {0, 10}},
      {false, false, 3, {0, 5, 10}},
      {true, false, 2, {0, 5}},
      {true, false, 3, {0, 10.0 / 3, 20.0 / 3}},
      {false, true, 3, {0, 10}},
  };
  for (const Case& c : cases) {
    LineCurve curve(c.closed, c.failMoves);
    const std::vector<MathPointParam> points = zvPointsOnCurve(zvapi::ICurve2DPtr(&curve), c.count);
    ASSERT_EQ(points.size(), c.xs.size()) << c.count << c.closed;
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, c.xs[i], 1e-12);
  }
}

}  // namespace
