// Regions of the host's geometry: areas, centroids and second moments in closed form against
// hand-computed profiles, loose pieces joined into loops, the even-odd nesting, refusals; curve
// queries of the newer kinds (ellipses, chains, NURBS), self-crossing, single offsets.
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

#include "host/geometry.h"

namespace geo = host::geo;

namespace {

constexpr double kPi = std::numbers::pi;

struct RegionCase {
  // The name also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<geo::Curve> curves;
  // Area mm^2, centroid, Jx and Jy mm^4 about the centroidal axes.
  double area, xc, yc, jx, jy;
};

// Splits a chain into separate curves, so that JoinLoops has to rebuild the loop that the chain
// already was. The results must then equal those of the whole chain.
std::vector<geo::Curve> Loose(const geo::Chain& chain) {
  std::vector<geo::Curve> out;
  for (const geo::Piece& p : chain.parts) out.push_back(geo::CurveOf(p));
  return out;
}

// Area is 1600 + 2000 = 3600. The centroid height is (1600 * 40 + 2000 * 90) / 3600 = 67.78, and x
// is 10 because web and flange share that middle. Jy is 80 * 20^3 / 12 + 20 * 100^3 / 12 =
// 1720000, with no shift term for the same reason.
geo::Chain TSection() {
  // Web 20 x 80 standing on y 0, flange 100 x 20 on it.
  return geo::PolygonChain(
      {{0, 0}, {20, 0}, {20, 80}, {60, 80}, {60, 100}, {-40, 100}, {-40, 80}, {0, 80}}, true);
}

class RegionTable : public ::testing::TestWithParam<RegionCase> {};

// Curves are first joined into closed loops and the region's properties are then taken from those
// loops. Both calls are asserted, since numbers from a refused region would mean nothing.
TEST_P(RegionTable, MomentsAboutTheCentroid) {
  const RegionCase& c = GetParam();
  std::vector<geo::Curve> loops;
  ASSERT_EQ(geo::JoinLoops(c.curves, loops), geo::Fault::none);
  geo::Inertia in;
  ASSERT_EQ(geo::RegionInertia(loops, in), geo::Fault::none);
  // Second moments grow with the fourth power of size, so their tolerance is relative: for the 60
  // x 40 rectangle it is about 0.001 on 320000. The floor of 1.0 keeps it from vanishing for very
  // small shapes.
  const double tol = 1e-9 * std::max(1.0, c.jx + c.jy);
  EXPECT_NEAR(in.area, c.area, 1e-9 * c.area);
  EXPECT_NEAR(in.xc, c.xc, 1e-9);
  EXPECT_NEAR(in.yc, c.yc, 1e-9);
  EXPECT_NEAR(in.jx, c.jx, tol);
  EXPECT_NEAR(in.jy, c.jy, tol);
}

// The second moment of a disc is pi d^4 / 64; the tube takes away the same term for its bore of
// 80.
const double kDisc = kPi * std::pow(100.0, 4) / 64;
const double kTube = kPi * (std::pow(100.0, 4) - std::pow(80.0, 4)) / 64;

// The 60 x 40 rectangle has Jx = 60 * 40^3 / 12 = 320000 and Jy = 40 * 60^3 / 12 = 720000. Turned
// by 30 degrees these mix by cos^2 and sin^2: 320000 * 0.75 + 720000 * 0.25 = 420000. The half
// disc's arc runs clockwise from 0 to 180, hence through 270, which is why its centroid has a
// negative y. Its Jx is half the disc's, moved from the diameter to the centroid by subtracting
// area times distance squared.
INSTANTIATE_TEST_SUITE_P(
    Geometry, RegionTable,
    ::testing::Values(
        RegionCase{"rectangle_60_40",
                   {geo::RectangleChain({-30, -20}, 60, 40, 0)},
                   2400,
                   0,
                   0,
                   320000,
                   720000},
        RegionCase{"rectangle_loose_sides", Loose(geo::RectangleChain({-30, -20}, 60, 40, 0)), 2400,
                   0, 0, 320000, 720000},
        RegionCase{"rectangle_clockwise",
                   {geo::Reversed(geo::RectangleChain({-30, -20}, 60, 40, 0))},
                   2400,
                   0,
                   0,
                   320000,
                   720000},
        RegionCase{"rectangle_turned_30",
                   {geo::RectangleChain({5, 5}, 60, 40, 30)},
                   2400,
                   5 + 30 * std::cos(kPi / 6) - 20 * 0.5,
                   5 + 30 * 0.5 + 20 * std::cos(kPi / 6),
                   420000,
                   620000},
        RegionCase{"circle_d100", {geo::Circle{{0, 0}, 50}}, kPi * 2500, 0, 0, kDisc, kDisc},
        RegionCase{"circle_as_two_arcs",
                   {geo::Arc{{0, 0}, 50, 0, 180, false}, geo::Arc{{0, 0}, 50, 180, 0, false}},
                   kPi * 2500,
                   0,
                   0,
                   kDisc,
                   kDisc},
        RegionCase{"tube_100_80",
                   {geo::Circle{{0, 0}, 50}, geo::Circle{{0, 0}, 40}},
                   kPi * 900,
                   0,
                   0,
                   kTube,
                   kTube},
        RegionCase{"box_with_hole",
                   {geo::RectangleChain({-50, -30}, 100, 60, 0),
                    geo::RectangleChain({-40, -20}, 80, 40, 0)},
                   2800,
                   0,
                   0,
                   1373333.3333333333,
                   3293333.3333333333},
        RegionCase{
            "t_section", {TSection()}, 3600, 10, 67.777777777777777, 3142222.2222222222, 1720000},
        RegionCase{"t_section_loose", Loose(TSection()), 3600, 10, 67.777777777777777,
                   3142222.2222222222, 1720000},
        // Half disc r 50 over the x axis, by a clockwise arc from the right end.
        RegionCase{"half_disc_clockwise",
                   {geo::Segment{{-50, 0}, {50, 0}}, geo::Arc{{0, 0}, 50, 0, 180, true}},
                   kPi * 1250,
                   0,
                   -200 / (3 * kPi),
                   kDisc / 2 - kPi * 1250 * std::pow(200 / (3 * kPi), 2),
                   kDisc / 2},
        RegionCase{"ellipse_6_4_turned",
                   {geo::EllipseArc{{1, 2}, 6, 4, 30, 0, 0, false}},
                   24 * kPi,
                   1,
                   2,
                   kPi * 6 * 64 / 4 * 0.75 + kPi * 216 * 4 / 4 * 0.25,
                   kPi * 6 * 64 / 4 * 0.25 + kPi * 216 * 4 / 4 * 0.75},
        RegionCase{"half_ellipse",
                   {geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 180, false}, geo::Segment{{-6, 0}, {6, 0}}},
                   12 * kPi,
                   0,
                   16 / (3 * kPi),
                   kPi * 6 * 64 / 8 - 12 * kPi* std::pow(16 / (3 * kPi), 2),
                   kPi * 216 * 4 / 8},
        // Far from the origin: the sums are taken about a nearby point, so nothing cancels.
        RegionCase{"far_square",
                   {geo::RectangleChain({1e6, 1e6}, 10, 10, 0)},
                   100,
                   1e6 + 5,
                   1e6 + 5,
                   10000.0 / 12,
                   10000.0 / 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryRegions, SymmetricShapesHaveTheirCentroidOnTheAxisExactly) {
  // Shapes symmetric about x = 0 (and the discs about y = 0 too): the centroid lies on the axis
  // to the last bit, so that a profile's two sides tie as they should.
  struct Case {
    const char* name;
    geo::Curve loop;
    // True where the shape is also symmetric about y = 0, so that yc can be required to be exactly
    // 0 too. The second disc has its centre at y 37.5 and is only checked in x.
    bool aboutY;
  };
  const Case cases[] = {
      {"disc at the origin", geo::Circle{{0, 0}, 50}, true},
      {"disc off the origin", geo::Circle{{0, 37.5}, 12.25}, false},
      {"rectangle", geo::RectangleChain({-30, 10}, 60, 40, 0), false},
      {"T-section",
       geo::PolygonChain(
           {{-10, 0}, {10, 0}, {10, 80}, {50, 80}, {50, 100}, {-50, 100}, {-50, 80}, {-10, 80}},
           true),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    geo::Inertia in;
    // Each shape is a single closed curve, so it can be handed over as a loop without going
    // through JoinLoops.
    ASSERT_EQ(geo::RegionInertia({c.loop}, in), geo::Fault::none);
    // Deliberately an exact comparison: a tolerance would hide a last-bit offset that makes one
    // side of the profile look farther from the axis than the other.
    EXPECT_EQ(in.xc, 0.0);
    if (c.aboutY) {
      EXPECT_EQ(in.yc, 0.0);
    }
  }
}

TEST(GeometryRegions, RefusedRegionsGiveZeroNotNaN) {
  struct Case {
    const char* name;
    std::vector<geo::Curve> curves;
  };
  // The open case ends at (10, 10) without returning to (0, 0), the bow tie crosses itself, and
  // the two rectangles overlap between 5 and 10 without one holding the other. An infinite line
  // bounds nothing, and neither does an empty list.
  const Case cases[] = {
      {"open", {geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{10, 0}, {10, 10}}}},
      {"bow_tie", {geo::PolygonChain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true)}},
      {"crossing_loops",
       {geo::RectangleChain({0, 0}, 10, 10, 0), geo::RectangleChain({5, 5}, 10, 10, 0)}},
      {"empty", {}},
      {"infinite_line", {geo::Line{{0, 0}, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<geo::Curve> loops;
    // Starting from ones makes it visible that the zeros were written by the call and not simply
    // left there.
    geo::Inertia in{1, 1, 1, 1, 1, 1};
    const geo::Fault joined = geo::JoinLoops(c.curves, loops);
    // A refusal may come from joining or from the region calculation; either way the caller must
    // see the same fault.
    const geo::Fault f = joined == geo::Fault::none ? geo::RegionInertia(loops, in) : joined;
    // When joining fails, the calculation above is skipped and `in` still holds ones. Calling it
    // with no loops checks that a refusal there clears the result.
    if (joined != geo::Fault::none) geo::RegionInertia({}, in);
    EXPECT_EQ(f, geo::Fault::unsuitable) << c.name;
    EXPECT_EQ(in.area, 0) << c.name;
    EXPECT_EQ(in.jx, 0) << c.name;
  }
}

TEST(GeometryRegions, NestingIsEvenOdd) {
  // Rectangles 100, 80 and 40 wide, each inside the one before: the innermost counts again.
  const std::vector<geo::Curve> loops{geo::RectangleChain({0, 0}, 100, 100, 0),
                                      geo::RectangleChain({10, 10}, 80, 80, 0),
                                      geo::RectangleChain({30, 30}, 40, 40, 0)};
  geo::Inertia in;
  ASSERT_EQ(geo::RegionInertia(loops, in), geo::Fault::none);
  // Depth decides the sign: the outer square counts, the second is cut out and the third counts
  // again, giving 5200.
  EXPECT_NEAR(in.area, 10000 - 6400 + 1600, 1e-9);
  // The point (5, 5) is inside the 100 square but outside the 80 square, which starts at 10.
  EXPECT_TRUE(geo::Inside(loops[0], {5, 5}));
  EXPECT_FALSE(geo::Inside(loops[1], {5, 5}));
  EXPECT_FALSE(geo::Inside(loops[0], {0, 50}));  // on the boundary
  // Equal start and end angles mean a full ellipse here. The semi-axes are 6 and 4, so 5.9 along x
  // is inside and 4.1 along y is outside.
  EXPECT_TRUE(geo::Inside(geo::Curve(geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}), {5.9, 0}));
  EXPECT_FALSE(geo::Inside(geo::Curve(geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}), {0, 4.1}));
}

TEST(GeometryRegions, RayThroughJointsOfArcs) {
  // Joints at height 0, each computed by two arcs that round it differently: a ray at that
  // height must still count the loop's crossings consistently.
  const geo::Chain loop{{
      geo::Arc{{5, -26.432291666666668}, 26.901041666666668, 100.71165008571037,
               79.288349914289611, true},
      geo::Arc{{18.185763888888889, 5}, 9.5920138888888893, 211.41727565803149,
               148.58272434196851, true},
      geo::Arc{{-16.7626953125, 4.9375}, 27.2373046875, 10.71165008571038, 349.2883499142896,
               true},
      geo::Arc{{5.705403645833333, 24.387369791666668}, 24.885735485386689, 279.93742992078234,
               258.51412974936159, true},
      geo::Arc{{0.375, -1.982421875}, 2.017578125, 79.288349914289611, 100.71165008571037,
               false},
  }};
  // The arcs' ends are computed from centre, radius and angle, so neighbours meet only up to
  // rounding. The loop must still count as closed.
  ASSERT_TRUE(geo::IsClosed(loop));
  // These points are level with the joints and lie outside the loop. Counting a joint twice, or
  // missing it on both arcs, would flip the parity and report them as inside.
  for (double x : {-7.375, -1.0, 20.0}) EXPECT_FALSE(geo::Inside(loop, {x, 0})) << x;
  EXPECT_TRUE(geo::Inside(loop, {5, 0.2}));
  // A loop beside it is not a hole of it.
  const std::vector<geo::Curve> loops{
      loop, geo::PolygonChain({{-15.5, -15.5}, {0.75, 15.5}, {-6.75, -0.125}}, true)};
  geo::Inertia one, both;
  ASSERT_EQ(geo::RegionInertia({loop}, one), geo::Fault::none);
  ASSERT_EQ(geo::RegionInertia(loops, both), geo::Fault::none);
  // The triangle must add its area. Its corners run clockwise, with a signed area of about -10.7,
  // so the direction of travel alone must not make it a hole; only nesting may do that. A wrong
  // inside test at the joints would subtract it.
  EXPECT_GT(both.area, one.area);
  EXPECT_GT(both.jx, 0);
  EXPECT_GT(both.jy, 0);
}

// Counterclockwise loops have positive area and clockwise ones negative. The arc from 90 to 90 is
// a full turn of radius 2, clockwise, hence -4 pi.
TEST(GeometryRegions, SignedAreaFollowsTheTurn) {
  EXPECT_NEAR(geo::SignedArea(geo::RectangleChain({0, 0}, 10, 5, 0)), 50, 1e-12);
  EXPECT_NEAR(geo::SignedArea(geo::Reversed(geo::RectangleChain({0, 0}, 10, 5, 0))), -50, 1e-12);
  EXPECT_NEAR(geo::SignedArea(geo::Curve(geo::Arc{{0, 0}, 2, 90, 90, true})), -4 * kPi, 1e-12);
}

TEST(GeometryCurves, SelfCrossing) {
  struct Case {
    const char* name;
    geo::Curve curve;
    bool crosses;
  };
  // Neighbouring sides share an end, and in a closed chain the last side meets the first; neither
  // is a crossing. Touching is one: the last corner (5, 0) lies on the first side. So is retracing
  // a side, as in folding_back. In the zigzag the last side meets y = 0 at x = 6.67, on the first
  // side. The 10000-sided polygon has about 50 million pairs of sides, and neighbours turn by only
  // 0.036 degrees, so nearly straight joints must not be taken for overlaps.
  const Case cases[] = {
      {"square", geo::RectangleChain({0, 0}, 10, 10, 0), false},
      {"bow_tie", geo::PolygonChain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true), true},
      {"open_zigzag", geo::PolygonChain({{0, 0}, {10, 0}, {10, 10}, {5, -5}}, false), true},
      {"touching_itself", geo::PolygonChain({{0, 0}, {10, 0}, {10, 10}, {5, 0}}, false), true},
      {"folding_back", geo::PolygonChain({{0, 0}, {10, 0}, {5, 0}}, false), true},
      {"arc_and_chord",
       geo::Chain{{geo::Segment{{-5, 0}, {5, 0}}, geo::Arc{{0, 0}, 5, 0, 180, false}}}, false},
      {"polygon_10000", geo::RegularPolygonChain({0, 0}, 100, 10000, 0, true), false},
      {"circle", geo::Circle{{0, 0}, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(geo::IsSelfIntersect(c.curve), c.crosses) << c.name;
}

TEST(GeometryCurves, ChainsAreParameterisedByLength) {
  const geo::Curve chain =
      geo::Chain{{geo::Segment{{0, 0}, {10, 0}}, geo::Arc{{10, 5}, 5, 270, 90, false}}};
  // The segment gives 10 and the half circle of radius 5 gives 5 pi. The parameter 10 + 2.5 pi is
  // therefore a quarter turn into the arc, at its rightmost point (15, 5), where the direction is
  // straight up.
  EXPECT_NEAR(geo::ParamMax(chain), 10 + 5 * kPi, 1e-12);
  const geo::Pt top = geo::PointAt(chain, 10 + 2.5 * kPi);
  EXPECT_NEAR(top.x, 15, 1e-12);
  EXPECT_NEAR(top.y, 5, 1e-12);
  EXPECT_NEAR(geo::TangentAt(chain, 5), 0, 1e-12);
  EXPECT_NEAR(geo::TangentAt(chain, 10 + 2.5 * kPi), 90, 1e-9);
  // The normal is the tangent turned by +90 degrees, so it points to the left of travel.
  EXPECT_NEAR(geo::NormalAt(chain, 5), 90, 1e-12);
  // The nearest point to (20, 5) is that same rightmost point (15, 5), and the projection reports
  // its parameter as length along the whole chain, not along the arc alone.
  const geo::Projection p = geo::Project(chain, {20, 5});
  EXPECT_NEAR(p.t, 10 + 2.5 * kPi, 1e-9);
  EXPECT_FALSE(geo::IsClosed(chain));
  // Moving by a length: an open chain ends, a closed one wraps.
  EXPECT_FALSE(geo::ParamAfter(chain, 10, 100).has_value());
  const geo::Curve square = geo::RectangleChain({0, 0}, 10, 10, 0);
  // The perimeter is 40, so 35 + 10 = 45 wraps round to 5.
  EXPECT_NEAR(*geo::ParamAfter(square, 35, 10), 5, 1e-12);
  EXPECT_NEAR(geo::LengthBetween(square, 5, 25), 20, 1e-12);
}

TEST(GeometryCurves, EllipsesAndNurbs) {
  const geo::Curve ellipse = geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false};
  // The perimeter of the 6 x 4 ellipse (midpoint rule on 200,000 steps gives the same digits).
  EXPECT_NEAR(geo::Length(ellipse), 31.730879178581, 1e-9);
  // For an ellipse the parameter is an angle in degrees, not a length as in a chain. At 90 the
  // point is the top of the minor axis, and the counterclockwise travel heads left, at 180.
  const geo::Pt top = geo::PointAt(ellipse, 90);
  EXPECT_NEAR(top.x, 0, 1e-12);
  EXPECT_NEAR(top.y, 4, 1e-12);
  EXPECT_NEAR(geo::TangentAt(ellipse, 90), 180, 1e-12);
  const geo::Projection p = geo::Project(ellipse, {0, 10});
  EXPECT_NEAR(p.point.y, 4, 1e-9);
  // Turning by 90 degrees swaps the extents: the semi-axis of 4 now lies along x and the one of 6
  // along y.
  const geo::Box box = geo::BoundingBox(geo::Curve(geo::EllipseArc{{0, 0}, 6, 4, 90, 0, 0, false}));
  EXPECT_NEAR(box.left, -4, 1e-12);
  EXPECT_NEAR(box.top, 6, 1e-12);
  // A quadratic with its middle pole at (1, 1): its middle at (1, 0.5).
  geo::Nurbs n;
  // Only degree and poles are set at first. At 0.5 the three poles are blended 0.25, 0.5, 0.25, so
  // y is 0.5 * 1 = 0.5.
  n.degree = 2;
  n.poles = {{0, 0}, {1, 1}, {2, 0}};
  const geo::Pt mid = geo::PointAt(n, 0.5);
  EXPECT_NEAR(mid.x, 1, 1e-12);
  EXPECT_NEAR(mid.y, 0.5, 1e-12);
  // A rational quadratic with weight cos 45 in the middle is a quarter circle.
  n.poles = {{1, 0}, {1, 1}, {0, 1}};
  n.weights = {1, std::sqrt(0.5), 1};
  EXPECT_NEAR(geo::Length(geo::Curve(n)), kPi / 2, 1e-9);
  // The parameter of a rational curve is not proportional to the angle, so the test does not
  // predict where 0.3 falls. It checks what must hold at any parameter: the distance 1 from the
  // centre.
  const geo::Pt q = geo::PointAt(n, 0.3);
  EXPECT_NEAR(std::hypot(q.x, q.y), 1, 1e-12);
  EXPECT_EQ(geo::Validate(n), geo::Fault::none);
  // Three poles can carry a degree of at most 2, so the same curve with degree 10 must be refused.
  n.degree = 10;
  EXPECT_EQ(geo::Validate(n), geo::Fault::badValue);
}

TEST(GeometryCurves, ValidationOfShapes) {
  struct Case {
    const char* name;
    geo::Curve curve;
    geo::Fault fault;
  };
  const double nan = std::nan("");
  // Two kinds of refusal are kept apart: badValue for a shape whose own numbers are unusable, and
  // unsuitable for parts that are sound singly but do not meet, here with a gap from x = 1 to x =
  // 2.
  const Case cases[] = {
      {"square", geo::RectangleChain({0, 0}, 10, 10, 0), geo::Fault::none},
      {"zero_length_part", geo::Chain{{geo::Segment{{0, 0}, {0, 0}}}}, geo::Fault::badValue},
      {"gap", geo::Chain{{geo::Segment{{0, 0}, {1, 0}}, geo::Segment{{2, 0}, {3, 0}}}},
       geo::Fault::unsuitable},
      {"empty_chain", geo::Chain{}, geo::Fault::badValue},
      {"nan_circle", geo::Circle{{nan, 0}, 1}, geo::Fault::badValue},
      {"flat_ellipse", geo::EllipseArc{{0, 0}, 6, 0, 0, 0, 0, false}, geo::Fault::badValue},
  };
  for (const Case& c : cases) EXPECT_EQ(geo::Validate(c.curve), c.fault) << c.name;
}

TEST(GeometryCurves, SingleOffsets) {
  const geo::Arc arc{{0, 0}, 10, 0, 90, false};
  // A positive distance goes to the left of travel. On a counterclockwise arc that is towards the
  // centre, so 10 becomes 8, while -2 gives 12. An offset of 10 would leave radius 0 and yields no
  // curve.
  EXPECT_NEAR(std::get<geo::Arc>(*geo::OffsetSimple(arc, 2)).r, 8, 1e-12);
  EXPECT_NEAR(std::get<geo::Arc>(*geo::OffsetSimple(arc, -2)).r, 12, 1e-12);
  EXPECT_FALSE(geo::OffsetSimple(arc, 10).has_value());
  const geo::Segment moved =
      std::get<geo::Segment>(*geo::OffsetSimple(geo::Segment{{0, 0}, {10, 0}}, 2));
  // Left of a segment running towards +x is +y.
  EXPECT_NEAR(moved.a.y, 2, 1e-12);
  EXPECT_NEAR(moved.b.x, 10, 1e-12);
}

TEST(GeometryCurves, ShapesOutlines) {
  // A polygon circumscribed about radius 10 has its side middles at 10.
  const geo::Chain hex = geo::RegularPolygonChain({0, 0}, 10, 6, 0, false);
  ASSERT_EQ(hex.parts.size(), 6u);
  const geo::Segment first = std::get<geo::Segment>(hex.parts[0]);
  EXPECT_NEAR((first.a.x + first.b.x) / 2, 10, 1e-12);
  EXPECT_NEAR((first.a.y + first.b.y) / 2, 0, 1e-12);
  // Six triangles of height 10 and base 20 / sqrt 3 make 600 / sqrt 3, about 346.4. It is positive
  // because the outline runs counterclockwise.
  EXPECT_NEAR(geo::SignedArea(hex), 6 * 10 * 10 / std::sqrt(3.0), 1e-9);
  const geo::Chain rect = geo::RectangleChain({1, 2}, 4, 3, 90);
  // The turn is about the given corner (1, 2), so the first side, 4 long, runs straight up and
  // ends at (1, 6).
  EXPECT_NEAR(geo::EndOf(rect.parts[0]).x, 1, 1e-12);
  EXPECT_NEAR(geo::EndOf(rect.parts[0]).y, 6, 1e-12);
}

}  // namespace
