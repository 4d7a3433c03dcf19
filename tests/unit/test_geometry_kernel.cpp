// The host's geometry kernel against hand-computed values: booleans, the face around a point,
// offsets and equidistants, NURBS, conic crossings, regions, decomposition and the arc fit.
#include "host/geometry_kernel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace geo = host::geo;

namespace {

constexpr double kPi = std::numbers::pi;

// Joins the points in order and closes the loop. Repeated points are kept, so two equal neighbours
// make a segment of zero length, which the refusal tests below rely on.
geo::Chain Polygon(std::initializer_list<geo::Pt> pts) {
  geo::Chain c;
  std::vector<geo::Pt> v(pts);
  // The modulo leads the last point back to the first: four points give four segments.
  for (size_t i = 0; i < v.size(); ++i) c.parts.push_back(geo::Segment{v[i], v[(i + 1) % v.size()]});
  return c;
}
// Runs counter-clockwise from the lower left corner, so its signed area is positive and its left
// side is the inside. The offset tests depend on this direction.
geo::Chain Square(double x, double y, double side) {
  return Polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}
// Equal start and end angles mean a whole turn, here counter-clockwise and so of positive area.
geo::Chain CircleChain(geo::Pt c, double r) { return {{geo::Arc{c, r, 0, 0, false}}}; }

// Holes run clockwise and count as negative, so the sum is the net area: 900 for an outer loop and
// -100 for its hole make 800.
double TotalArea(const std::vector<geo::Chain>& loops) {
  double sum = 0;
  for (const auto& l : loops) sum += geo::SignedArea(l);
  return sum;
}

// Each comparison adds 0 or 1. Set against the number of parts, the count shows whether a loop
// holds anything but segments.
int Segments(const geo::Chain& c) {
  int n = 0;
  for (const auto& p : c.parts) n += std::holds_alternative<geo::Segment>(p);
  return n;
}

// The largest distance from points on `from` to a fine polyline through `to`.
double Deviation(const geo::Chain& from, const geo::Chain& to) {
  // All pieces go into one polyline, so the ends of neighbouring pieces are joined as well; where
  // they meet, that link has no length. The measure works one way: a result that covers half of a
  // curve lies close to it, though the curve does not lie close to the result. Tests that need a
  // full match call it both ways.
  std::vector<geo::Pt> target;
  for (const auto& p : to.parts) {
    // The target is sampled with a much finer setting than the curve under test, so that its own
    // polyline adds little to the measured distance.
    auto s = geo::Sample(p, 1e-6);
    // A function that returns a value cannot use ASSERT, so a failed sampling is recorded and the
    // work goes on.
    EXPECT_TRUE(s.ok());
    target.insert(target.end(), s.value.begin(), s.value.end());
  }
  double worst = 0;
  for (const auto& p : from.parts) {
    auto s = geo::Sample(p, 1e-3);
    EXPECT_TRUE(s.ok());
    // The last sample of a piece is left out, since in a joined chain the next piece begins with
    // it. Writing k + 1 on the left keeps the unsigned size from wrapping when there are no
    // samples.
    for (size_t k = 0; k + 1 < s.value.size(); ++k) {
      {
        const geo::Pt q = s.value[k];
        // Starting from infinity makes a target of fewer than two points an infinite deviation, so
        // an empty result cannot pass as a perfect one.
        double best = std::numeric_limits<double>::infinity();
        for (size_t j = 0; j + 1 < target.size(); ++j)
          best = std::min(best, geo::Distance(geo::Curve{geo::Segment{target[j], target[j + 1]}}, q));
        // The nearest distance of each point, then the worst of these.
        worst = std::max(worst, best);
      }
    }
  }
  return worst;
}

// --- Booleans ---

struct BooleanCase {
  const char* name;
  geo::BooleanOp op;
  // Net area over all loops, holes subtracted.
  double area;
  size_t loops;
  // Number of parts expected in the first loop, which must all be segments.
  int segmentsFirst;
};

class BooleanTable : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanTable, OverlappingSquares) {
  const BooleanCase& c = GetParam();
  auto r = geo::Boolean(Square(0, 0, 10), Square(5, 5, 10), c.op);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.value.size(), c.loops);
  EXPECT_NEAR(TotalArea(r.value), c.area, 1e-9);
  EXPECT_EQ(Segments(r.value.front()), c.segmentsFirst);
  // Together with the line above, this rules out parts of another kind and sides left split in
  // two.
  EXPECT_EQ(r.value.front().parts.size(), static_cast<size_t>(c.segmentsFirst));
  EXPECT_TRUE(geo::IsClosed(r.value.front()));
  // Started at the joint of least y, then x: (0, 0) or (5, 5).
  const geo::Pt s = geo::StartOf(r.value.front().parts.front());
  // Of the three operations, the intersection alone loses the corner (0, 0).
  const geo::Pt expected = c.op == geo::BooleanOp::intersection ? geo::Pt{5, 5} : geo::Pt{0, 0};
  // Exact on purpose: corners that come straight from the input must not pick up rounding on their
  // way through the kernel.
  EXPECT_EQ(s.x, expected.x);
  EXPECT_EQ(s.y, expected.y);
}

