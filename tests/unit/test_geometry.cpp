// The stand-in host's geometry: intersections ordered along the first curve, distances, angles,
// boxes and similarities, against hand-computed values.
#include "host/geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace geo = host::geo;

namespace {

constexpr double kEps = 1e-9;
const double kH = 5 / std::sqrt(2.0);
// Where two 6 by 4 ellipses about one centre, one turned a quarter, cross: x = y = 24 / sqrt(52).
const double kE = 24 / std::sqrt(52.0);

// One row of the table. The name becomes the suffix of the generated test's name, so it has to be
// unique and made of letters, digits and underscores.
struct IntersectCase {
  const char* name;
  // Which curve comes first matters: the expected points follow the direction of a. The line
  // through (0, 0) at angle 0 meets the circle about (5, 0) with radius 3 at (2, 0), then (8, 0);
  // with the circle first, the order runs from its angle 0, giving (8, 0), then (2, 0). An arc
  // whose two angles are equal is a whole turn, starting at that angle.
  geo::Curve a, b;
  // Empty stands for two different outcomes: curves that never meet, and curves that share a whole
  // stretch and so have no isolated crossing. Collinear segments that share just an end still give
  // that one point.
  std::vector<geo::Pt> expected;
};

class IntersectTable : public ::testing::TestWithParam<IntersectCase> {};

// Points are compared by position in the list, so a right set in the wrong order fails. A point
// found on two pieces of a chain, such as a square's vertex, must also come out once, or the count
// is off.
TEST_P(IntersectTable, PointsInOrderAlongTheFirstCurve) {
  const IntersectCase& c = GetParam();
  const std::vector<geo::Pt> got = geo::Intersect(c.a, c.b);
  // The loop indexes the expected points with got's index, so a different count has to end the
  // test here.
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, c.expected[i].x, kEps) << "point " << i;
    EXPECT_NEAR(got[i].y, c.expected[i].y, kEps) << "point " << i;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Geometry, IntersectTable,
    ::testing::Values(
        IntersectCase{"segments_cross", geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{5, -5}, {5, 5}}, {{5, 0}}},
        IntersectCase{"diagonals", geo::Segment{{0, 0}, {10, 10}}, geo::Segment{{0, 10}, {10, 0}}, {{5, 5}}},
        IntersectCase{"shared_end_once", geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{10, 0}, {10, 10}}, {{10, 0}}},
        IntersectCase{"collinear_touching", geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{10, 0}, {20, 0}}, {{10, 0}}},
        IntersectCase{"collinear_overlap", geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{5, 0}, {15, 0}}, {}},
        IntersectCase{"parallel", geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{0, 1}, {10, 1}}, {}},
        IntersectCase{"short_of_it", geo::Segment{{0, 0}, {1, 0}}, geo::Segment{{5, -5}, {5, 5}}, {}},
        IntersectCase{"lines", geo::Line{{0, 0}, 45}, geo::Line{{10, 0}, 135}, {{5, 5}}},
        IntersectCase{"parallel_lines", geo::Line{{0, 0}, 30}, geo::Line{{0, 1}, 210}, {}},
        IntersectCase{"line_on_segment", geo::Line{{0, 0}, 0}, geo::Segment{{2, 0}, {4, 0}}, {}},
        IntersectCase{"line_circle", geo::Line{{0, 0}, 0}, geo::Circle{{5, 0}, 3}, {{2, 0}, {8, 0}}},
        IntersectCase{"line_circle_reversed", geo::Line{{10, 0}, 180}, geo::Circle{{5, 0}, 3}, {{8, 0}, {2, 0}}},
        IntersectCase{"tangent_once", geo::Line{{0, 3}, 0}, geo::Circle{{0, 0}, 3}, {{0, 3}}},
        IntersectCase{"line_misses", geo::Line{{0, 4}, 0}, geo::Circle{{0, 0}, 3}, {}},
        IntersectCase{"segment_ends_on_circle", geo::Segment{{0, 0}, {3, 0}}, geo::Circle{{0, 0}, 3}, {{3, 0}}},
        IntersectCase{"circle_circle_from_angle_0", geo::Circle{{0, 0}, 5}, geo::Circle{{8, 0}, 5}, {{4, 3}, {4, -3}}},
        IntersectCase{"circles_tangent", geo::Circle{{0, 0}, 2}, geo::Circle{{5, 0}, 3}, {{2, 0}}},
        IntersectCase{"circles_inside_tangent", geo::Circle{{0, 0}, 5}, geo::Circle{{2, 0}, 3}, {{5, 0}}},
        IntersectCase{"concentric", geo::Circle{{0, 0}, 5}, geo::Circle{{0, 0}, 3}, {}},
        IntersectCase{"same_circle", geo::Circle{{0, 0}, 5}, geo::Circle{{0, 0}, 5}, {}},
        IntersectCase{"circle_first", geo::Circle{{5, 0}, 3}, geo::Line{{0, 0}, 0}, {{8, 0}, {2, 0}}},
        IntersectCase{"arc_ccw", geo::Arc{{0, 0}, 5, 0, 90, false}, geo::Segment{{0, 0}, {10, 10}}, {{kH, kH}}},
        IntersectCase{"arc_cw_misses_45", geo::Arc{{0, 0}, 5, 0, 90, true}, geo::Segment{{0, 0}, {10, 10}}, {}},
        IntersectCase{"arc_cw_meets_225", geo::Arc{{0, 0}, 5, 0, 90, true}, geo::Segment{{0, 0}, {-10, -10}}, {{-kH, -kH}}},
        IntersectCase{"arcs_share_both_ends", geo::Arc{{0, 0}, 5, 0, 90, false}, geo::Arc{{5, 5}, 5, 180, 270, false}, {{5, 0}, {0, 5}}},
        // Pieces of chains: ordered along the chain, a vertex met once.
        IntersectCase{"square_vertex_once", geo::RectangleChain({0, 0}, 10, 10, 0), geo::Segment{{-5, -5}, {5, 5}}, {{0, 0}}},
        IntersectCase{"square_across", geo::Segment{{-5, 5}, {15, 5}}, geo::RectangleChain({0, 0}, 10, 10, 0), {{0, 5}, {10, 5}}},
        IntersectCase{"square_from_its_start", geo::RectangleChain({0, 0}, 10, 10, 0), geo::Segment{{-5, 5}, {15, 5}}, {{10, 5}, {0, 5}}},
        IntersectCase{"contour_with_arc", geo::Chain{{geo::Segment{{0, 0}, {10, 0}}, geo::Arc{{10, 5}, 5, 270, 90, false}}}, geo::Line{{12, 0}, 90}, {{12, 5 - std::sqrt(21.0)}, {12, 5 + std::sqrt(21.0)}}},
        IntersectCase{"polygon_vertex_once", geo::RegularPolygonChain({0, 0}, 10, 6, 0, true), geo::Line{{0, 0}, 0}, {{10, 0}, {-10, 0}}},
        // Ellipses: a line in closed form, a circle by refinement; ordered along the first curve.
        IntersectCase{"line_ellipse", geo::Segment{{-10, 0}, {10, 0}}, geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}, {{-6, 0}, {6, 0}}},
        IntersectCase{"line_tangent_ellipse", geo::Line{{0, 4}, 0}, geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}, {{0, 4}}},
        IntersectCase{"turned_ellipse", geo::Line{{0, 0}, 30}, geo::EllipseArc{{0, 0}, 6, 4, 30, 0, 0, false}, {{-6 * std::cos(M_PI / 6), -3}, {6 * std::cos(M_PI / 6), 3}}},
        IntersectCase{"elliptic_half", geo::Line{{0, 0}, 0}, geo::EllipseArc{{0, 0}, 6, 4, 0, 270, 90, false}, {{6, 0}}},
        IntersectCase{"circle_ellipse", geo::Circle{{0, 0}, 5}, geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}, {{4.0249223594996213, 2.9664793948382653}, {-4.0249223594996213, 2.9664793948382653}, {-4.0249223594996213, -2.9664793948382653}, {4.0249223594996213, -2.9664793948382653}}},
        IntersectCase{"arc_around_small_ellipse", geo::Arc{{0, 0}, 5, 90, 0, false}, geo::EllipseArc{{0, 0}, 0.01, 0.01, 0, 0, 0, false}, {}},
        IntersectCase{"ellipse_across_ellipse", geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}, geo::EllipseArc{{0, 0}, 6, 4, 90, 0, 0, false}, {{kE, kE}, {-kE, kE}, {-kE, -kE}, {kE, -kE}}},
        IntersectCase{"arcs_on_one_circle_touch", geo::Arc{{0, 0}, 5, 0, 90, false}, geo::Arc{{0, 0}, 5, 90, 180, false}, {{0, 5}}},
        IntersectCase{"arcs_on_one_circle_overlap", geo::Arc{{0, 0}, 5, 0, 90, false}, geo::Arc{{0, 0}, 5, 45, 180, false}, {}},
        IntersectCase{"arc_along_cw", geo::Arc{{0, 0}, 5, 90, 270, true}, geo::Line{{-10, 0}, 0}, {{5, 0}}},
        IntersectCase{"full_arc_equal_angles", geo::Arc{{0, 0}, 5, 30, 30, false}, geo::Line{{0, 0}, 0}, {{-5, 0}, {5, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A touch is refined to where the two curves are closest: slower to converge than a crossing.
TEST(Geometry, ACircleTouchingAnEllipseFromInsideMeetsItOnceAtEachTouch) {
  const std::vector<geo::Pt> got =
      geo::Intersect(geo::Circle{{0, 0}, 4}, geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false});
  // The touch must not come out as two crossings lying close together, nor be missed because the
  // curves do not pass through each other.
  ASSERT_EQ(got.size(), 2u);
  // The circle is the first curve and starts at angle 0, so the touch at 90 degrees precedes the
  // one at 270.
  const geo::Pt expected[] = {{0, 4}, {0, -4}};
  for (size_t i = 0; i < 2; ++i) {
    // Near a touch the gap grows with the square of the step along the curves. Here the curvatures
    // are 1/4 and 1/9, so a step of 1e-6 opens a gap of about 7e-14, and the position cannot be
    // pinned down as sharply as at a crossing.
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-6) << "point " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-6) << "point " << i;
  }
}

