/*
 * Reads a line-based text library into fragment definitions and draws a fragment for given
 * variable values. ParseFragmentLibrary takes the header line and then blocks from "fragment" to
 * "end", and has ExpressionParser turn each coordinate into postfix steps. DrawFragment later runs
 * those steps through Evaluate. Variables become indices while parsing, so the values passed for
 * drawing must follow the order of declaration. A syntax error stops the whole load and names its
 * line, while a result that is not finite only drops the primitive it belongs to.
 */
#include "host/fragments.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "host/files.h"
#include "host/json.h"

namespace host {

namespace {

// Nesting of parentheses and unary minus an expression may have.
constexpr int kMaxDepth = 32;

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

bool IsName(std::string_view word) {
  if (word.empty() || !IsNameStart(word[0])) return false;
  for (char c : word)
    if (!IsNameChar(c)) return false;
  return true;
}

// A plain decimal number: digits with at most one point, optionally signed.
bool PlainNumber(std::string_view word, double& value) {
  // from_chars alone would also take exponents, "inf" and "nan", so the characters are checked
  // first. "1.2.3" passes that check but is refused below, because the conversion stops at the
  // second point, short of the end.
  std::string_view digits = word;
  if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos)
    return false;
  const char* end = word.data() + word.size();
  const auto [p, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && p == end && std::isfinite(value);
}

// Recursive descent with one method for each level of precedence: Sum, Product, Unary, Primary,
// and back to Sum for parentheses and function arguments. An operator is emitted after its
// operands, so a-b*2 becomes a, b, 2, mul, sub. The text and the variable list are only referenced
// and must outlive the parser. Position and error are not reset, so a parser serves one Parse.
class ExpressionParser {
 public:
  ExpressionParser(std::string_view text, const std::vector<std::wstring>& variables)
      : m_text(text), m_variables(variables) {}

  bool Parse(FragmentExpression& out) {
    out.steps.clear();
    m_out = &out;
    // A sum can end before the text does, as in "1)", so the position is checked as well.
    if (!Sum(0) || m_pos != m_text.size()) return Fail("bad expression '" + std::string(m_text) + "'");
    return true;
  }
  const std::string& Error() const { return m_error; }

 private:
  using Op = FragmentExpression::Op;

