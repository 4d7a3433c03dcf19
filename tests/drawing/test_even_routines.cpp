// The evening command's end-moving routines against real host arcs: the null-perimeter
// correction, which end the comparison writes, and which end of an arc the measured lengths move
// to a crossing, on the arc about (0, 0) of radius 5 counter-clockwise from 0 to 180 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EvenObjects.h"
#include "LibFunctions.h"
#include "seams_drawing.h"
#include "zellib.h"

namespace {

using seams::NewDrawing;

zvapi::IArcPtr Arc(double a1, double a2) {
  return ArcByAngle(zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView()), 0, 0, 5, a1, a2,
                    false, 1);
}

// The point of the circle at an angle in degrees.
double X(double angle) { return 5 * std::cos(angle * std::numbers::pi / 180); }
double Y(double angle) { return 5 * std::sin(angle * std::numbers::pi / 180); }

// The arc's angles once the written ends are applied.
void ExpectAngles(const zvapi::IArcPtr& arc, double a1, double a2) {
  zvapi::QueryPtr<zvapi::IDrawingObject>(arc)->Update();
  EXPECT_NEAR(arc->GetAngle1(), a1, 1e-6);
  EXPECT_NEAR(arc->GetAngle2(), a2, 1e-6);
}

TEST(EvenRoutines, NullPerimeterCorrection) {
  // The full-circle factor is the literal 6.28318530717958: at a radius of 1e12 it stands 0.0065
  // away from 2 pi, so a length of 2 pi R is no full circle there.
  const double literal = 6.28318530717958, big = 1e12;
  struct Case {
    double length, radius, after;
  };
  const Case cases[] = {
      {0, 5, 0.001},
      {0.0005, 5, 0.001},
      {0.001, 5, 0.001},
      {0.0011, 5, 0.0011},
      {literal * 5, 5, 0.001},
      {literal * 5 + 0.0005, 5, 0.001},
      {literal * 5 - 0.0005, 5, 0.001},
      {literal * 5 + 0.0011, 5, literal * 5 + 0.0011},
      {literal * 5 - 0.0011, 5, literal * 5 - 0.0011},
      {3, 5, 3},
      {literal * big, big, 0.001},
      {2 * std::numbers::pi * big, big, 2 * std::numbers::pi * big},
  };
  for (const Case& c : cases) {
    double length = c.length;
    Evener::SetPerimetrArcIfNull(length, c.radius);
    EXPECT_EQ(length, c.after) << c.length << " at " << c.radius;
  }
}

TEST(EvenRoutines, TheComparisonChoosesTheEndWritten) {
  NewDrawing();
  struct Case {
    bool compare, normal;
    double a1, a2;
  };
  // The point at 270 degrees: written to the start or to the end.
  const Case cases[] = {
      {true, true, 270, 180},
      {false, false, 270, 180},
      {true, false, 0, 270},
      {false, true, 0, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.compare) + " " + std::to_string(c.normal));
    const zvapi::IArcPtr arc = Arc(0, 180);
    Evener::CompareAndSetArcParam(c.compare, X(270), Y(270), arc, c.normal);
    ExpectAngles(arc, c.a1, c.a2);
  }
}

TEST(EvenRoutines, AnArcKeepsThePartOnItsPickPointsSide) {
  NewDrawing();
  Evener evener;
  struct Case {
    const char* name;
    double crossing, pick;  // angles on the circle
    double a1, a2;
  };
  const Case cases[] = {
      {"the crossing before the pick: the start moves", 45, 135, 45, 180},
      {"the crossing after the pick: the end moves", 135, 45, 0, 135},
      {"picked at the start: any other point moves the end", 90, 0, 0, 90},
      {"the crossing at the start: written with its own position", 0, 90, 0, 180},
      {"a crossing outside the arc extends its end, though its start is nearer", 330, 90, 0, 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zvapi::IArcPtr arc = Arc(0, 180);
    evener.SetArcParam(X(c.crossing), Y(c.crossing), X(c.pick), Y(c.pick), arc);
    ExpectAngles(arc, c.a1, c.a2);
  }
  // Equal lengths to the point and to the pick: the start moves when keeping the pick's side,
  // the end otherwise.
  for (const auto& [how, a1, a2] : {std::tuple{true, 60.0, 180.0}, std::tuple{false, 0.0, 60.0}}) {
    SCOPED_TRACE(how);
    const zvapi::IArcPtr arc = Arc(0, 180);
    evener.SetArcParam(X(90), Y(90), X(60), Y(60), X(90), Y(90), arc, how);
    ExpectAngles(arc, a1, a2);
  }
}

TEST(EvenRoutines, TheSecondArcIsExtendedOrCutAtTheNamedEnd) {
  NewDrawing();
  Evener evener;
  struct Case {
    const char* name;
    double from, to;     // the arc
    double point, pick;  // angles on the circle
    bool dir;
    double a1, a2;
  };
  const Case cases[] = {
      {"outside, measured from the start: the start extends", 0, 180, 270, 90, true, 270, 180},
      {"outside, measured to the end: the end extends", 0, 180, 270, 90, false, 0, 270},
      {"on the arc, the pick beyond it: the start moves", 0, 180, 45, 135, true, 45, 180},
      {"the same measured to the end", 0, 180, 45, 135, false, 45, 180},
      {"on the arc, the pick before it: the end moves", 0, 180, 135, 45, true, 0, 135},
      {"a whole turn counts as no length: every point lies outside", 0, 0, 90, 200, true, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zvapi::IArcPtr arc = Arc(c.from, c.to);
    evener.SetSecondArcParam(arc, X(c.point), Y(c.point), X(c.pick), Y(c.pick), c.dir);
    ExpectAngles(arc, c.a1, c.a2);
  }
}

}  // namespace
