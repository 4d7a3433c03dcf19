// The figures of a profile that the profile command derives from the host's measurements, and
// the texts it writes for them: pure arithmetic, no host calls.
#pragma once

#include "Tolerances.h"

#include <string>
#include <utility>
#include <vector>

// A profile's box, centroid and the box sides farthest from the centroid, in one frame.
struct GabaritParam {
  double xMax = 0.0, yMax = 0.0;
  double xc = 0.0, yc = 0.0;
  double x1 = 0.0, y1 = 0.0;
  double x2 = 0.0, y2 = 0.0;
};

// Chooses the box sides farther from the centroid on the sheet record (equal distances take x1
// and y1) and applies the same choice to the view record.
void ChooseFartherSides(GabaritParam& sheet, GabaritParam& view);

// Section moduli (cm3) and radii of gyration (cm) from the area F (cm2), the moments Jx, Jy (cm4)
// and the view record (mm). A value whose divisor is not above tol::kSmallestFigureDivisor, or that
// is not finite, is NaN: it has no figure.
struct SectionFigures {
  double wxx, wyy, ixx, iyy;
};
SectionFigures DeriveSection(double area, double jx, double jy, const GabaritParam& view);

// Below this distance between its points a dimension gets its arrows outside.
constexpr double kLimitOutsideArrow = 12.0;
bool ArrowsOutside(double distance);

// A value in fixed notation with the given digits after the point, the exact binary value
// rounded to nearest (ties to even), a full stop whatever the locale, no grouping; "-" for a
// value that is not finite.
std::wstring FixedText(double value, int digits);

// What the value row of the properties table holds, and the texts written into it by column:
// columns 0 to 8 with the moments, else 0 to 2 and a dash in 3 to 9.
struct ProfileTableValues {
  double area, mass, perimeter, jxx, wxx, ixx, jyy, wyy, iyy;
  bool moments;
};
std::vector<std::pair<int, std::wstring>> ValueRowTexts(const ProfileTableValues& values);

// The part of the mass column's title that says "per one running metre"; it goes when the mass
// is not that of one metre.
extern const std::wstring kOneMetreTitle;
constexpr int kOneMetre = 1000;