// The squares share a 5 by 5 corner, so the areas are 200 - 25 = 175, 25 and 100 - 25 = 75. The
// union has eight corners: three of each square and the two crossings (10, 5) and (5, 10).
INSTANTIATE_TEST_SUITE_P(
    Kernel, BooleanTable,
    ::testing::Values(BooleanCase{"union", geo::BooleanOp::unite, 175, 1, 8},
                      BooleanCase{"intersection", geo::BooleanOp::intersection, 25, 1, 4},
                      BooleanCase{"difference", geo::BooleanOp::difference, 75, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KernelBoolean, DifferenceIsTheLShape) {
  auto r = geo::Boolean(Square(0, 0, 10), Square(5, 5, 10), geo::BooleanOp::difference);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 1u);
  // (0,0) (10,0) (10,5) (5,5) (5,10) (0,10): centroid (4.1667, 4.1667) by the shoelace sums.
  const geo::Pt expected[] = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  // Shoelace sums: with c the cross product of a side's ends, the area adds c / 2 and the centroid
  // sums add the ends' total times c / 6. Here the sides give 0, 50, 25, 25, 50 and 0, so the area
  // is 75; the x sum is 1875 / 6 = 312.5, and 312.5 / 75 = 4.1667.
  double cx = 0, cy = 0, a = 0;
  for (size_t i = 0; i < 6; ++i) {
    const auto& s = std::get<geo::Segment>(r.value[0].parts[i]);
    // Exact comparison by position fixes the starting corner and the direction as well as the
    // shape.
    EXPECT_EQ(s.a.x, expected[i].x);
    EXPECT_EQ(s.a.y, expected[i].y);
    const double c = s.a.x * s.b.y - s.b.x * s.a.y;
    a += c / 2;
    cx += (s.a.x + s.b.x) * c / 6;
    cy += (s.a.y + s.b.y) * c / 6;
  }
  EXPECT_NEAR(cx / a, 4.1667, 1e-4);
  EXPECT_NEAR(cy / a, 4.1667, 1e-4);
}

TEST(KernelBoolean, HoleFollowsItsOuterLoopClockwise) {
  auto r = geo::Boolean(Square(0, 0, 30), Square(10, 10, 10), geo::BooleanOp::difference);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 2u);
  // The outer loop keeps its full 900; the hole is not taken off it but follows as a loop of its
  // own.
  EXPECT_NEAR(geo::SignedArea(r.value[0]), 900, 1e-9);
  EXPECT_NEAR(geo::SignedArea(r.value[1]), -100, 1e-9);
  // A hole follows the same starting rule as an outer loop: the joint of least y, then x.
  const geo::Pt s = geo::StartOf(r.value[1].parts.front());
  EXPECT_EQ(s.x, 10);
  EXPECT_EQ(s.y, 10);
}

TEST(KernelBoolean, ArcsMergeOnTheirCircle) {
  // A square with a corner at the centre of a circle r 5: three quarters of the disc stay out.
  auto r = geo::Boolean(Square(0, 0, 10), CircleChain({0, 0}, 5), geo::BooleanOp::unite);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_NEAR(TotalArea(r.value), 100 + 0.75 * kPi * 25, 1e-6);
  int arcs = 0;
  for (const auto& p : r.value[0].parts)
    if (auto* a = std::get_if<geo::Arc>(&p)) {
      // The part of the circle outside the square must be one arc from 90 to 360 degrees, not
      // several arcs in a row.
      ++arcs;
      EXPECT_NEAR(geo::Sweep(*a), 270, 1e-6);
    }
  EXPECT_EQ(arcs, 1);
  // The arc and four segments: the corner at the origin vanishes inside the disc, and the two
  // sides that met there are shortened to start at 5.
  EXPECT_EQ(r.value[0].parts.size(), 5u);
}

TEST(KernelBoolean, DisjointAndEmptyResults) {
  auto apart = geo::Boolean(Square(0, 0, 1), Square(5, 5, 1), geo::BooleanOp::intersection);
  ASSERT_TRUE(apart.ok());
  // Nothing in common is a valid answer, an ok result with no loops, and not an error.
  EXPECT_TRUE(apart.value.empty());
  // The boundaries coincide all the way round and must cancel without leaving slivers.
  auto same = geo::Boolean(Square(0, 0, 1), Square(0, 0, 1), geo::BooleanOp::difference);
  ASSERT_TRUE(same.ok());
  EXPECT_TRUE(same.value.empty());
  // The farther square is passed first, so the order of the result cannot simply be that of the
  // operands.
  auto two = geo::Boolean(Square(5, 5, 1), Square(0, 0, 1), geo::BooleanOp::unite);
  ASSERT_TRUE(two.ok());
  ASSERT_EQ(two.value.size(), 2u);
  EXPECT_EQ(geo::StartOf(two.value[0].parts.front()).x, 0);  // ordered by their starting joints
}

TEST(KernelBoolean, RefusedOperands) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  geo::Chain open = Square(0, 0, 10);
  // Drops the closing side from (0, 10) to (0, 0).
  open.parts.pop_back();
  // The two diagonals cross at (5, 5), where neither has an end.
  const geo::Chain bowTie = Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  struct Case {
    const char* name;
    geo::Chain a;
    int error;
  };
  // Two kinds of refusal are told apart. Chains that are open, empty, not finite, broken by a gap
  // or holding a part of no length are bad values. Chains that are properly joined and closed but
  // touch, cross or run back over themselves are unsuitable.
  const Case cases[] = {
      {"open", open, geo::kBadValue},
      {"empty", geo::Chain{}, geo::kBadValue},
      {"not_finite", Polygon({{0, 0}, {nan, 0}, {1, 1}}), geo::kBadValue},
      {"zero_length_part", Polygon({{0, 0}, {0, 0}, {1, 0}, {1, 1}}), geo::kBadValue},
      {"gap", {{geo::Segment{{0, 0}, {1, 0}}, geo::Segment{{1, 0.1}, {0, 0}}}}, geo::kBadValue},
      {"bow_tie", bowTie, geo::kUnsuitable},
      {"touching_itself", Polygon({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}), geo::kUnsuitable},
      {"doubling_back", Polygon({{0, 0}, {10, 0}, {5, 0}, {5, 5}}), geo::kUnsuitable},
      {"arc_across", {{geo::Segment{{-10, 0}, {10, 0}}, geo::Arc{{0, 0}, 10, 0, 270, false},
                       geo::Segment{{0, -10}, {0, 5}}, geo::Segment{{0, 5}, {-10, 0}}}},
       geo::kUnsuitable},
  };
  for (const Case& c : cases) {
    // The second operand is a plain square, so the error can come from the first alone.
    auto r = geo::Boolean(c.a, Square(0, 0, 5), geo::BooleanOp::unite);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_TRUE(r.value.empty()) << c.name;
  }
  // The operands are fine here; the operation's number is what gets refused.
  EXPECT_EQ(geo::Boolean(Square(0, 0, 1), Square(0, 0, 1), geo::BooleanOp(0)).error, geo::kBadValue);
}