TEST(Geometry, DistancesInClosedForm) {
  EXPECT_DOUBLE_EQ(geo::Distance(geo::Line{{0, 0}, 0}, {3, 4}), 4);
  EXPECT_NEAR(geo::Distance(geo::Line{{0, 0}, 90}, {3, 4}), 3, kEps);
  // From (1, 1) the point lies at (2, 3); its part across the 45 degree direction is (3 - 2) /
  // sqrt(2).
  EXPECT_NEAR(geo::DistancePointLine({3, 4}, {1, 1}, 45), 1 / std::sqrt(2.0), kEps);
  // The foot of the perpendicular falls before the segment's start, so the distance is to (0, 0):
  // the 3-4-5 triangle.
  EXPECT_DOUBLE_EQ(geo::Distance(geo::Segment{{0, 0}, {10, 0}}, {-3, 4}), 5);
  EXPECT_DOUBLE_EQ(geo::Distance(geo::Segment{{0, 0}, {10, 0}}, {5, 2}), 2);
  // At the centre no nearest point is singled out, yet the distance is still the radius.
  EXPECT_DOUBLE_EQ(geo::Distance(geo::Circle{{0, 0}, 5}, {0, 0}), 5);
  // The point is 10 from the centre and the circle 5, so 5 remain.
  EXPECT_DOUBLE_EQ(geo::Distance(geo::Circle{{0, 0}, 5}, {6, 8}), 5);
  // Below the quarter arc the nearest point is its start.
  EXPECT_NEAR(geo::Distance(geo::Arc{{0, 0}, 5, 0, 90, false}, {0, -10}), std::sqrt(125.0), kEps);
  // The point (6, 8) lies at about 53 degrees, within the quarter, so the radial distance counts
  // and not that to an end.
  EXPECT_NEAR(geo::Distance(geo::Arc{{0, 0}, 5, 0, 90, false}, {6, 8}), 5, kEps);
}