  bool Fail(const std::string& why) {
    // The first reason wins: the innermost method reports it, and the general message from Parse
    // then leaves it in place.
    if (m_error.empty()) m_error = why;
    return false;
  }
  bool Peek(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
  void Emit(Op op, double value = 0, int index = 0) { m_out->steps.push_back({op, value, index}); }

  bool Sum(int depth) {
    if (!Product(depth)) return false;
    // Looping and emitting after each right operand makes the operators group from the left: 8-3-2
    // becomes 8, 3, sub, 2, sub and gives 3.
    while (Peek('+') || Peek('-')) {
      const Op op = m_text[m_pos++] == '+' ? Op::add : Op::sub;
      if (!Product(depth)) return false;
      Emit(op);
    }
    return true;
  }
  bool Product(int depth) {
    if (!Unary(depth)) return false;
    while (Peek('*') || Peek('/')) {
      const Op op = m_text[m_pos++] == '*' ? Op::mul : Op::div;
      if (!Unary(depth)) return false;
      Emit(op);
    }
    return true;
  }
  bool Unary(int depth) {
    // Each way of nesting passes through here with a higher depth, so this one check bounds the
    // recursion. 32 nested parentheses are accepted and the 33rd is refused.
    if (depth > kMaxDepth) return Fail("expression nested too deeply");
    if (Peek('-')) {
      ++m_pos;
      if (!Unary(depth + 1)) return false;
      // The minus covers only the operand next to it: -a*b is emitted as a, neg, b, mul.
      Emit(Op::neg);
      return true;
    }
    return Primary(depth);
  }
  bool Primary(int depth) {
    if (Peek('(')) {
      ++m_pos;
      if (!Sum(depth + 1)) return false;
      if (!Peek(')')) return Fail("missing ')'");
      ++m_pos;
      return true;
    }
    const size_t start = m_pos;
    if (m_pos < m_text.size() && IsNameStart(m_text[m_pos])) {
      while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
      const std::string_view name = m_text.substr(start, m_pos - start);
      // The parenthesis decides, not the name, so a variable may be called sin and is still found
      // when no '(' follows.
      if (Peek('(')) return Function(name, depth);
      const std::wstring wide = Wide(std::string(name));
      for (size_t i = 0; i < m_variables.size(); ++i)
        if (m_variables[i] == wide) {
          Emit(Op::variable, 0, int(i));
          return true;
        }
      return Fail("unknown variable '" + std::string(name) + "'");
    }
    // No sign is taken here; Sum and Unary handle it, so 2-3 is a subtraction and not two numbers
    // side by side.
    while (m_pos < m_text.size() && ((m_text[m_pos] >= '0' && m_text[m_pos] <= '9') || m_text[m_pos] == '.'))
      ++m_pos;
    double value = 0;
    if (m_pos == start || !PlainNumber(m_text.substr(start, m_pos - start), value))
      return Fail("bad number");
    Emit(Op::number, value);
    return true;
  }
  bool Function(std::string_view name, int depth) {
    Op op;
    if (name == "sin")
      op = Op::sin;
    else if (name == "cos")
      op = Op::cos;
    else if (name == "tan")
      op = Op::tan;
    else if (name == "sqrt")
      op = Op::sqrt;
    else
      return Fail("unknown function '" + std::string(name) + "'");
    ++m_pos;  // '('
    if (!Sum(depth + 1)) return false;
    if (!Peek(')')) return Fail("missing ')'");
    ++m_pos;
    Emit(op);
    return true;
  }

  std::string_view m_text;
  const std::vector<std::wstring>& m_variables;
  FragmentExpression* m_out = nullptr;
  size_t m_pos = 0;
  std::string m_error;
};

// Splits at blanks and also at '\r', so lines ending in "\r\n" give the same words. Expressions
// therefore cannot contain blanks. The words are views into the line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// Runs the steps on a stack and answers NAN when they leave no single finite value. For 2*a+1 with
// a = 3 the stack goes 2 3, then 6, then 6 1, then 7. A variable beyond the end of values counts
// as 0, and angles are in degrees.
double FragmentExpression::Evaluate(const std::vector<double>& values) const {
  std::vector<double> stack;
  stack.reserve(steps.size());
  for (const Step& s : steps) {
    if (s.op == number || s.op == variable) {
      stack.push_back(s.op == number ? s.value
                      : size_t(s.index) < values.size() ? values[size_t(s.index)]
                                                         : 0);
      continue;
    }
    if (stack.empty()) return NAN;
    // A copy, because a binary operator pops this entry before using it. A unary operator
    // overwrites the entry in place instead.
    const double b = stack.back();
    double& top = stack.back();
    switch (s.op) {
      case neg: top = -b; break;
      case sin: top = std::sin(Radians(b)); break;
      case cos: top = std::cos(Radians(b)); break;
      case tan: top = std::tan(Radians(b)); break;
      case sqrt: top = std::sqrt(b); break;
      default: {
        if (stack.size() < 2) return NAN;
        stack.pop_back();
        double& a = stack.back();
        if (s.op == add) a += b;
        else if (s.op == sub) a -= b;
        else if (s.op == mul) a *= b;
        else a /= b;
      }
    }
  }
  // Only the final value is judged: 1/0 and sqrt(-1) give NAN, while 1/(1/0) passes as 0.
  if (stack.size() != 1 || !std::isfinite(stack.back())) return NAN;
  return stack.back();
}

int FragmentDefinition::VariableIndex(const std::wstring& n) const {
  for (size_t i = 0; i < variables.size(); ++i)
    if (variables[i] == n) return int(i);
  return -1;
}

std::shared_ptr<const FragmentDefinition> FragmentLibrary::Find(const std::wstring& name) const {
  for (const auto& f : fragments)
    if (f->name == name) return f;
  return nullptr;
}

// Everything is collected in a local library and moved to out at the very end, so a failed parse
// leaves out empty and not half filled.
bool ParseFragmentLibrary(std::string_view bytes, FragmentLibrary& out, std::string& error) {
  out = {};
  FragmentLibrary library;
  // Set while a fragment is open. When it is empty, the next line with words must start a new
  // fragment.
  std::shared_ptr<FragmentDefinition> current;
  bool header = false;
  NumberedLines lines(bytes);
  auto fail = [&](const std::string& why) { return lines.Fail(error, why); };
  if (bytes.size() > kFragmentLibraryMaxBytes) return fail("file too large");
  std::string_view line;
  while (lines.Next(line)) {
    const std::vector<std::string_view> w = Words(line);
    // A '#' starts a comment only at the first word of a line; further along it is part of a word
    // and is parsed as such.
    if (w.empty() || w[0].starts_with('#')) continue;
    if (!header) {
      if (w.size() != 2 || w[0] != "zvfragments" || w[1] != "1")
        return fail("not a fragment library");
      header = true;
      continue;
    }
    if (!current) {
      if (w[0] != "fragment") return fail("unexpected '" + std::string(w[0]) + "'");
      // The name is the rest of the line and may contain blanks: "fragment Big bolt" is named "Big
      // bolt".
      const std::string_view name = Trim(Trim(line).substr(w[0].size()));
      if (name.empty()) return fail("fragment without a name");
      auto fragment = std::make_shared<FragmentDefinition>();
      fragment->name = Wide(std::string(name));
      // Searching the finished fragments is enough, because the previous one was closed and stored
      // before this line could be reached.
      if (library.Find(fragment->name)) return fail("fragment named twice");
      current = std::move(fragment);
      continue;
    }
    if (w[0] == "end") {
      if (w.size() != 1) return fail("bad end");
      library.fragments.push_back(std::move(current));
      current.reset();
    } else if (w[0] == "variable") {
      double value = 0;
      if (w.size() != 3 || !IsName(w[1]) || !PlainNumber(w[2], value)) return fail("bad variable");
      // Expressions look up names as they are parsed, so the list has to be complete before the
      // first primitive.
      if (!current->drawing.empty()) return fail("variable after the drawing");
      const std::wstring name = Wide(std::string(w[1]));
      if (current->VariableIndex(name) >= 0) return fail("variable declared twice");
      // Names and defaults grow together, so one index fits both lists.
      current->variables.push_back(name);
      current->defaults.push_back(value);
    } else if (w[0] == "segment" || w[0] == "circle" || w[0] == "arc") {
      FragmentPrimitive primitive;
      primitive.kind = w[0] == "segment"  ? FragmentPrimitive::segment
                       : w[0] == "circle" ? FragmentPrimitive::circle
                                          : FragmentPrimitive::arc;
      const size_t count = w[0] == "circle" ? 3 : w[0] == "segment" ? 4 : 5;
      // Counts the keyword and its expressions. "segment 0 0 10 0 style 2" has 7 words, which is 5
      // + 2, so the style is read and used becomes 7. Any other surplus fails the check below.
      size_t used = 1 + count;
      if (w.size() == used + 2 && w[used] == "style") {
        double style = 0;
        // The style must be a whole number from 1 to 5; "2.0" is accepted and "2.5" is not.
        if (!PlainNumber(w[used + 1], style) || style != std::floor(style) || style < 1 ||
            style > 5)
          return fail("bad style");
        primitive.style = int(style);
        used += 2;
      }
      if (w.size() != used) return fail("bad " + std::string(w[0]));
      for (size_t i = 1; i <= count; ++i) {
        ExpressionParser parser(w[i], current->variables);
        FragmentExpression e;
        if (!parser.Parse(e)) return fail(parser.Error());
        primitive.numbers.push_back(std::move(e));
      }
      current->drawing.push_back(std::move(primitive));
    } else {
      return fail("unexpected '" + std::string(w[0]) + "'");
    }
  }
  // Reached by input that is empty or holds only blank lines and comments.
  if (!header) return fail("not a fragment library");
  if (current) return fail("fragment without end");
  out = std::move(library);
  error.clear();
  return true;
}

bool ReadFragmentLibrary(const std::wstring& path, FragmentLibrary& out, std::string& error) {
  out = {};
  if (path.empty()) {
    error = "no such file";
    return false;
  }
  // The name as the bytes of its UTF-8 form: no conversion by the locale, which may fail.
  std::string bytes;
  if (!ReadSmallFile(PathOf(path), kFragmentLibraryMaxBytes, bytes, error)) return false;
  return ParseFragmentLibrary(bytes, out, error);
}

// Evaluates the primitives in file order and keeps that order in the result. The defaults are not
// applied here, so the caller passes a value for each variable.
std::vector<StyledCurve> DrawFragment(const FragmentDefinition& fragment,
                                      const std::vector<double>& values) {
  std::vector<StyledCurve> out;
  for (const FragmentPrimitive& p : fragment.drawing) {
    std::vector<double> n;
    bool finite = true;
    for (const FragmentExpression& e : p.numbers) {
      n.push_back(e.Evaluate(values));
      finite = finite && std::isfinite(n.back());
    }
    // One expression without a finite value drops this primitive alone; the others are still
    // drawn.
    if (!finite) continue;
    switch (p.kind) {
      case FragmentPrimitive::segment:
        if (n.size() == 4) out.push_back({geo::Segment{{n[0], n[1]}, {n[2], n[3]}}, p.style});
        break;
      case FragmentPrimitive::circle:
        // With a radius taken from a variable, zero or a negative value leaves the circle out, and
        // the same holds for arcs.
        if (n.size() == 3 && n[2] > 0) out.push_back({geo::Circle{{n[0], n[1]}, n[2]}, p.style});
        break;
      case FragmentPrimitive::arc:
        if (n.size() == 5 && n[2] > 0)
          out.push_back({geo::Arc{{n[0], n[1]}, n[2], n[3], n[4], false}, p.style});
        break;
    }
  }
  return out;
}

}  // namespace host