// --- The face around a point ---

TEST(KernelBoundary, NestedSquares) {
  // The rings have areas 10000 - 6400 = 3600 and 6400 - 1600 = 4800, and the inner square 1600.
  // The face around a point stops at the nearest curves: from the outer ring the smallest square
  // is not seen, hence two loops and not three.
  const std::vector<geo::Chain> curves{Square(-50, -50, 100), Square(-40, -40, 80), Square(-20, -20, 40)};
  struct Case {
    geo::Pt p;
    double area;
    size_t loops;
  };
  const Case cases[] = {{{-45, 0}, 3600, 2}, {{-30, 0}, 4800, 2}, {{0, 0}, 1600, 1}};
  for (const Case& c : cases) {
    auto r = geo::Boundary(c.p, curves);
    ASSERT_TRUE(r.ok()) << c.p.x;
    ASSERT_EQ(r.value.size(), c.loops);
    // The outer boundary comes first and counter-clockwise; the hole after it lowers the total.
    EXPECT_GT(geo::SignedArea(r.value[0]), 0);
    EXPECT_NEAR(TotalArea(r.value), c.area, 1e-6) << c.p.x;
  }
  // The second point lies on the outer square itself, and a point on a curve belongs to no face.
  // It is refused just like the points in the unbounded outside.
  for (geo::Pt outside : {geo::Pt{-60, 0}, geo::Pt{-50, 0}, geo::Pt{200, 200}}) {
    auto r = geo::Boundary(outside, curves);
    EXPECT_EQ(r.error, geo::kUnsuitable);
    EXPECT_TRUE(r.value.empty());
  }
}

TEST(KernelBoundary, LoosePiecesSplitAtTheirCrossings) {
  // Four segments overshooting their corners, and a circle inside: the face is the square
  // (0,0)-(40,20) less the disc.
  const std::vector<geo::Chain> curves{
      {{geo::Segment{{-5, 0}, {45, 0}}}},   {{geo::Segment{{40, -5}, {40, 25}}}},
      {{geo::Segment{{45, 20}, {-5, 20}}}}, {{geo::Segment{{0, 25}, {0, -5}}}},
      CircleChain({30, 10}, 5)};
  auto r = geo::Boundary({5, 5}, curves);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 2u);
  // The tails beyond the crossings are dropped: each side is the middle stretch of its segment,
  // cut at two crossings.
  EXPECT_EQ(r.value[0].parts.size(), 4u);
  // The outer loop alone is 40 by 20; the disc is taken off by the second loop, which runs
  // clockwise.
  EXPECT_NEAR(geo::SignedArea(r.value[0]), 800, 1e-6);
  EXPECT_NEAR(geo::SignedArea(r.value[1]), -25 * kPi, 1e-6);
  // Inside the disc: the disc alone.
  auto disc = geo::Boundary({30, 10}, curves);
  ASSERT_TRUE(disc.ok());
  ASSERT_EQ(disc.value.size(), 1u);
  EXPECT_NEAR(TotalArea(disc.value), 25 * kPi, 1e-6);
  // Between the overshooting ends nothing is bounded.
  EXPECT_EQ(geo::Boundary({-2, -2}, curves).error, geo::kUnsuitable);
}

// --- Offsets ---

TEST(KernelOffset, SquareOutInAndSharp) {
  const geo::Chain sq = Square(0, 0, 10);  // counter-clockwise: its left is inside
  // Positive distances move a chain to its left, so a negative one takes this square outward.
  auto out = geo::Offset(sq, -2, false);
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(out.value.size(), 1u);
  // The four sides keep their length, and each corner adds a quarter circle of radius 2, together
  // one full circumference of 4 pi.
  EXPECT_NEAR(geo::Length(out.value[0]), 40 + 4 * kPi, 1e-6);
  // The square, four strips of 10 by 2 and four quarter discs, together a disc of area 4 pi.
  EXPECT_NEAR(geo::SignedArea(out.value[0]), 100 + 80 + 4 * kPi, 1e-6);
  auto in = geo::Offset(sq, 2, false);
  ASSERT_TRUE(in.ok());
  ASSERT_EQ(in.value.size(), 1u);
  // Each side loses 2 at both ends: 6 by 6.
  EXPECT_NEAR(geo::SignedArea(in.value[0]), 36, 1e-6);
  EXPECT_EQ(in.value[0].parts.size(), 4u);
  auto sharp = geo::Offset(sq, -2, true);
  ASSERT_TRUE(sharp.ok());
  ASSERT_EQ(sharp.value.size(), 1u);
  // With sharp corners the sides are extended until they meet, which makes a square of side 14.
  EXPECT_NEAR(geo::SignedArea(sharp.value[0]), 196, 1e-6);
  // A clockwise square has its left outside.
  auto cw = geo::Offset(geo::Reversed(sq), 2, false);
  ASSERT_TRUE(cw.ok());
  // The offset keeps the direction of its source, so this loop is clockwise and its area negative.
  EXPECT_NEAR(-geo::SignedArea(cw.value[0]), 100 + 80 + 4 * kPi, 1e-6);
}

