// Angle arithmetic of holes, in degrees: normalising, comparing rays, and turning an absolute
// hole angle into a slope against a curve's direction and back.
#pragma once

// The angle in [0, 360); an angle just below a multiple of 360 may round to 360 itself.
double Angle360(double angle);
double OppositeAngle(double angle);
// The unsigned angle between two rays from one origin, in [0, 180].
double AngleBetweenBeams(double ang1, double ang2);
// The slope of absAng against the curve angle angN, normalised.
double CalcSlopeAngle(double angN, double absAng);
// The absolute angle of the slope slopeAng against the curve angle angN, normalised.
double CalcAbsAngle(double angN, double slopeAng);
