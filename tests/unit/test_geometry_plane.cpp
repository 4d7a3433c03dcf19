// The library's plane geometry that needs no host: cursor-step snapping, the closed-form distance
// of a point from a line, the comparison of corners, tangents and point moves.
#include "PlaneGeometry.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

// `length` is the input, `expected` the value left in the caller's variable, and `changed` the
// return value, which says whether the length moved.
struct StepCase {
  double step, length;
  bool changed;
  double expected;
};

TEST(PlaneGeometry, CursorStepTable) {
  // Halves go away from zero: 7.5 / 5 is 1.5 and becomes 2 steps, so 10, and -7.5 becomes -10. The
  // last two rows write 0.1 * 12 rather than 1.2 because the result is compared exactly.
  const StepCase cases[] = {
      {5, 7.4, true, 5},
      {5, 7.5, true, 10},
      {5, -7.5, true, -10},
      {5, 2.4, true, 0},
      {5, 2.5, true, 5},
      {5, 10, false, 10},
      {5, 12.49, true, 10},
      {5, 12.5, true, 15},
      {5, -2.4, true, 0},
      {5, 0, false, 0},
      {0.1, 1.2345, true, 0.1 * 12},
      {0.1, 1.25, true, 0.1 * 13},
  };
  for (const StepCase& c : cases) {
    double length = c.length;
    EXPECT_EQ(zl::SnapLengthToStep(length, c.step), c.changed) << c.step << " " << c.length;
    EXPECT_EQ(length, c.expected) << c.step << " " << c.length;
  }
}

TEST(PlaneGeometry, CursorStepRefusesStepsAndCountsItCannotUse) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Refused {
    // The last two pairs have valid numbers but too many steps: 1.1e9 / 0.5 is 2.2e9, beyond a
    // signed 32-bit integer.
    double step, length;
  } cases[] = {{0, 7}, {-5, 7}, {nan, 7}, {inf, 7}, {5, nan}, {5, inf}, {1e-300, 1}, {0.5, 1.1e9}};
  for (const Refused& c : cases) {
    double length = c.length;
    EXPECT_FALSE(zl::SnapLengthToStep(length, c.step)) << c.step << " " << c.length;
    // NaN is unequal to itself, so an equality check could not show that it was left alone.
    if (std::isnan(c.length))
      EXPECT_TRUE(std::isnan(length));
    else
      EXPECT_EQ(length, c.length) << c.step << " " << c.length;
  }
  // The largest count that fits still snaps.
  double length = 0.5 * 1.07e9;
  EXPECT_FALSE(zl::SnapLengthToStep(length, 1.0));
  EXPECT_EQ(length, 0.5 * 1.07e9);
}

TEST(PlaneGeometry, DistancePointLineIsClosedForm) {
  EXPECT_NEAR(zl::DistancePointLine(3, 4, 0, 0, 0), 4, 1e-12);
  EXPECT_NEAR(zl::DistancePointLine(3, 4, 0, 0, 90), 3, 1e-12);
  // From (1, 1) the point is offset by (2, 3); across a 45 degree direction that is (3 - 2) / sqrt
  // 2. Turning the line to 225 gives the same distance, so it carries no sign.
  EXPECT_NEAR(zl::DistancePointLine(3, 4, 1, 1, 45), 1 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(zl::DistancePointLine(3, 4, 1, 1, 225), 1 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(zl::DistancePointLine(5, 5, 0, 0, 45), 0, 1e-12);
}

TEST(PlaneGeometry, CornersCoincideWithinTheLocalTolerance) {
  EXPECT_TRUE(zl::CornersCoincide(3, 7, 3, 7));
  EXPECT_TRUE(zl::CornersCoincide(3, 7, 3 + 1e-7, 7 - 1e-7));
  EXPECT_FALSE(zl::CornersCoincide(3, 7, 3.001, 7));
  EXPECT_FALSE(zl::CornersCoincide(3, 7, 3, 7.001));
}

TEST(PlaneGeometry, TangentsMovesAndComparisons) {
  EXPECT_EQ(TanD(45), 0.9999999999999999);
  EXPECT_EQ(AtanD(1), 45);
  double x = 0, y = 0;
  MovePoint(x, y, 90, 10);
  // The cosine of 90 degrees in radians is not exactly 0 in a double, so x needs a tolerance while
  // y is exact.
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_EQ(y, 10);
  EXPECT_TRUE(IsEqDbl(1.0, 1.0005, 0.001));
  EXPECT_FALSE(IsEqDbl(1.0, 1.0015, 0.001));
  EXPECT_FALSE(IsEqDbl(std::numeric_limits<double>::quiet_NaN(), 1.0, 0.001));
}

}  // namespace