TEST(KernelOffset, ArcBothWaysAndCollapsed) {
  const geo::Chain arc{{geo::Arc{{0, 0}, 10, 0, 90, false}}};  // its left is toward the centre
  struct Case {
    double d;
    double r;
  };
  // A counter-clockwise arc has the centre on its left, so a positive distance shrinks the radius.
  for (Case c : {Case{2, 8}, Case{-2, 12}}) {
    auto o = geo::Offset(arc, c.d, false);
    ASSERT_TRUE(o.ok()) << c.d;
    ASSERT_EQ(o.value.size(), 1u);
    ASSERT_EQ(o.value[0].parts.size(), 1u);
    // The offset of an arc is expected as a true arc and not as a general curve close to one.
    auto* a = std::get_if<geo::Arc>(&o.value[0].parts[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->r, c.r, 1e-6);
    // Still starting at angle 0, the result runs the same way as its source.
    EXPECT_NEAR(geo::StartOf(o.value[0].parts[0]).x, c.r, 1e-6);
  }
  auto collapsed = geo::Offset(arc, 10, false);
  // At a distance equal to the radius the arc shrinks to its centre. An error and an empty result
  // are both accepted; a chain is not.
  EXPECT_FALSE(collapsed.ok() && !collapsed.value.empty());
}

TEST(KernelOffset, OpenChainKeepsItsSide) {
  // Goes right and then up, so the corner at (10, 0) is an inner one for the left side and an
  // outer one for the right side.
  const geo::Chain l{{geo::Segment{{0, 0}, {10, 0}}, geo::Segment{{10, 0}, {10, 10}}}};
  auto left = geo::Offset(l, 1, false);
  ASSERT_TRUE(left.ok());
  ASSERT_EQ(left.value.size(), 1u);
  const geo::Pt s = geo::StartOf(left.value[0].parts.front());
  EXPECT_NEAR(s.x, 0, 1e-6);
  EXPECT_NEAR(s.y, 1, 1e-6);
  const geo::Pt e = geo::EndOf(left.value[0].parts.back());
  // The second leg moves from x = 10 to x = 9; its free end stays level with the source's end,
  // since open ends are not extended.
  EXPECT_NEAR(e.x, 9, 1e-6);
  EXPECT_NEAR(e.y, 10, 1e-6);
  auto right = geo::Offset(l, -1, false);
  ASSERT_TRUE(right.ok());
  ASSERT_EQ(right.value.size(), 1u);
  EXPECT_NEAR(geo::StartOf(right.value[0].parts.front()).y, -1, 1e-6);
  // The outer corner is rounded by an arc of the distance.
  bool arc = false;
  for (const auto& p : right.value[0].parts)
    if (auto* a = std::get_if<geo::Arc>(&p)) arc = std::abs(a->r - 1) < 1e-6;
  EXPECT_TRUE(arc);
}

// A chain through the points, closed back to the first when asked.
geo::Chain Through(const std::vector<geo::Pt>& pts, bool closed) {
  geo::Chain c;
  // The points of a closed chain are given without repeating the first, as the repeat would add a
  // segment of no length. Closing needs at least one point.
  for (size_t i = 0; i + 1 < pts.size(); ++i) c.parts.push_back(geo::Segment{pts[i], pts[i + 1]});
  if (closed) c.parts.push_back(geo::Segment{pts.back(), pts.front()});
  return c;
}

// Whether two pieces are one: the same kind, ends, and for arcs centre, radius and direction.
bool SamePiece(const geo::Piece& a, const geo::Piece& b) {
  // The index tells which kind of piece is held.
  if (a.index() != b.index()) return false;
  if (!geo::Coincide(geo::StartOf(a), geo::StartOf(b), 1e-6) ||
      !geo::Coincide(geo::EndOf(a), geo::EndOf(b), 1e-6))
    return false;
  // Arcs with the same two ends can still differ, by bulging to the other side or taking the long
  // way round, so the centre, radius and direction decide.
  if (auto* x = std::get_if<geo::Arc>(&a)) {
    auto* y = std::get_if<geo::Arc>(&b);
    return geo::Coincide(x->c, y->c, 1e-6) && std::abs(x->r - y->r) < 1e-6 &&
           x->clockwise == y->clockwise;
  }
  // For segments, equal ends are enough.
  return true;
}

// The closed-form offset of straight chains answers the kernel's result piece for piece (a loop
// from wherever the kernel starts it), and declines what the kernel has to cut.
TEST(KernelOffset, StraightChainsInClosedFormAsTheKernelMovesThem) {
  std::vector<geo::Pt> zigzag;
  // Each piece is about 11.18 long and neighbours turn by about 53.13 degrees. At distance 9 an
  // inner corner takes 9 * tan(26.57 degrees) = 4.5 off the pieces beside it, so they survive and
  // the closed form still applies.
  for (int i = 0; i < 10; ++i) zigzag.push_back({i * 10.0, i % 2 ? 5.0 : 0.0});
  struct Case {
    const char* name;
    geo::Chain chain;
    double distance;
    // Whether OffsetStraight should answer; false means it has to leave the chain to the kernel.
    bool closedForm;
  };
  // The declined rows fail in different ways. A square of side 10 would lose 6 at both ends of a
  // side, and the bottom of the U has 4 to give where 5 are needed. Where the leg runs back, its
  // offset at x = 12 crosses the first run's offset at y = 2. In the last row nothing crosses, but
  // the moved leg ends at (-1.5, 0.5), about 1.58 from the source's start and so nearer than 2.
  const Case cases[] = {
      {"zigzag, left", Through(zigzag, false), 9, true},
      {"zigzag, right", Through(zigzag, false), -9, true},
      {"L, left (inner corner)", Through({{0, 0}, {10, 0}, {10, 10}}, false), 1, true},
      {"L, right (outer corner)", Through({{0, 0}, {10, 0}, {10, 10}}, false), -1, true},
      {"a straight run in two pieces", Through({{0, 0}, {4, 0}, {10, 0}, {10, 10}}, false), -1,
       true},
      {"square, outward", Square(0, 0, 10), -2, true},
      {"square, inward", Square(0, 0, 10), 2, true},
      {"clockwise square, its left outward", geo::Reversed(Square(0, 0, 10)), 2, true},
      {"a closed run through the start",
       Through({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true), -1, true},
      {"square, inward past its middle", Square(0, 0, 10), 6, false},
      {"narrow U, inside it", Through({{0, 10}, {0, 0}, {4, 0}, {4, 10}}, false), 2.5, false},
      {"a piece an inner corner swallows", Through({{0, 0}, {10, 0}, {10, 1}, {0, 1}}, false), 2,
       false},
      {"a leg running back across the first run",
       Through({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 1}}, false), 2, false},
      {"a leg ending near the first run's start",
       Through({{0, 0}, {10, 0}, {10, 10}, {-3.5, 10}, {-3.5, 0.5}}, false), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<geo::Chain> straight = geo::OffsetStraight(c.chain, c.distance);
    ASSERT_EQ(straight.has_value(), c.closedForm);
    // Goes to the kernel directly, so there is an answer to compare with even where Offset takes
    // the closed form.
    const auto kernel = geo::KernelOffset(c.chain, c.distance, false);
    ASSERT_TRUE(kernel.ok());
    const auto offset = geo::Offset(c.chain, c.distance, false);
    ASSERT_TRUE(offset.ok());
    if (!straight) {
      // After a decline Offset must hand on the kernel's answer unchanged.
      EXPECT_EQ(offset.value, kernel.value);
      continue;
    }
    ASSERT_EQ(offset.value.size(), 1u);
    // Exact equality shows that Offset really took the closed form here, as the kernel's pieces
    // are compared with a tolerance below.
    EXPECT_EQ(offset.value[0], *straight);
    ASSERT_EQ(kernel.value.size(), 1u);
    // A copy, because a loop may have to be rotated.
    std::vector<geo::Piece> want = kernel.value[0].parts;
    const std::vector<geo::Piece>& got = straight->parts;
    ASSERT_EQ(got.size(), want.size());
    // A loop can start at another piece in each result, so the kernel's is turned until the first
    // pieces agree. The count limits this to one full round: if nothing matches, the loop ends and
    // the comparison below fails. Open chains are not turned, since their start is fixed.
    if (geo::IsClosed(c.chain))
      for (size_t k = 0; k < want.size() && !SamePiece(want[0], got[0]); ++k)
        std::rotate(want.begin(), want.begin() + 1, want.end());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SamePiece(got[i], want[i])) << i;
  }
}

TEST(KernelOffset, RefusesChainsTouchingThemselves) {
  // An open chain running back through its own vertex (0, 0), and a bow tie.
  const geo::Chain back{{geo::Segment{{0, 2}, {0, 0}}, geo::Segment{{0, 0}, {-0.25, -0.25}},
                         geo::Segment{{-0.25, -0.25}, {-0.25, 0}}, geo::Segment{{-0.25, 0}, {15, 0}}}};
  const geo::Chain bowTie = Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  for (const auto& c : {back, bowTie}) {
    // Both entry points have to refuse these chains, so the check cannot sit in one of them alone.
    EXPECT_EQ(geo::Offset(c, 1, false).error, geo::kUnsuitable);
    EXPECT_EQ(geo::Equidistant(c, 2, 1, 1, false, true).error, geo::kUnsuitable);
  }
  // The chain is good; an infinite distance is a bad value and not an unsuitable shape.
  EXPECT_EQ(geo::Offset(Square(0, 0, 1), std::numeric_limits<double>::infinity(), false).error, geo::kBadValue);
}

// The arc from a to b bulging h times the chord to its left.
geo::Arc Bulge(geo::Pt a, geo::Pt b, double h) {
  // The bulge s is signed, positive to the left of the direction from a to b. The points must
  // differ and h must not be 0, or the divisions below fail.
  const double len = geo::Distance(a, b), s = h * len;
  // Radius from chord and bulge: for a chord of 0.25 and h = 3/64, s is about 0.0117 and r =
  // (0.015625 + 0.000137) / 0.0234, about 0.67.
  const double r = (len * len / 4 + s * s) / (2 * std::abs(s));
  const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
  // The centre lies on the side away from the bulge, r - |s| from the middle of the chord.
  const double back = (r - std::abs(s)) * (s > 0 ? -1 : 1);
  const geo::Pt c{(a.x + b.x) / 2 + nx * back, (a.y + b.y) / 2 + ny * back};
  // Bulging to the left while going from a to b means turning clockwise.
  return {c, r, geo::DirectionAngle(c, a), geo::DirectionAngle(c, b), s > 0};
}

TEST(KernelOffset, AKernelCrashStaysOutsideTheHost) {
  // A tiny triangle with two nearly flat arcs: the kernel's offset code dies on it.
  const geo::Chain c{{Bulge({0.5, 0.75}, {0.5, 1}, 3 / 64.0), geo::Segment{{0.5, 1}, {0.25, 0.5}},
                      Bulge({0.25, 0.5}, {0.5, 0.75}, 3 / 64.0)}};
  // Makes sure that the chain passes the input checks, so that the call below really gets as far
  // as the kernel.
  ASSERT_TRUE(geo::IsWellFormed(c));
  auto r = geo::Equidistant(c, 2, 41 / 8.0, 41 / 16.0, false, false);
  // Either outcome will do. What counts is that the call returns to this process at all, with the
  // dedicated error if the kernel died.
  EXPECT_TRUE(r.ok() || r.error == geo::kKernelFailed) << r.error;
}

TEST(KernelEquidistant, SidesAndCaps) {
  const geo::Chain seg{{geo::Segment{{0, 0}, {10, 0}}}};
  auto both = geo::Equidistant(seg, 2, 1, 1, false, false);
  ASSERT_TRUE(both.ok());
  // Without caps the two sides stay separate chains.
  EXPECT_EQ(both.value.size(), 2u);
  auto capped = geo::Equidistant(seg, 2, 1, 1, false, true);
  ASSERT_TRUE(capped.ok());
  ASSERT_EQ(capped.value.size(), 1u);
  EXPECT_TRUE(geo::IsClosed(capped.value[0]));
  // A strip of 10 by 2 and two half discs of radius 1. The absolute value leaves the loop's
  // direction open.
  EXPECT_NEAR(std::abs(geo::SignedArea(capped.value[0])), 20 + kPi, 1e-6);
  auto uneven = geo::Equidistant(seg, 2, 1, 3, false, true);
  ASSERT_TRUE(uneven.ok());
  // With unequal distances the caps are straight: 10 * (1 + 3), with no round ends added.
  EXPECT_NEAR(std::abs(geo::SignedArea(uneven.value[0])), 40, 1e-6);
  auto oneSide = geo::Equidistant(seg, 1, 0, 2, false, true);
  ASSERT_TRUE(oneSide.ok());
  // One side at distance 2, closed along the segment itself: 10 by 2.
  EXPECT_NEAR(std::abs(geo::SignedArea(oneSide.value[0])), 20, 1e-6);
  // The number of sides must be 1 or 2, so 3 and 0 are refused.
  EXPECT_EQ(geo::Equidistant(seg, 3, 1, 1, false, false).error, geo::kBadValue);
  EXPECT_EQ(geo::Equidistant(seg, 0, 0, 1, false, false).error, geo::kBadValue);
}

TEST(KernelOffset, EllipseOffsetStaysAtItsDistance) {
  const geo::Chain e{{geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}}};
  // The ellipse runs counter-clockwise, so -1 goes outward. The offset of an ellipse is not an
  // ellipse, which is why points are measured instead of axes compared.
  auto o = geo::Offset(e, -1, false);
  ASSERT_TRUE(o.ok());
  ASSERT_EQ(o.value.size(), 1u);
  for (const auto& p : o.value[0].parts) {
    auto s = geo::Sample(p, 1e-3);
    ASSERT_TRUE(s.ok());
    for (geo::Pt q : s.value) {
      // Distance to the ellipse by a fine sampling of it.
      double best = 1e9;
      // Neighbouring samples are less than 0.002 apart, which puts the measured distance wrong by
      // under 1e-6, well within the tolerance below.
      for (int k = 0; k < 20000; ++k) {
        const double t = 2 * kPi * k / 20000;
        best = std::min(best, std::hypot(q.x - 6 * std::cos(t), q.y - 4 * std::sin(t)));
      }
      EXPECT_NEAR(best, 1, 1e-4);
    }
  }
}

