// The 2D math service's calculator: arithmetic, variables that persist, and NaN for whatever it
// cannot evaluate.
#include "host/calculator.h"

#include <cmath>
#include <cwchar>
#include <gtest/gtest.h>

namespace {

TEST(Calculator, EvaluatesAndRemembers) {
  host::Calculator calc;
  struct Case {
    const wchar_t* text;
    double value;  // NaN: refused
  };
  const double nan = std::nan("");
  // The rows share one calculator and depend on their order: a becomes 6, b = 6 / 4 = 1.5, then a
  // = 7, so a + b is 8.5 and b - 1.5 is a zero divisor.
  const Case cases[] = {
      {L"1 + 2 * 3", 7},
      {L"(1 + 2) * 3", 9},
      {L"-2 - -3", 1},
      {L"10 / 4", 2.5},
      {L".5 + 0.25", 0.75},
      {L"a = 2 * 3", 6},
      {L"a * a", 36},
      {L"b = a / 4", 1.5},
      {L"a = a + 1", 7},
      {L"a + b", 8.5},
      {L"unknown + 1", nan},
      {L"1 / 0", nan},
      {L"a / (b - 1.5)", nan},
      {L"1 +", nan},
      {L"(1", nan},
      {L"1e3", nan},
      {L"1,5", nan},
      {L"2 3", nan},
      {L"", nan},
      {L"c = 1 / 0", nan},
      {L"c", nan},
  };
  for (const Case& c : cases) {
    const double got = calc.Evaluate(c.text);
    // Copied character by character for the failure message, which works because the texts are
    // plain ASCII.
    const std::string text(c.text, c.text + std::wcslen(c.text));
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(got)) << text;
    else
      EXPECT_DOUBLE_EQ(got, c.value) << text;
  }
  // The refused "c = 1 / 0" must not leave a variable behind, not even one holding NaN.
  EXPECT_EQ(calc.Variables().count(L"c"), 0u);
  calc.Clear();
  EXPECT_TRUE(std::isnan(calc.Evaluate(L"a")));
}

TEST(Calculator, DeepNestingIsRefusedNotFollowed) {
  host::Calculator calc;
  // Following 100000 levels by recursion could exhaust the stack, while the 50 levels below must
  // still be evaluated.
  EXPECT_TRUE(
      std::isnan(calc.Evaluate(std::wstring(100000, L'(') + L"1" + std::wstring(100000, L')'))));
  EXPECT_TRUE(std::isnan(calc.Evaluate(std::wstring(100000, L'-') + L"1")));
  EXPECT_EQ(calc.Evaluate(std::wstring(50, L'(') + L"1" + std::wstring(50, L')')), 1);
}

}  // namespace
