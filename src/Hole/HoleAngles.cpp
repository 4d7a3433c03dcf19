#include "Hole/HoleAngles.h"

#include <cmath>

double Angle360(double angle) {
  const double r = std::fmod(angle, 360.0);
  return r >= 0 ? r : r + 360.0;
}

double OppositeAngle(double angle) { return Angle360(angle + 180.0); }

double AngleBetweenBeams(double ang1, double ang2) {
  const double a = Angle360(ang1);
  const double b = Angle360(ang2);
  const double max = a < b ? b : a;
  const double min = b < a ? b : a;
  const double d = max - min;
  return d < 180.0 ? d : (360.0 - max) + min;
}

// The additions stay in this order: the two functions are inverse to each other up to rounding.
double CalcSlopeAngle(double angN, double absAng) { return Angle360((360.0 - angN) + absAng); }

double CalcAbsAngle(double angN, double slopeAng) { return Angle360(slopeAng - (360.0 - angN)); }