// --- NURBS, conics and regions ---

TEST(KernelNurbs, QuarterCircleAsRationalQuadratic) {
  // The middle weight, the cosine of 45 degrees, makes this curve an exact circle; with equal
  // weights it would be a parabola. The empty knot list leaves the knots to the kernel.
  const geo::Nurbs q{2, {{1, 0}, {1, 1}, {0, 1}}, {1, std::sqrt(0.5), 1}, {}, false};
  auto range = geo::NurbsRange(q);
  ASSERT_TRUE(range.ok());
  for (double u : {0.0, 0.3, 0.5, 0.9, 1.0}) {
    // Scales u to the curve's own parameter range, so the test does not depend on where that range
    // starts or ends.
    auto p = geo::NurbsPoint(q, range.value.first + u * (range.value.last - range.value.first));
    ASSERT_TRUE(p.ok());
    EXPECT_NEAR(std::hypot(p.value.x, p.value.y), 1, 1e-12);
  }
  auto len = geo::NurbsLength(q, range.value.first, range.value.last);
  ASSERT_TRUE(len.ok());
  EXPECT_NEAR(len.value, kPi / 2, kPi / 2 * 1e-9);
  auto pr = geo::NurbsProject(q, {2, 2});
  ASSERT_TRUE(pr.ok());
  EXPECT_NEAR(pr.value.point.x, std::sqrt(0.5), 1e-9);
  // At 45 degrees on a counter-clockwise circle the direction of travel is 45 + 90.
  EXPECT_NEAR(pr.value.angle, 135, 1e-6);
  // Seen from the centre this point lies at about -11 degrees, before the quarter begins, so no
  // perpendicular foot on the curve is the nearest point.
  auto beyond = geo::NurbsProject(q, {5, -1});
  ASSERT_TRUE(beyond.ok());
  EXPECT_NEAR(beyond.value.point.x, 1, 1e-12);  // the end, not an interior extremum
}

