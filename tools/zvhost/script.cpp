/*
 * Runs a session script line by line and turns its outcome into an exit status. RunLines splits a
 * line, looks its first word up in Commands() and gives the handler the remaining words as Args,
 * whose readers throw ScriptError on a bad word. ScriptError ends the run with 2 and RunError with
 * 1. Lines that answer a later question of the host are noted in the session, and EndScript
 * compares them with the host's queues once all lines have run.
 */
#include "script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <istream>

#include "host/processes.h"

namespace zvhost {

// Does nothing when the library is loaded already. A refused load is a RunError and ends the
// script with 1; any other failed load is a ScriptError and ends it with 2 and the command's
// usage.
void Session::EnsureLoaded() {
  if (driver.IsLoaded()) return;
  if (driver.Load()) return;
  if (driver.LoadRefused()) throw RunError("cannot load the library: " + driver.LoadError());
  throw ScriptError("cannot load the library: " + driver.LoadError());
}

const std::string& Args::Word(size_t i) const {
  // The message counts from one: a missing Word(0) is "missing argument 1".
  if (i >= m_words.size()) throw ScriptError("missing argument " + std::to_string(i + 1));
  return m_words[i];
}

namespace {
// A plain decimal numeral: a sign, digits, for a real also a point and an exponent; never a
// hexadecimal form, an infinity or a not-a-number.
bool IsDecimal(const std::string& w, bool real) {
  // A minus is the one sign accepted in front, so +5 is refused, although an exponent may have
  // either sign.
  size_t i = w[0] == '-' ? 1 : 0;
  const size_t digitsFrom = i;
  while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
  // Digits before and after the point are counted together, so "5." and ".5" pass while "." and
  // "-" do not.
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
    // An exponent needs a digit of its own: "1e" and "1e+" are refused.
    if (i == from) return false;
  }
  return i == w.size();
}
}  // namespace

int Args::Int(size_t i) const {
  const std::string& w = Word(i);
  if (w.empty() || !IsDecimal(w, false)) throw ScriptError("not an integer: " + w);
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long v = std::strtol(w.c_str(), &end, 10);
  // Both range tests are needed, as long has 32 bits on some platforms and 64 on others:
  // 3000000000 sets ERANGE on the first and exceeds INT32_MAX on the second.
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
  // 1e999 is a well-formed numeral but overflows to infinity, which is refused here.
  if (w.empty() || *end || !std::isfinite(v)) throw ScriptError("not a number: " + w);
  return v;
}

double Args::Coordinate(size_t i) const {
  const double v = Real(i);
  if (std::abs(v) > kMaxCoordinate)
    throw ScriptError("a coordinate or length must be at most 1e9 in size: " + Word(i));
  return v;
}

double Args::Scale(size_t i) const {
  const double scale = Real(i);
  if (scale <= 0) throw ScriptError("the scale of a view must be positive: " + Word(i));
  if (scale > kMaxScale) throw ScriptError("the scale of a view must be at most 1e6: " + Word(i));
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
  // Built on the first call, so registrations running during static initialization find it ready
  // whichever source file comes first.
  static Registry commands;
  return commands;
}

bool RegisterCommand(const std::string& name, const std::string& usage, Handler handler) {
  return Commands().Add(name, Command{std::move(handler), usage});
}

Registry& AddKinds() {
  static Registry kinds;
  return kinds;
}

bool RegisterAddKind(const std::string& kind, const std::string& usage, bool takesIn,
                     Handler handler) {
  return AddKinds().Add(kind, Command{std::move(handler), usage, takesIn});
}

