#include "script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>

namespace zvhost {

void Session::EnsureLoaded() {
  if (driver.IsLoaded()) return;
  if (driver.Load()) return;
  if (driver.LoadRefused()) throw RunError("cannot load the library: " + driver.LoadError());
  throw ScriptError("cannot load the library: " + driver.LoadError());
}

const std::string& Args::Word(size_t i) const {
  if (i >= m_words.size()) throw ScriptError("missing argument " + std::to_string(i + 1));
  return m_words[i];
}

namespace {
// A plain decimal numeral: a sign, digits, for a real also a point and an exponent; never a
// hexadecimal form, an infinity or a not-a-number.
bool IsDecimal(const std::string& w, bool real) {
  size_t i = w[0] == '-' ? 1 : 0;
  const size_t digitsFrom = i;
  while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
  size_t digits = i - digitsFrom;
  if (real && i < w.size() && w[i] == '.') {
    const size_t from = ++i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
    digits += i - from;
  }
  if (!digits) return false;
  if (real && i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    if (++i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
    const size_t from = i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
    if (i == from) return false;
  }
  return i == w.size();
}
}  // namespace

int Args::Int(size_t i) const {
  const std::string& w = Word(i);
  if (w.empty() || !IsDecimal(w, false)) throw ScriptError("not an integer: " + w);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw ScriptError("not an integer: " + w);
  return int(v);
}

unsigned Args::CommandNumber(size_t i) const {
  const int n = Int(i);
  if (n < 0) throw ScriptError("not a command number: " + Word(i));
  return unsigned(n);
}

double Args::Real(size_t i) const {
  const std::string& w = Word(i);
  if (w.empty() || !IsDecimal(w, true)) throw ScriptError("not a number: " + w);
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end || !std::isfinite(v)) throw ScriptError("not a number: " + w);
  return v;
}

double Args::Coordinate(size_t i) const {
  const double v = Real(i);
  if (std::abs(v) > kMaxCoordinate)
    throw ScriptError("a coordinate or length is at most 1e9 in size: " + Word(i));
  return v;
}

double Args::Scale(size_t i) const {
  const double scale = Real(i);
  if (scale <= 0) throw ScriptError("the scale of a view is positive: " + Word(i));
  if (scale > kMaxScale) throw ScriptError("the scale of a view is at most 1e6: " + Word(i));
  return scale;
}

bool Args::OnOff(size_t i) const {
  const std::string& w = Word(i);
  if (w == "on" || w == "1") return true;
  if (w == "off" || w == "0") return false;
  throw ScriptError("expected on or off: " + w);
}

void Args::Expect(size_t min, size_t max) const {
  if (m_words.size() < min || m_words.size() > max)
    throw ScriptError("wrong number of arguments: " + std::to_string(m_words.size()));
}

Registry& Commands() {
  static Registry commands;
  return commands;
}

bool RegisterCommand(const std::string& name, Handler handler) {
  return Commands().Add(name, std::move(handler));
}

int RunScript(Session& session, std::istream& script, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      std::vector<std::string> words = SplitLine(line);
      if (words.empty()) continue;
      const Handler* handler = Commands().Find(words[0]);
      if (!handler) throw ScriptError("unknown command: " + words[0]);
      words.erase(words.begin());
      (*handler)(session, Args(std::move(words)));
      session.out.flush();
    } catch (const ScriptError& e) {
      session.out.flush();
      err << "line " << number << ": " << e.what() << '\n';
      return 2;
    } catch (const RunError& e) {
      session.out.flush();
      err << "line " << number << ": " << e.what() << '\n';
      return 1;
    }
  }
  // A fault that never came would let a script pass without testing what it meant to.
  const std::vector<std::string> unfired = session.driver.UnfiredFaults();
  for (const std::string& call : unfired) err << "fault never triggered: " << call << '\n';
  return unfired.empty() ? 0 : 1;
}

host::Raw IdList(const std::vector<int>& ids) {
  std::string out = "[";
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return host::Raw{out + "]"};
}

}  // namespace zvhost