TEST(KernelNurbs, RefusedDefinitions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const geo::Nurbs bad[] = {
      {0, {{0, 0}, {1, 0}}, {}, {}, false},                      // degree
      {10, {{0, 0}, {1, 0}}, {}, {}, false},                     // degree
      {3, {{0, 0}, {1, 0}}, {}, {}, false},                      // too few poles
      {1, {{0, 0}, {1, 0}}, {1, -1}, {}, false},                 // weight
      {1, {{0, 0}, {nan, 0}}, {}, {}, false},                    // pole
      {1, {{0, 0}, {1, 0}}, {}, {0, 0, 1}, false},               // knot count
      {1, {{0, 0}, {1, 0}, {2, 0}}, {}, {0, 0, 2, 1}, false},    // decreasing knots
  };
  for (const auto& n : bad) {
    // Evaluation and conversion each have to check the definition themselves, as either may be the
    // first to see it.
    EXPECT_EQ(geo::NurbsPoint(n, 0).error, geo::kBadValue);
    EXPECT_EQ(geo::ToNurbs(geo::Piece{n}).error, geo::kBadValue);
  }
}

TEST(KernelNurbs, PeriodicCurveIsClosed) {
  const geo::Nurbs p{3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, {}, true};
  auto r = geo::NurbsRange(p);
  ASSERT_TRUE(r.ok());
  // Both ends of the range must give the same point though the first pole is not repeated in the
  // list.
  auto a = geo::NurbsPoint(p, r.value.first), b = geo::NurbsPoint(p, r.value.last);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NEAR(a.value.x, b.value.x, 1e-12);
  EXPECT_NEAR(a.value.y, b.value.y, 1e-12);
  // Reversed it encloses the same area the other way round.
  const geo::Chain c{{p}};
  EXPECT_NEAR(geo::SignedArea(c), -geo::SignedArea(geo::Reversed(c)), 1e-6);
  // The poles are listed counter-clockwise, so the area is positive. This also keeps the
  // comparison above from passing with two zeros.
  EXPECT_GT(geo::SignedArea(c), 0);
}