namespace {

// The commands that answer ahead, each with the queue of the host it fills (one entry a line):
// what is still waiting there at the end was never used.
struct AnswerQueue {
  // Must be the command's registered name, as it is compared with the first word of the line.
  const char* command;
  size_t (*waiting)(host::Host& host);
};

// A command that fills another queue needs an entry here, or its leftovers go unreported.
// EndScript relies on a line adding a single entry to its queue.
constexpr AnswerQueue kAnswerQueues[] = {
    {"answer", [](host::Host& h) { return h.messageAnswers.size(); }},
    {"file", [](host::Host& h) { return h.fileAnswers.size(); }},
    {"edittext", [](host::Host& h) { return h.textEditorAnswers.size(); }},
    {"area", [](host::Host& h) { return h.areaAnswers.size(); }},
    {"material", [](host::Host& h) { return h.materialAnswers.size(); }},
    {"threaddialog", [](host::Host& h) { return h.threadAnswers.size(); }},
    {"assocresult", [](host::Host& h) { return h.forcedAssociations.size(); }},
    {"queue", [](host::Host& h) { return h.processes.queue.size(); }},
};

bool AnswersAhead(const std::string& command) {
  for (const AnswerQueue& queue : kAnswerQueues)
    if (command == queue.command) return true;
  return false;
}

// What an error names a line's command by, and the usage it adds: `add segment` and its usage
// for a kind of add, else the command; empty for an unknown command.
std::pair<std::string, std::string> Described(const std::vector<std::string>& words) {
  const Command* command = Commands().Find(words[0]);
  if (!command) return {};
  // An `add` with an unknown or missing kind falls through to the usage of `add` itself.
  if (words[0] == "add" && words.size() > 1)
    if (const Command* kind = AddKinds().Find(words[1])) return {"add " + words[1], kind->usage};
  return {words[0], command->usage};
}

// "; did you mean NAME?" with the registered name nearest to a mistyped word, or nothing when
// none is a slip of it.
std::string DidYouMean(const Registry& registry, const std::string& word) {
  const std::optional<std::string> nearest = registry.Nearest(word);
  return nearest ? "; did you mean " + *nearest + "?" : "";
}

}  // namespace

std::string UnknownCommand(const std::string& name) {
  return "unknown command: " + name + DidYouMean(Commands(), name);
}

std::string UnknownKind(const std::string& kind) {
  return "unknown kind of object '" + kind + "'" + DidYouMean(AddKinds(), kind);
}

// Stops at the first line that fails and returns its status, or 0 at the end of the script.
int RunLines(Session& session, std::istream& script, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Declared outside the try so that the handler below can name the command. It is still empty
    // when SplitLine itself throws, and the message then has no usage.
    std::vector<std::string> words;
    try {
      size_t wordsEnd = 0;
      words = SplitLine(line, &wordsEnd);
      if (words.empty()) continue;
      const Command* command = Commands().Find(words[0]);
      if (!command) throw ScriptError(UnknownCommand(words[0]));
      // The command's own name is left out, so Word(0) in a handler is the first word after it.
      command->handler(session, Args({words.begin() + 1, words.end()}));
      session.out.flush();
      // Kept as the script wrote it, without its comment and the blanks around it.
      if (AnswersAhead(words[0])) {
        // There are words on this line, so a character that is not blank is found. This point is
        // reached only after the handler has returned, so a failed answer is not noted.
        const size_t first = line.find_first_not_of(" \t\r");
        session.answers.push_back(
            {words[0], Printable(line.substr(first, wordsEnd - first)), number});
      }
    } catch (const ScriptError& e) {
      // The results printed so far go out before the message, which keeps the two streams in
      // order.
      session.out.flush();
      err << session.scriptName << ':' << number << ": ";
      const auto [label, usage] =
          words.empty() ? std::pair<std::string, std::string>() : Described(words);
      if (label.empty())
        err << e.what() << '\n';
      else
        err << label << ": " << e.what() << "; usage: " << usage << '\n';
      return 2;
    } catch (const RunError& e) {
      session.out.flush();
      err << session.scriptName << ':' << number << ": " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

int EndScript(Session& session, std::ostream& err) {
  // The host's queues are first in, first out: what waits there is the last given.
  std::vector<const Session::GivenAnswer*> unused;
  for (const AnswerQueue& queue : kAnswerQueues) {
    size_t waiting = queue.waiting(session.driver.host());
    for (auto it = session.answers.rbegin(); waiting && it != session.answers.rend(); ++it)
      if (it->command == queue.command) {
        unused.push_back(&*it);
        --waiting;
      }
  }
  // They were gathered queue by queue; sorting puts the report in the order of the script.
  std::sort(unused.begin(), unused.end(),
            [](const auto* a, const auto* b) { return a->line < b->line; });
  for (const Session::GivenAnswer* answer : unused)
    err << "answer never used: " << answer->text << " (line " << answer->line << ")\n";
  const std::vector<std::string> unfired = session.driver.UnfiredFaults();
  for (const std::string& call : unfired) err << "fault never triggered: " << call << '\n';
  return unused.empty() && unfired.empty() ? 0 : 1;
}

int RunScript(Session& session, std::istream& script, std::ostream& err) {
  const int status = RunLines(session, script, err);
  // After a failed line the leftovers are not reported: the lines that would have used them may
  // not have run.
  return status ? status : EndScript(session, err);
}

// Ids 4 and 9 give "[4,9]", and no ids give "[]".
host::Raw IdList(const std::vector<int>& ids) {
  std::string out = "[";
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return host::Raw{out + "]"};
}

}  // namespace zvhost