TEST(Geometry, DirectionAnglesLieInZeroTo360) {
  EXPECT_EQ(geo::DirectionAngle({0, 0}, {1, 0}), 0);
  EXPECT_NEAR(geo::DirectionAngle({0, 0}, {0, 1}), 90, kEps);
  EXPECT_NEAR(geo::DirectionAngle({0, 0}, {-1, 0}), 180, kEps);
  EXPECT_NEAR(geo::DirectionAngle({0, 0}, {0, -1}), 270, kEps);
  EXPECT_NEAR(geo::DirectionAngle({0, 0}, {1, -1}), 315, kEps);
  // Two equal points have no direction; the answer is defined as 0.
  EXPECT_EQ(geo::DirectionAngle({2, 2}, {2, 2}), 0);
  EXPECT_EQ(geo::NormalizeAngle(-90), 270);
  EXPECT_EQ(geo::NormalizeAngle(360), 0);
  EXPECT_EQ(geo::NormalizeAngle(720.5), 0.5);
  // Adding 360 to so small a negative number rounds to 360 itself, which is outside the half-open
  // range and must become 0.
  EXPECT_EQ(geo::NormalizeAngle(-1e-20), 0);
}

// Angles within a turn of the range take a shortcut: it must agree with the remainder bit for
// bit, at every edge of the shortcut's ranges.
TEST(Geometry, NormalizedAnglesMatchTheRemainderAtEveryRangeEdge) {
  // The plain definition to compare with. The remainder keeps the sign of its argument, so
  // negatives are lifted by a turn; the last line catches those so close to zero that the lift
  // rounds to 360. Values that are not finite give 0.
  auto byRemainder = [](double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    return a >= 360.0 ? 0.0 : a;
  };
  // Both zeros are listed because the sign of zero is compared too. At -360 the remainder is -0.0,
  // which is not below 0 and so is returned as it is; NormalizeAngle has to do the same.
  for (double edge : {-1080.0, -720.0, -360.0, -0.0, 0.0, 360.0, 720.0, 1080.0})
    for (double v : {edge, std::nextafter(edge, -1e9), std::nextafter(edge, 1e9), edge + 1e-13,
                     edge - 1e-13, edge + 0.5, edge - 0.5}) {
      const double got = geo::NormalizeAngle(v), want = byRemainder(v);
      EXPECT_EQ(got, want) << v;
      // EXPECT_EQ holds -0.0 and 0.0 equal, so the sign needs a check of its own.
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << v;
    }
  EXPECT_EQ(geo::NormalizeAngle(std::nan("")), 0);
  EXPECT_EQ(geo::NormalizeAngle(-HUGE_VAL), 0);
}