TEST(KernelNurbs, ConversionsKeepTheShape) {
  // The choice covers a clockwise arc and a turned ellipse whose second semi-axis is the longer
  // one.
  const geo::Piece pieces[] = {geo::Segment{{0, 0}, {3, 4}}, geo::Arc{{1, 1}, 2, 30, 300, true},
                               geo::EllipseArc{{0, 0}, 3, 5, 20, 10, 200, false}};
  for (const auto& piece : pieces) {
    auto n = geo::ToNurbs(piece);
    ASSERT_TRUE(n.ok());
    EXPECT_LT(Deviation(geo::Chain{{geo::Piece{n.value}}}, geo::Chain{{piece}}), 1e-6);
    // Deviation does not notice a curve that runs backwards; comparing the ends does.
    EXPECT_NEAR(geo::StartOf(n.value).x, geo::StartOf(piece).x, 1e-9);
    EXPECT_NEAR(geo::EndOf(n.value).y, geo::EndOf(piece).y, 1e-9);
  }
  auto joined = geo::ToNurbs(Square(0, 0, 10));
  ASSERT_TRUE(joined.ok());
  // A whole chain becomes one curve with its corners kept: cutting them would bring the area below
  // 100.
  EXPECT_NEAR(geo::SignedArea(geo::Chain{{joined.value}}), 100, 1e-6);
}

TEST(KernelIntersect, CircleAndEllipse) {
  // From x^2 + y^2 = 25 and x^2 / 36 + y^2 / 16 = 1 follow x^2 = 16.2 and y^2 = 8.8.
  const double x = 4.024922, y = 2.966479;
  auto r = geo::IntersectPieces(geo::Arc{{0, 0}, 5, 0, 0, false}, geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false});
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 4u);
  // In order along the circle from angle 0, one crossing in each quadrant.
  const geo::Pt expected[] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.value[i].x, expected[i].x, 1e-6);
    EXPECT_NEAR(r.value[i].y, expected[i].y, 1e-6);
  }
  // A turned ellipse with b > a is the same curve as its upright twin.
  auto turned = geo::IntersectPieces(geo::EllipseArc{{0, 0}, 4, 6, 90, 0, 0, false},
                                     geo::Segment{{0, 0}, {10, 0}});
  ASSERT_TRUE(turned.ok());
  ASSERT_EQ(turned.value.size(), 1u);
  // Turned by 90, the semi-axis of 6 lies along x. The segment starts at the centre and so meets
  // the curve once.
  EXPECT_NEAR(turned.value[0].x, 6, 1e-9);
  // Tangent circles meet once.
  auto touch = geo::IntersectPieces(geo::Arc{{0, 0}, 5, 0, 0, false}, geo::Arc{{10, 0}, 5, 0, 0, false});
  ASSERT_TRUE(touch.ok());
  EXPECT_EQ(touch.value.size(), 1u);
}

TEST(KernelRegion, EllipseAreaInClosedForm) {
  // The area is pi * 6 * 4 wherever the centre lies; putting it at (10, 5) would show a term for
  // the position that fails to cancel.
  EXPECT_NEAR(geo::SignedArea({{geo::EllipseArc{{10, 5}, 6, 4, 0, 0, 0, false}}}), kPi * 24, 1e-9);
  EXPECT_NEAR(geo::SignedArea({{geo::EllipseArc{{10, 5}, 6, 4, 0, 0, 0, true}}}), -kPi * 24, 1e-9);
}

// --- Decomposition and the arc fit ---

TEST(KernelDecompose, LevelsAndChords) {
  // A half disc: its diameter, then the arc back over the top.
  const geo::Chain c{{geo::Segment{{0, 0}, {20, 0}}, geo::Arc{{10, 0}, 10, 0, 180, false}}};
  auto parts = geo::Decompose(c, 7, 0.1);
  ASSERT_TRUE(parts.ok());
  EXPECT_EQ(parts.value.size(), 2u);
  // These levels leave segments and arcs whole. Level 1 breaks arcs into chords, and level 3 is
  // refused below.
  for (int level : {0, 2, 4, 5}) EXPECT_EQ(geo::Decompose(c, level, 0.1).value.size(), 2u) << level;
  auto chords = geo::Decompose(c, 1, 0.1);
  ASSERT_TRUE(chords.ok());
  // ceil(pi / (2 acos(1 - 0.1 / 10))) = 12 chords, each of sagitta at most 0.1.
  ASSERT_EQ(chords.value.size(), 13u);
  // Starts at 1 because the first part is the diameter, which is kept as it is.
  for (size_t i = 1; i < chords.value.size(); ++i) {
    auto* s = std::get_if<geo::Segment>(&chords.value[i]);
    ASSERT_NE(s, nullptr);
    const geo::Pt m{(s->a.x + s->b.x) / 2, (s->a.y + s->b.y) / 2};
    // The middle of a chord is where it strays farthest from the arc. Twelve chords over a half
    // turn give 10 * (1 - cos(7.5 degrees)), about 0.086.
    EXPECT_LE(10 - geo::Distance(m, {10, 0}), 0.1 + 1e-12);
    EXPECT_NEAR(geo::Distance(s->a, {10, 0}), 10, 1e-9);
  }
  EXPECT_EQ(geo::Decompose(c, 1, 20).value.size(), 2u);  // tol past the radius: one chord a half turn
  EXPECT_EQ(geo::Decompose(c, 3, 0.1).error, geo::kBadValue);
  // A tolerance of 0 would need infinitely many chords.
  EXPECT_EQ(geo::Decompose(c, 1, 0).error, geo::kBadValue);
  const geo::Chain e{{geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}}};
  // An ellipse is broken up at level 2 as well, where an arc of a circle stays whole.
  for (int level : {1, 2}) {
    auto d = geo::Decompose(e, level, 0.01);
    ASSERT_TRUE(d.ok());
    const geo::Chain back{d.value};
    // Measured both ways, so that neither a stray piece nor a missing stretch goes unnoticed.
    EXPECT_LT(Deviation(back, e), 0.01) << level;
    EXPECT_LT(Deviation(e, back), 0.01) << level;
  }
}

