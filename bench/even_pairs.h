// The crossing pairs of the evening command's benchmarks (37), one of each case: the object
// picked first and the one picked second, each with its pick point. bench_even times them as a
// user's second click through the loaded library; bench_even_cases times the case alone.
#pragma once

namespace even_pairs {

struct Shape {
  enum Kind { segment, arc, circle, rectangle } kind;
  // segment: x1, y1, x2, y2; arc: xc, yc, radius, angle1, angle2 (counter-clockwise); circle:
  // xc, yc, radius; rectangle: x, y, width, height.
  double v[5];
};

struct Pair {
  const char* name;
  Shape first, second;
  double x1, y1, x2, y2;
};

inline constexpr Pair kPairs[] = {
    {"segments", {Shape::segment, {0, 0, 10, 0}}, {Shape::segment, {5, -5, 5, 5}}, 2, 0, 5, 3},
    {"segment_arc", {Shape::segment, {-10, 3, 10, 3}}, {Shape::arc, {0, 0, 5, 0, 180}}, -6, 3,
     0, 5},
    {"segment_circle", {Shape::segment, {-10, 0, 10, 0}}, {Shape::circle, {0, 0, 5}}, 8, 0, 0,
     5},
    {"arcs", {Shape::arc, {0, 0, 5, 270, 90}}, {Shape::arc, {6, 0, 5, 90, 270}}, 4, 3, 1, 0},
    // The arc is picked farther than the pick aperture (1) from the rectangle's side.
    {"arc_rectangle", {Shape::arc, {0, 0, 5, 0, 180}}, {Shape::rectangle, {-3, 0, 6, 10}}, 4.8,
     1.4, 0, 10},
};
inline constexpr int kCount = int(sizeof kPairs / sizeof kPairs[0]);

}  // namespace even_pairs
