// The table of zvhost's script commands by name, apart from the commands themselves so that it
// can be tested alone.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

class Session;
class Args;

using Handler = std::function<void(Session&, const Args&)>;

// A command of the table: what runs it and how it is written.
struct Command {
  Handler handler;
  std::string usage;
  // A kind of `add` only: whether `in MACRO` at the end of the line puts it into a macro object.
  bool takesIn = false;
};

class Registry {
 public:
  // False, keeping the first, for a name registered already: one command would otherwise shadow
  // another without a word. Such names are listed by Duplicates.
  bool Add(const std::string& name, Command command);
  // Null for a name not registered.
  const Command* Find(const std::string& name) const;
  // The registered name nearest to a mistyped one, when one is a slip of it (see NearestName).
  std::optional<std::string> Nearest(const std::string& name) const;
  const std::vector<std::string>& Duplicates() const { return m_duplicates; }
  const std::map<std::string, Command>& All() const { return m_commands; }

 private:
  std::map<std::string, Command> m_commands;
  std::vector<std::string> m_duplicates;
};

// The number of edits that turn a into b: a letter inserted, removed or changed, or two
// neighbours swapped, each counting one, no letter edited twice (optimal string alignment).
size_t EditDistance(const std::string& a, const std::string& b);

// The candidate nearest to a word, when it is a slip of one or two edits and fewer edits than
// the word has letters (a word is never the slip of one it shares nothing with); the first in
// order among equally near ones.
std::optional<std::string> NearestName(const std::string& word,
                                       const std::vector<std::string>& candidates);

}  // namespace zvhost
