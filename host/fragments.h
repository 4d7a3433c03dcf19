// The host's fragment library files: named fragments, each with its variables and a small
// drawing whose numbers are expressions in those variables.
//
// UTF-8 lines; blank lines and lines starting with '#' are skipped. The first line is
// `zvfragments 1`. A fragment runs from `fragment NAME` (the name is the rest of the line) to
// `end`; inside it come `variable NAME VALUE` lines (a name of letters, digits and '_', not
// starting with a digit; a default value), then the drawing: `segment X1 Y1 X2 Y2`, `circle XC YC
// R`, `arc XC YC R A1 A2` (counter-clockwise, degrees), each optionally followed by `style N`
// (the host's line styles). Each number is an expression without blanks: decimal numbers, the
// fragment's variables declared above it, + - * / with the usual precedence, unary minus,
// parentheses and the functions sin, cos, tan (degrees) and sqrt. Anything else, a name declared
// twice or an unterminated fragment makes the file malformed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry.h"

namespace host {

// An expression in reverse Polish order.
struct FragmentExpression {
  enum Op : unsigned char { number, variable, add, sub, mul, div, neg, sin, cos, tan, sqrt };
  struct Step {
    Op op = number;
    double value = 0;  // a number's value
    int index = 0;     // a variable's index
  };
  std::vector<Step> steps;
  // NaN for a value that is not finite.
  double Evaluate(const std::vector<double>& values) const;
};

struct FragmentPrimitive {
  enum Kind { segment, circle, arc } kind = segment;
  std::vector<FragmentExpression> numbers;
  int style = 1;
};

struct FragmentDefinition {
  std::wstring name;
  std::vector<std::wstring> variables;
  std::vector<double> defaults;
  std::vector<FragmentPrimitive> drawing;
  int VariableIndex(const std::wstring& name) const;
};

struct FragmentLibrary {
  std::vector<std::shared_ptr<const FragmentDefinition>> fragments;
  // Null when it has no fragment of that name.
  std::shared_ptr<const FragmentDefinition> Find(const std::wstring& name) const;
};

// A file is a small text; anything far larger is not one.
constexpr size_t kFragmentLibraryMaxBytes = 1 << 20;

// The library in the bytes; false with the reason in error for a malformed one.
bool ParseFragmentLibrary(std::string_view bytes, FragmentLibrary& out, std::string& error);
// The same for a file; a missing or unreadable file is an error too.
bool ReadFragmentLibrary(const std::wstring& path, FragmentLibrary& out, std::string& error);

struct StyledCurve {
  geo::Curve curve;
  int style = 1;
};
// The fragment's drawing for the values of its variables, in the fragment's own frame; a
// primitive whose numbers are not finite, or a circle or arc without a positive radius, is left
// out.
std::vector<StyledCurve> DrawFragment(const FragmentDefinition& fragment,
                                      const std::vector<double>& values);

}  // namespace host