TEST(Geometry, ProjectionGivesParameterAndDirection) {
  const geo::Projection onArc = geo::Project(geo::Arc{{0, 0}, 5, 90, 0, true}, {10, 10});
  EXPECT_NEAR(onArc.point.x, kH, kEps);
  // For an arc, t is in degrees and not a length, which would be about 3.93 here.
  EXPECT_NEAR(onArc.t, 45, kEps);
  EXPECT_NEAR(onArc.angle, 315, kEps);  // clockwise at 45 degrees
  const geo::Projection onSegment = geo::Project(geo::Segment{{0, 0}, {0, 10}}, {3, 4});
  // For a segment, t is the length from its start: 4 of 10, not the fraction 0.4.
  EXPECT_EQ(onSegment.t, 4);
  EXPECT_NEAR(onSegment.angle, 90, kEps);
}

TEST(Geometry, BoxesTakeTheArcsExtremes) {
  // Going counter-clockwise from 45 to 135 the arc passes 90, so its top is the circle's own
  // extreme, while the other three sides come from its ends.
  const geo::Box top = geo::BoundingBox(geo::Arc{{0, 0}, 5, 45, 135, false});
  EXPECT_NEAR(top.left, -kH, kEps);
  EXPECT_NEAR(top.right, kH, kEps);
  EXPECT_NEAR(top.bottom, kH, kEps);
  EXPECT_EQ(top.top, 5);
  // The same ends joined the other way pass 0, 270 and 180. Now the ends give just the top, and
  // the other three sides are exact extremes of the circle.
  const geo::Box rest = geo::BoundingBox(geo::Arc{{0, 0}, 5, 45, 135, true});
  EXPECT_EQ(rest.left, -5);
  EXPECT_EQ(rest.right, 5);
  EXPECT_EQ(rest.bottom, -5);
  EXPECT_NEAR(rest.top, kH, kEps);
  // An unbounded line has no finite box, and this is reported by the empty flag.
  EXPECT_TRUE(geo::BoundingBox(geo::Line{{1, 1}, 10}).empty);
}

TEST(Geometry, SimilaritiesMoveAndMirror) {
  const geo::Similarity view{10, 0, 90, 2, false};
  // The point is turned by 90 and doubled to (0, 2) before the shift by 10 gives (10, 2). Shifting
  // first would give another point.
  const geo::Pt p = geo::Apply(view, geo::Pt{1, 0});
  EXPECT_NEAR(p.x, 10, kEps);
  EXPECT_NEAR(p.y, 2, kEps);
  // The inverse undoes the steps backwards: less the shift (0, 2), turned back (2, 0), halved (1,
  // 0).
  const geo::Pt back = geo::Invert(view, p);
  EXPECT_NEAR(back.x, 1, kEps);
  EXPECT_NEAR(back.y, 0, kEps);
  // A mirror reverses an arc and turns its angles about the y axis.
  const auto arc = std::get<geo::Arc>(
      geo::Apply(geo::Similarity{0, 0, 0, 1, true}, geo::Arc{{1, 0}, 1, 0, 90, false}));
  EXPECT_NEAR(arc.c.x, -1, kEps);
  // Each angle becomes 180 less itself, so 0 turns into 180 and 90 stays 90. Without the reversed
  // direction the same two angles would describe the other three quarters of the circle.
  EXPECT_NEAR(arc.a1, 180, kEps);
  EXPECT_NEAR(arc.a2, 90, kEps);
  EXPECT_TRUE(arc.clockwise);
  // Composition equals applying one after the other.
  const geo::Similarity macro{3, 4, 30, 1, true};
  const geo::Pt q{2, 1};
  const geo::Pt twice = geo::Apply(view, geo::Apply(macro, q));
  // The second argument of Compose acts first. The order is tested in earnest, since macro mirrors
  // and view turns by 90, and these two do not commute.
  const geo::Pt once = geo::Apply(geo::Compose(view, macro), q);
  EXPECT_NEAR(twice.x, once.x, kEps);
  EXPECT_NEAR(twice.y, once.y, kEps);
}

}  // namespace
