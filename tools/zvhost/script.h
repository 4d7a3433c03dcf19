// The session-script language of zvhost: one command a line, words separated by blanks,
// double-quoted strings with \" and \\ escapes, '#' to the end of the line is a comment.
// Commands are registered by name from the files of their families (commands_*.cpp).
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

// Registers a script command; used by static registrars in the commands_*.cpp files. A name
// registered already is refused (false); zvhost then refuses to start.
bool RegisterCommand(const std::string& name, Handler handler);
Registry& Commands();

// The model's kinds of `add` (part, point3d, lcs); false for another kind (commands_model.cpp).
bool AddModel(Session& session, const Args& args);

// A list of object ids as a JSON array.
host::Raw IdList(const std::vector<int>& ids);

// Runs a whole script; returns the exit status: 0; 2 for a malformed line; 1 when the run cannot
// go on (the library refused to load) or a fault armed by the script was never triggered.
int RunScript(Session& session, std::istream& script, std::ostream& err);

}  // namespace zvhost

#define ZVHOST_CONCAT2(a, b) a##b
#define ZVHOST_CONCAT(a, b) ZVHOST_CONCAT2(a, b)
// Defines and registers a script command: ZVHOST_COMMAND("run") { ... uses session, args ... }
#define ZVHOST_COMMAND(name)                                                    \
  static void ZVHOST_CONCAT(zvhost_cmd_, __LINE__)(::zvhost::Session & session, \
                                                   const ::zvhost::Args& args); \
  static const bool ZVHOST_CONCAT(zvhost_reg_, __LINE__) =                      \
      ::zvhost::RegisterCommand(name, ZVHOST_CONCAT(zvhost_cmd_, __LINE__));    \
  static void ZVHOST_CONCAT(zvhost_cmd_, __LINE__)(::zvhost::Session & session, \
                                                   [[maybe_unused]] const ::zvhost::Args& args)
