/*
 * Evaluates one line of arithmetic by recursive descent. Statement tries an assignment first and
 * falls back to a plain expression; Expression, Term and Factor then handle sums, products and
 * operands in rising precedence, sharing one read position. An error at a lower level comes back
 * as an empty optional through each caller. Evaluate turns it into NaN, and stores an assigned
 * variable only after the whole text has been read and its value found finite.
 */
#include "host/calculator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace host {

namespace {

// Deep nesting is refused rather than followed down the stack.
constexpr int kMaxDepth = 200;

bool IsNameStart(wchar_t c) {
  // Every character above 0x7F counts as a letter, so names need not be ASCII.
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c > 0x7F;
}
bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

class Parser {
 public:
  // Keeps references only, so the text and the variables must outlive the parser.
  Parser(const std::wstring& text, const std::map<std::wstring, double>& variables)
      : m_text(text), m_variables(variables) {}

  // The whole text as one statement; nullopt on any error.
  std::optional<double> Statement(std::wstring& assigned) {
    Skip();
    const size_t mark = m_pos;
    if (std::wstring name = Name(); !name.empty()) {
      Skip();
      if (Peek() == L'=') {
        ++m_pos;
        auto value = Expression(0);
        // The right side is a plain expression, so a = b = 2 stops at the second = and is refused.
        if (!value || !AtEnd()) return std::nullopt;
        assigned = name;
        return value;
      }
    }
    // Not an assignment: go back to the start, so that in "a + 1" the name is read again as an
    // operand.
    m_pos = mark;
    auto value = Expression(0);
    if (!value || !AtEnd()) return std::nullopt;
    return value;
  }

 private:
  wchar_t Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : L'\0'; }
  void Skip() {
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
  }
  bool AtEnd() {
    Skip();
    return m_pos == m_text.size();
  }
  std::wstring Name() {
    if (!IsNameStart(Peek())) return {};
    const size_t start = m_pos;
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
    return m_text.substr(start, m_pos - start);
  }

  std::optional<double> Expression(int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    auto left = Term(depth);
    if (!left) return std::nullopt;
    for (;;) {
      Skip();
      const wchar_t op = Peek();
      if (op != L'+' && op != L'-') return left;
      ++m_pos;
      auto right = Term(depth);
      if (!right) return std::nullopt;
      // Folds from the left: 2 - 3 - 4 becomes -1 - 4, which is -5.
      left = op == L'+' ? *left + *right : *left - *right;
    }
  }

  std::optional<double> Term(int depth) {
    auto left = Factor(depth);
    if (!left) return std::nullopt;
    for (;;) {
      Skip();
      const wchar_t op = Peek();
      if (op != L'*' && op != L'/') return left;
      ++m_pos;
      auto right = Factor(depth);
      if (!right) return std::nullopt;
      if (op == L'/' && *right == 0) return std::nullopt;
      left = op == L'*' ? *left * *right : *left / *right;
    }
  }

  std::optional<double> Factor(int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    Skip();
    const wchar_t c = Peek();
    if (c == L'+' || c == L'-') {
      ++m_pos;
      // Each sign or parenthesis adds one to the depth, so a long run of minus signs meets the
      // limit as well.
      auto v = Factor(depth + 1);
      if (!v) return std::nullopt;
      return c == L'-' ? -*v : *v;
    }
    if (c == L'(') {
      ++m_pos;
      auto v = Expression(depth + 1);
      Skip();
      if (!v || Peek() != L')') return std::nullopt;
      ++m_pos;
      return v;
    }
    if (IsDigit(c) || c == L'.') return Number();
    if (IsNameStart(c)) {
      auto it = m_variables.find(Name());
      if (it == m_variables.end()) return std::nullopt;
      return it->second;
    }
    return std::nullopt;
  }

  // Digits with at most one decimal point, at least one digit; no exponent, no grouping.
  std::optional<double> Number() {
    std::string digits;
    bool point = false, any = false;
    while (m_pos < m_text.size()) {
      const wchar_t c = m_text[m_pos];
      if (IsDigit(c)) {
        any = true;
      } else if (c == L'.' && !point) {
        point = true;
      } else {
        break;
      }
      digits += char(c);
      ++m_pos;
    }
    // A letter straight after the digits is an error, so 2x and 2e3 are refused, not read as 2.
    if (!any || IsNameStart(Peek())) return std::nullopt;
    // Digits and a full stop only: from_chars reads them the same in every locale, exactly.
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits too large for a double are reported by from_chars as out of range and refused here.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  }

  const std::wstring& m_text;
  const std::map<std::wstring, double>& m_variables;
  size_t m_pos = 0;
};

}  // namespace

double Calculator::Evaluate(const std::wstring& text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::wstring assigned;
  const std::optional<double> value = Parser(text, m_variables).Statement(assigned);
  // Finite operands can still overflow, so the result is checked before the variable is stored.
  if (!value || !std::isfinite(*value)) return kNaN;
  if (!assigned.empty()) m_variables[assigned] = *value;
  return *value;
}

}  // namespace host
