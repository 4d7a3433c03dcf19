// The session-script language of zvhost: one command a line, words separated by blanks,
// double-quoted strings with \" and \\ escapes, '#' to the end of the line is a comment.
// Commands are registered by name, each with its usage, from the files of their families
// (commands_*.cpp); so are the kinds of `add`.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/driver/driver.h"
#include "host/json.h"
#include "registry.h"
#include "split.h"

namespace zvhost {

// The reach of coordinates and lengths, and the largest view scale, a script may give.
inline constexpr double kMaxCoordinate = 1e9;
inline constexpr double kMaxScale = 1e6;

class Session {
 public:
  Session(host::Driver& driver, std::ostream& out) : driver(driver), out(out) {}
  host::Driver& driver;
  std::ostream& out;
  // What errors name the script by: its path as given, "stdin" for standard input.
  std::string scriptName = "script";

  // An answer the script gave ahead for a later dialog or modal run: its command, its line as
  // written and the line's number.
  struct GivenAnswer {
    std::string command;
    std::string text;
    int line = 0;
  };
  std::vector<GivenAnswer> answers;

  // Loads the library if that has not happened yet (the commands that need it call this).
  void EnsureLoaded();
  void Print(const host::JsonObject& object) { out << object.ToJson() << '\n'; }
};

// The words of one command after its name.
class Args {
 public:
  explicit Args(std::vector<std::string> words) : m_words(std::move(words)) {}
  size_t Size() const { return m_words.size(); }
  const std::string& Word(size_t i) const;
  int Int(size_t i) const;
  // A coordinate or length of a drawing: finite and at most kMaxCoordinate in size, so that no
  // extent of the sheet overflows.
  double Coordinate(size_t i) const;
  double Real(size_t i) const;
  // A view's scale: positive and at most kMaxScale.
  double Scale(size_t i) const;
  // A command number as the dispatcher takes it: a whole number, not negative.
  unsigned CommandNumber(size_t i) const;
  bool OnOff(size_t i) const;
  std::wstring Text(size_t i) const { return host::Wide(Word(i)); }
  bool Has(size_t i) const { return i < m_words.size(); }
  // Exactly n words, or between min and max.
  void Expect(size_t n) const { Expect(n, n); }
  void Expect(size_t min, size_t max) const;

 private:
  std::vector<std::string> m_words;
};

// Registers a script command with its usage (`add segment X1 Y1 X2 Y2 [style N] [layer N]`);
// used by static registrars in the commands_*.cpp files. A name registered already is refused
// (false); zvhost then refuses to start.
bool RegisterCommand(const std::string& name, const std::string& usage, Handler handler);
Registry& Commands();
// The kinds of `add` likewise; the handler gets the kind as its first word. takesIn: `in MACRO`
// at the end of the line puts the object into a macro object (the annotations read their own).
bool RegisterAddKind(const std::string& kind, const std::string& usage, bool takesIn,
                     Handler handler);
Registry& AddKinds();
// The messages for a command or a kind of add that is none, with the nearest one when it is a
// slip of one.
std::string UnknownCommand(const std::string& name);
std::string UnknownKind(const std::string& kind);

// A list of object ids as a JSON array.
host::Raw IdList(const std::vector<int>& ids);

// Runs the lines of a script, numbered from 1, each error reported as
// `SCRIPT:LINE: COMMAND: MESSAGE; usage: USAGE`; returns 0, 2 at a malformed line, or 1 at a
// line whose run cannot go on (the library refused to load).
int RunLines(Session& session, std::istream& script, std::ostream& err);
// The end of a script: reports each answer given ahead and never used and each armed fault never
// triggered, since either lets a script pass without testing what it meant to; 1 when there is
// one, else 0.
int EndScript(Session& session, std::ostream& err);
// A whole script: its lines, then its end.
int RunScript(Session& session, std::istream& script, std::ostream& err);

}  // namespace zvhost

#define ZVHOST_CONCAT2(a, b) a##b
#define ZVHOST_CONCAT(a, b) ZVHOST_CONCAT2(a, b)
// Defines and registers a script command with its usage:
// ZVHOST_COMMAND("run", "run N") { ... uses session, args ... }
#define ZVHOST_COMMAND(name, usage)                                                 \
  static void ZVHOST_CONCAT(zvhost_cmd_, __LINE__)(::zvhost::Session & session,     \
                                                   const ::zvhost::Args& args);     \
  static const bool ZVHOST_CONCAT(zvhost_reg_, __LINE__) =                          \
      ::zvhost::RegisterCommand(name, usage, ZVHOST_CONCAT(zvhost_cmd_, __LINE__)); \
  static void ZVHOST_CONCAT(zvhost_cmd_, __LINE__)(::zvhost::Session & session,     \
                                                   [[maybe_unused]] const ::zvhost::Args& args)
// Defines and registers a kind of `add`; args holds the kind as word 0.
#define ZVHOST_ADD_KIND(kind, usage, takesIn)                                                \
  static void ZVHOST_CONCAT(zvhost_add_, __LINE__)(::zvhost::Session & session,              \
                                                   const ::zvhost::Args& args);              \
  static const bool ZVHOST_CONCAT(zvhost_reg_, __LINE__) =                                   \
      ::zvhost::RegisterAddKind(kind, usage, takesIn, ZVHOST_CONCAT(zvhost_add_, __LINE__)); \
  static void ZVHOST_CONCAT(zvhost_add_, __LINE__)(::zvhost::Session & session,              \
                                                   [[maybe_unused]] const ::zvhost::Args& args)
