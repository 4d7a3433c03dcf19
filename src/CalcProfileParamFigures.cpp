/*
 * Turns a profile's measured area, moments and box into section moduli and radii, then into texts
 * for the value row. ChooseFartherSides must run before DeriveSection, which reads xMax and yMax
 * from the view record. NaN stands for a figure that cannot be given, and FixedText writes it as a
 * dash.
 */
#include "CalcProfileParamFigures.h"
#include "Tolerances.h"

#include <charconv>
#include <cmath>

const std::wstring kOneMetreTitle = L" 1 \u043F\u043E\u0433.\u043C.";

namespace {

constexpr double kSmallestDivisor = zl::tol::kSmallestFigureDivisor;

double Quotient(double numerator, double divisor) {
  // Negated so that a NaN divisor is refused along with zero and negative ones.
  if (!(divisor > kSmallestDivisor)) return NAN;
  const double q = numerator / divisor;
  return std::isfinite(q) ? q : NAN;
}

}  // namespace

void ChooseFartherSides(GabaritParam& sheet, GabaritParam& view) {
  if (sheet.xc - sheet.x1 < sheet.x2 - sheet.xc) {
    sheet.xMax = sheet.x2;
    view.xMax = view.x2;
  } else {
    sheet.xMax = sheet.x1;
    view.xMax = view.x1;
  }
  if (sheet.yc - sheet.y1 < sheet.y2 - sheet.yc) {
    sheet.yMax = sheet.y2;
    view.yMax = view.y2;
  } else {
    sheet.yMax = sheet.y1;
    view.yMax = view.y1;
  }
}

SectionFigures DeriveSection(double area, double jx, double jy, const GabaritParam& view) {
  SectionFigures f{};
  // cm4 over mm needs the factor 10 to give cm3: jx = 100 and a distance of 50 mm give 1000 / 50 =
  // 20.
  f.wxx = Quotient(jx * 10.0, std::abs(view.yMax - view.yc));
  f.wyy = Quotient(jy * 10.0, std::abs(view.xMax - view.xc));
  const double rx = Quotient(jx, area), ry = Quotient(jy, area);
  // A NaN quotient fails this comparison too, so sqrt never sees NaN or a negative number.
  f.ixx = rx >= 0 ? std::sqrt(rx) : NAN;
  f.iyy = ry >= 0 ? std::sqrt(ry) : NAN;
  return f;
}

bool ArrowsOutside(double distance) { return std::abs(distance) < kLimitOutsideArrow; }

std::wstring FixedText(double value, int digits) {
  if (!std::isfinite(value)) return L"-";
  // 1e308 in fixed notation with a few digits fits well within this.
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  if (ec != std::errc()) return L"-";
  return std::wstring(buffer, end);
}

std::vector<std::pair<int, std::wstring>> ValueRowTexts(const ProfileTableValues& v) {
  std::vector<std::pair<int, std::wstring>> out{
      {0, FixedText(v.area, 2)}, {1, FixedText(v.mass, 3)}, {2, FixedText(v.perimeter, 0)}};
  if (v.moments) {
    const double moments[] = {v.jxx, v.wxx, v.ixx, v.jyy, v.wyy, v.iyy};
    for (int i = 0; i < 6; ++i) out.emplace_back(3 + i, FixedText(moments[i], 2));
  } else {
    for (int column = 3; column <= 9; ++column) out.emplace_back(column, L"-");
  }
  return out;
}
