// Angle arithmetic of holes.
#include <cmath>

#include <gtest/gtest.h>

#include "Hole/HoleAngles.h"

namespace {

TEST(HoleAngles, NormalisingComparingAndSlopes) {
  // Results lie from 0 to 360, and 360 itself can occur: doubles near 360 are about 5.7e-14 apart,
  // so -1e-14 + 360 rounds to 360. The angle between beams is the smaller of the two, hence 20 for
  // 350 and 10. A slope angle is the second angle minus the first, an absolute angle their sum,
  // both brought into one turn: 0 - 90 gives 270 and 350 + 20 gives 10.
  struct Case {
    const char* name;
    double got, expected;
  } cases[] = {
      {"Angle360(-90)", Angle360(-90), 270},
      {"Angle360(720)", Angle360(720), 0},
      {"Angle360(360)", Angle360(360), 0},
      {"Angle360(725.5)", Angle360(725.5), 5.5},
      {"Angle360(-1e-20) rounds to 360", Angle360(-1e-20), 360},
      {"Angle360(-1e-14) rounds to 360", Angle360(-1e-14), 360},
      {"Angle360(-720)", Angle360(-720), 0},
      {"OppositeAngle(270)", OppositeAngle(270), 90},
      {"OppositeAngle(-180)", OppositeAngle(-180), 0},
      {"OppositeAngle(0)", OppositeAngle(0), 180},
      {"AngleBetweenBeams(350, 10)", AngleBetweenBeams(350, 10), 20},
      {"AngleBetweenBeams(10, 350)", AngleBetweenBeams(10, 350), 20},
      {"AngleBetweenBeams(0, 180)", AngleBetweenBeams(0, 180), 180},
      {"AngleBetweenBeams(90, -270)", AngleBetweenBeams(90, -270), 0},
      {"AngleBetweenBeams(30, 200)", AngleBetweenBeams(30, 200), 170},
      {"CalcSlopeAngle(90, 0)", CalcSlopeAngle(90, 0), 270},
      {"CalcAbsAngle(90, 270)", CalcAbsAngle(90, 270), 0},
      {"CalcSlopeAngle(30, 30)", CalcSlopeAngle(30, 30), 0},
      {"CalcSlopeAngle(30, 60)", CalcSlopeAngle(30, 60), 30},
      {"CalcAbsAngle(30, 30)", CalcAbsAngle(30, 30), 60},
      {"CalcAbsAngle(350, 20)", CalcAbsAngle(350, 20), 10},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.name;
}

TEST(HoleAngles, SlopeAndAbsoluteAngleAreInverse) {
  // The ranges pass a full turn in both directions, so both functions must normalise sums and
  // differences of unreduced angles.
  for (double angN = -400; angN <= 400; angN += 37.5)
    for (double a = -720; a <= 720; a += 23.25) {
      const double back = CalcAbsAngle(angN, CalcSlopeAngle(angN, a));
      // The round trip can only return the normalised angle. The remainder below treats 0 and 360
      // as equal, where a plain difference would show 360.
      const double want = Angle360(a);
      // Up to rounding, which may land on the other side of 0 / 360.
      EXPECT_NEAR(std::remainder(back - want, 360.0), 0, 1e-9) << angN << " " << a;
    }
}

}  // namespace
