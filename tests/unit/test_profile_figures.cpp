// The profile command's derived figures and the texts of its table, without a host.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "CalcProfileParamFigures.h"

namespace {

TEST(ProfileFigures, FartherSidesTieToTheFirstCorner) {
  struct Case {
    double xc, yc;
    double xMax, yMax;
  };
  // Box 0..10 x 0..20 on the sheet; the view record's corners differ to show the choice is made
  // on the sheet and applied to both.
  const Case cases[] = {
      {5, 10, 0, 0},   // both ties: x1, y1
      {4, 9, 10, 20},  // nearer the first corner: the second sides
      {6, 11, 0, 0},   // nearer the second corner: the first sides
      {4.999999, 10, 10, 0},
  };
  for (const Case& c : cases) {
    GabaritParam sheet{0, 0, c.xc, c.yc, 0, 0, 10, 20};
    GabaritParam view{0, 0, 0, 0, 100, 200, 110, 220};
    ChooseFartherSides(sheet, view);
    EXPECT_EQ(sheet.xMax, c.xMax);
    EXPECT_EQ(sheet.yMax, c.yMax);
    EXPECT_EQ(view.xMax, c.xMax == 0 ? 100 : 110);
    EXPECT_EQ(view.yMax, c.yMax == 0 ? 200 : 220);
  }
}

TEST(ProfileFigures, SectionModuliAndRadii) {
  // Rectangle 60 x 40 about the origin: F 24 cm2, Jx 32 cm4, Jy 72 cm4; sides 20 and 30 mm away.
  const GabaritParam view{-30, -20, 0, 0, -30, -20, 30, 20};
  const SectionFigures f = DeriveSection(24, 32, 72, view);
  EXPECT_DOUBLE_EQ(f.wxx, 16);
  EXPECT_DOUBLE_EQ(f.wyy, 24);
  EXPECT_DOUBLE_EQ(f.ixx, std::sqrt(32.0 / 24));
  EXPECT_DOUBLE_EQ(f.iyy, std::sqrt(3.0));

  // A divisor not above 1e-9 or a figure that is not finite gives no figure.
  const GabaritParam flat{0, 5, 0, 5, 0, 5, 10, 5};
  const SectionFigures none = DeriveSection(0, 32, NAN, flat);
  EXPECT_TRUE(std::isnan(none.wxx));
  EXPECT_TRUE(std::isnan(none.wyy));
  EXPECT_TRUE(std::isnan(none.ixx));
  EXPECT_TRUE(std::isnan(none.iyy));
  const GabaritParam near{0, 1e-9, 0, 0, 0, 0, 1, 1};
  EXPECT_TRUE(std::isnan(DeriveSection(1, 1, 1, near).wxx));
  const GabaritParam above{0, 2e-9, 0, 0, 0, 0, 1, 1};
  EXPECT_FALSE(std::isnan(DeriveSection(1, 1, 1, above).wxx));
  EXPECT_TRUE(std::isnan(DeriveSection(1e-9, 1, 1, view).ixx));
  EXPECT_TRUE(std::isnan(DeriveSection(1e300, 1e300, 1, above).wxx));
}

TEST(ProfileFigures, ArrowsOutsideBelowTwelve) {
  EXPECT_TRUE(ArrowsOutside(11.99));
  EXPECT_TRUE(ArrowsOutside(-11.99));
  EXPECT_FALSE(ArrowsOutside(12.0));
  EXPECT_FALSE(ArrowsOutside(-12.0));
  EXPECT_FALSE(ArrowsOutside(30));
}

TEST(ProfileFigures, FixedTextRoundsTiesToEvenWhateverTheLocale) {
  struct Case {
    double value;
    int digits;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0.125, 2, L"0.12"},  {0.375, 2, L"0.38"},   {2.5, 0, L"2"},
      {3.5, 0, L"4"},       {24.0, 2, L"24.00"},   {18.8544, 3, L"18.854"},
      {314.159, 0, L"314"}, {-1.005, 2, L"-1.00"}, {1234567.891, 2, L"1234567.89"},
      {0, 3, L"0.000"},     {NAN, 2, L"-"},        {INFINITY, 2, L"-"},
      {-INFINITY, 0, L"-"},
  };
  // A decimal comma locale changes nothing, where the machine has one.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before ? before : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.digits), c.text) << c.value;
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ProfileFigures, ValueRowTexts) {
  const ProfileTableValues values{24, 18.8544, 200, 32, 16, 1.1547, 72, 24, 1.7320508, true};
  const std::vector<std::pair<int, std::wstring>> on = {
      {0, L"24.00"}, {1, L"18.854"}, {2, L"200"},   {3, L"32.00"}, {4, L"16.00"},
      {5, L"1.15"},  {6, L"72.00"},  {7, L"24.00"}, {8, L"1.73"}};
  EXPECT_EQ(ValueRowTexts(values), on);
  ProfileTableValues off = values;
  off.moments = false;
  const std::vector<std::pair<int, std::wstring>> dashes = {
      {0, L"24.00"}, {1, L"18.854"}, {2, L"200"}, {3, L"-"}, {4, L"-"},
      {5, L"-"},     {6, L"-"},      {7, L"-"},   {8, L"-"}, {9, L"-"}};
  EXPECT_EQ(ValueRowTexts(off), dashes);
  ProfileTableValues degenerate = values;
  degenerate.wxx = NAN;
  EXPECT_EQ(ValueRowTexts(degenerate)[4].second, L"-");
}

TEST(ProfileFigures, TheOneMetreTitle) {
  EXPECT_EQ(kOneMetreTitle, L" 1 \u043F\u043E\u0433.\u043C.");
  EXPECT_EQ(kOneMetreTitle.size(), 9u);
}

}  // namespace