struct FitCase {
  const char* name;
  geo::Chain source;
  // The largest distance allowed between the two shapes, and the largest radius allowed for an
  // arc; a maxRad of 0 sets no limit.
  double eps, maxRad;
  bool smooth;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, WithinToleranceAndRadius) {
  const FitCase& c = GetParam();
  auto r = geo::ApproximateByArcs(c.source, c.eps, c.maxRad, c.smooth);
  ASSERT_TRUE(r.ok()) << r.error;
  // Together with the next line this holds the fit to its tolerance in both directions. One alone
  // would accept a result that follows just part of the source.
  EXPECT_LE(Deviation(r.value, c.source), c.eps);
  EXPECT_LE(Deviation(c.source, r.value), c.eps);
  EXPECT_EQ(geo::IsClosed(r.value), geo::IsClosed(c.source));
  for (size_t i = 0; i < r.value.parts.size(); ++i) {
    const auto& p = r.value.parts[i];
    EXPECT_TRUE(std::holds_alternative<geo::Segment>(p) || std::holds_alternative<geo::Arc>(p));
    // Segments have no radius, so the limit concerns arcs alone. A source arc of radius 100 under
    // a limit of 50 therefore cannot come back as it is.
    if (auto* a = std::get_if<geo::Arc>(&p); a && c.maxRad > 0) {
      EXPECT_LE(a->r, c.maxRad);
    }
    if (i) {
      // Each piece has to begin where the one before it ends.
      EXPECT_TRUE(geo::Coincide(geo::EndOf(r.value.parts[i - 1]), geo::StartOf(p)));
    }
  }
}

// The corners lie on the circle and the sides are chords. With 200 sides and radius 50 a side
// strays 50 * (1 - cos(pi / 200)), about 0.006, from the circle, so one circle can stand for all
// of them within the tolerance of 0.01 used here.
geo::Chain ManySided(int n, double r) {
  geo::Chain c;
  for (int k = 0; k < n; ++k) {
    // The end of a side and the start of the next come from the same expression, so they are equal
    // to the bit. The last end is computed at a full turn and meets the first start just within
    // rounding.
    const double a = 2 * kPi * k / n, b = 2 * kPi * (k + 1) / n;
    c.parts.push_back(geo::Segment{{r * std::cos(a), r * std::sin(a)}, {r * std::cos(b), r * std::sin(b)}});
  }
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, FitTable,
    ::testing::Values(
        FitCase{"ellipse", {{geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 0, false}}}, 0.01, 0, false},
        FitCase{"ellipse_smooth", {{geo::EllipseArc{{0, 0}, 6, 4, 30, 10, 250, true}}}, 0.01, 0, true},
        FitCase{"ellipse_radius_limit", {{geo::EllipseArc{{0, 0}, 30, 4, 0, 0, 180, false}}}, 0.05, 20, false},
        FitCase{"nurbs", {{geo::Nurbs{3, {{0, 0}, {5, 10}, {10, -10}, {15, 0}}, {}, {}, false}}}, 0.001, 0, true},
        FitCase{"polygon_of_a_circle", ManySided(200, 50), 0.01, 0, false},
        FitCase{"square", Square(0, 0, 10), 0.01, 0, true},
        FitCase{"big_arc_under_limit", {{geo::Arc{{0, 0}, 100, 10, 60, false}}}, 0.01, 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KernelFit, FewPiecesForSmoothShapes) {
  // A 200-gon of a circle: a few arcs of its radius.
  auto circle = geo::ApproximateByArcs(ManySided(200, 50), 0.01, 0, false);
  ASSERT_TRUE(circle.ok());
  EXPECT_LE(circle.value.parts.size(), 4u);
  int arcs = 0;
  for (const auto& p : circle.value.parts)
    if (auto* a = std::get_if<geo::Arc>(&p)) {
      ++arcs;
      // The fit has to find the circle behind the polygon and not merely some arcs that stay in
      // tolerance.
      EXPECT_NEAR(a->r, 50, 0.01);
    }
  EXPECT_GE(arcs, 2);
  auto square = geo::ApproximateByArcs(Square(0, 0, 10), 0.01, 0, true);
  ASSERT_TRUE(square.ok());
  // Even when smooth joints are asked for, real corners stay: four straight sides and no arcs
  // rounding them.
  EXPECT_EQ(square.value.parts.size(), 4u);
  auto smooth = geo::ApproximateByArcs({{geo::EllipseArc{{0, 0}, 6, 4, 0, 0, 180, false}}}, 0.01, 0, true);
  ASSERT_TRUE(smooth.ok());
  // Joints tangent: each arc leaves in the direction the one before it arrives.
  for (size_t i = 1; i < smooth.value.parts.size(); ++i) {
    auto dir = [](const geo::Piece& p, bool atEnd) {
      if (auto* s = std::get_if<geo::Segment>(&p)) return geo::DirectionAngle(s->a, s->b);
      const auto& a = std::get<geo::Arc>(p);
      // The tangent stands at right angles to the radius, ahead of it for a counter-clockwise arc
      // and behind it for a clockwise one. At angle 30 that is 120 or, going clockwise, -60,
      // normalized to 300.
      return geo::NormalizeAngle((atEnd ? a.a2 : a.a1) + (a.clockwise ? -90 : 90));
    };
    const double d = std::abs(dir(smooth.value.parts[i - 1], true) - dir(smooth.value.parts[i], false));
    // Directions of 359.9999999 and 0 are nearly the same though their difference is nearly 360,
    // so the shorter way round is taken.
    EXPECT_LT(std::min(d, 360 - d), 1e-6) << i;
  }
  // The tolerance must be above 0. A radius limit of 0 is allowed, as the calls above show, but a
  // negative one is not.
  EXPECT_EQ(geo::ApproximateByArcs(Square(0, 0, 1), 0, 0, false).error, geo::kBadValue);
  EXPECT_EQ(geo::ApproximateByArcs(Square(0, 0, 1), 0.1, -1, false).error, geo::kBadValue);
}

}  // namespace
