// The 2D math service's calculator: + - * /, parentheses, unary signs, plain decimal numerals,
// names of variables and "name = expression", which sets the variable and gives its value.
// Anything it cannot evaluate (an unknown name, a syntax error, a division by zero, a value
// that is not finite) gives NaN and changes no variable.
#pragma once

#include <map>
#include <string>

namespace host {

class Calculator {
 public:
  double Evaluate(const std::wstring& text);
  void Clear() { m_variables.clear(); }
  const std::map<std::wstring, double>& Variables() const { return m_variables; }

 private:
  std::map<std::wstring, double> m_variables;
};

}  // namespace host
